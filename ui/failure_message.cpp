#include "failure_message.h"

#include <cerrno>
#include <cstring>

#include "input_boxes.h"
#include "number_rules.h"

namespace tavrel::ui {
namespace {

// A width exactly as it failed: 8550.000000000001 is not 8550.
QString Millimetres(double width) {
    return QString::fromStdString(FormatExactNumber(width)) + QStringLiteral(u" mm");
}

QString Caption(InputBox box) {
    return QString::fromUtf8(InputBoxInfoOf(box).caption);
}

const char* Reason(FailureKind kind) {
    switch (kind) {
        case FailureKind::Overflow: return "数值过大，超出了计算范围";
        case FailureKind::NoSlot: return "条基宽度不在 450 至 8550 mm 之间";
        case FailureKind::DivisionByZero: return "有效高度 h0 为 0，无法计算钢筋面积";
        case FailureKind::NegativeSquareRoot: return "钢筋面积为负值，无法选配钢筋";
        // Only a range boundary halfway between two hundreds leaves a width
        // undesigned; say so, since the inputs look harmless otherwise.
        case FailureKind::EmptySlot:
            return "该宽度没有计算结果（宽度范围的分界落在两个整百之间的正中）";
        case FailureKind::ReportFile: return "无法写入结果文件";
    }
    return "计算出错";
}

// Why a report file could not be written, in the words of the warning box.
// Reasons the engineer can act on get their own sentence; any other keeps
// the system's wording.
QString FileReason(const CalculationFailure& failure) {
    switch (failure.SystemError()) {
        case ENOENT: return QStringLiteral(u"文件夹不存在");
        case EACCES:
        case EPERM: return QStringLiteral(u"没有写入权限");
        case EROFS: return QStringLiteral(u"磁盘或文件夹是只读的");
        case ENOSPC:
        case EDQUOT: return QStringLiteral(u"磁盘空间不足");
        case EISDIR: return QStringLiteral(u"所选名称是一个文件夹");
        case ENAMETOOLONG: return QStringLiteral(u"文件名太长");
        case ETXTBSY:
        case EBUSY: return QStringLiteral(u"文件正被其他程序使用");
        default: return QString::fromLocal8Bit(std::strerror(failure.SystemError()));
    }
}

// How far the report file got, in whole lines: "文件中的结果到宽度 3400 mm 为止。"
QString ExtentSentence(const OutputExtent& extent) {
    QString text;
    if (extent.lastRowWidth) {
        text = QStringLiteral(u"文件中的结果到宽度 ") + Millimetres(*extent.lastRowWidth) +
               QStringLiteral(u" 为止");
    } else if (extent.headerLines == 0) {
        text = QStringLiteral(u"文件是空的");
    } else if (extent.headerLines < extent.headerLinesInAll) {
        text = QStringLiteral(u"文件中只有第一行表头");
    } else {
        text = extent.headerLinesInAll == 1 ? QStringLiteral(u"文件中只有表头")
                                            : QStringLiteral(u"文件中只有两行表头");
    }
    // Only where the file could not be cut back to its last whole line.
    if (extent.partOfNextLine) text += QStringLiteral(u"，其后还有不完整的一行");
    return text + QStringLiteral(u"。");
}

const QString kStopped = QStringLiteral(u"计算中止，未能完成。");

}  // namespace

QString FailureMessage(const CalculationFailure& failure) {
    QString text = kStopped + u'\n' + QStringLiteral(u"原因：") +
                   QString::fromUtf8(Reason(failure.Kind())) + QStringLiteral(u"。");
    if (failure.Box()) text += QStringLiteral(u"\n输入框：") + Caption(*failure.Box());
    if (failure.Width()) text += QStringLiteral(u"\n条基宽度：") + Millimetres(*failure.Width());
    if (failure.SystemError() != 0) {
        text += QStringLiteral(u"\n文件：") + QString::fromStdString(failure.FileName()) +
                QStringLiteral(u"\n原因：") + FileReason(failure) + QStringLiteral(u"。");
        if (failure.Extent()) text += u'\n' + ExtentSentence(*failure.Extent());
    } else if (!failure.Detail().empty()) {
        text += QStringLiteral(u"\n详细：") + QString::fromStdString(failure.Detail());
    }
    return text;
}

QString UnexpectedFailureMessage(const std::exception& error) {
    return kStopped + u'\n' + QStringLiteral(u"原因：程序内部错误（") +
           QString::fromLocal8Bit(error.what()) + QStringLiteral(u"）。");
}

QString NoticeMessage(const std::vector<BoxNotice>& notices) {
    if (notices.empty()) return {};
    QString text = QStringLiteral(u"以下输入框中没有数字，已按 0 计算：");
    for (const BoxNotice& notice : notices) {
        text += QStringLiteral(u"\n· ") + Caption(notice.box);
        if (notice.notice == NumberNotice::FullWidthNumber)
            text += QStringLiteral(u"（全角数字不能识别，请改用半角数字）");
    }
    return text;
}

QString WarningAfterRun(const std::optional<QString>& failure,
                        const std::vector<BoxNotice>& notices) {
    const QString notice = NoticeMessage(notices);
    if (!failure) return notice;
    return notice.isEmpty() ? *failure : *failure + QStringLiteral(u"\n\n") + notice;
}

}  // namespace tavrel::ui
