#include "failure_text.h"

#include <cerrno>
#include <cstring>

#include "calculation_run.h"
#include "input_boxes.h"
#include "number_rules.h"
#include "typed_text.h"

namespace tavrel {
namespace {

// A width exactly as it failed: 8550.000000000001 is not 8550.
std::string Millimetres(double width) { return FormatExactNumber(width) + " mm"; }

std::string Caption(InputBox box) { return std::string(InputBoxInfoOf(box).caption); }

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

// Why a report file could not be written. Reasons the engineer can act on
// get their own sentence; any other keeps the system's wording (UTF-8 under
// the locales the program runs in).
std::string FileReason(int systemError) {
    switch (systemError) {
        case ENOENT: return "文件夹不存在";
        case EACCES:
        case EPERM: return "没有写入权限";
        case EROFS: return "磁盘或文件夹是只读的";
        case ENOSPC:
        case EDQUOT: return "磁盘空间不足";
        case EISDIR: return "所选名称是一个文件夹";
        case ENAMETOOLONG: return "文件名太长";
        case ETXTBSY:
        case EBUSY: return "文件正被其他程序使用";
        default: return std::strerror(systemError);
    }
}

// How far the report file got, in whole lines: "文件中的结果到宽度 3400 mm 为止。"
std::string ExtentSentence(const OutputExtent& extent) {
    std::string text;
    if (extent.lastRowWidth) {
        text = "文件中的结果到宽度 " + Millimetres(*extent.lastRowWidth) + " 为止";
    } else if (extent.headerLines == 0) {
        text = "文件是空的";
    } else if (extent.headerLines < extent.headerLinesInAll) {
        text = "文件中只有第一行表头";
    } else {
        text = extent.headerLinesInAll == 1 ? "文件中只有表头" : "文件中只有两行表头";
    }
    // Only where the file could not be cut back to its last whole line.
    if (extent.partOfNextLine) text += "，其后还有不完整的一行";
    return text + "。";
}

constexpr const char* kStopped = "计算中止，未能完成。";

// The box whose value led to a width without a design, its text, and what
// it may hold: the width in the message is one nobody typed.
std::string CauseLines(const FailureFacts& failure) {
    std::string text = "\n来自输入框：" + Caption(*failure.cause) + "（输入 “" +
                       TypedTextShown(failure.causeText) + "”）。";
    if (failure.kind == FailureKind::EmptySlot) {
        text += "\n该框应为 100 mm 的整数倍，至少不能落在两个整百的正中。";
    } else if (failure.width && *failure.width < kLowestTableWidth) {
        text += "\n该框不应小于 " + FormatPlainNumber(kLowestTableWidth) + " mm。";
    } else {
        text += "\n该框不应大于 " + FormatPlainNumber(kHighestTableWidth) + " mm。";
    }
    return text;
}

}  // namespace

std::string FailureText(const FailureFacts& failure) {
    std::string text = std::string(kStopped) + "\n原因：" + Reason(failure.kind) + "。";
    if (failure.box) text += "\n输入框：" + Caption(*failure.box);
    if (failure.width) text += "\n条基宽度：" + Millimetres(*failure.width);
    if (failure.cause) text += CauseLines(failure);
    if (failure.systemError != 0) {
        text += "\n文件：" + failure.fileName + "\n原因：" + FileReason(failure.systemError) + "。";
        if (failure.extent) text += "\n" + ExtentSentence(*failure.extent);
    } else if (!failure.detail.empty()) {
        text += "\n详细：" + failure.detail;
    }
    return text;
}

std::string UnexpectedFailureText(const std::exception& error) {
    return std::string(kStopped) + "\n原因：程序内部错误（" + error.what() + "）。";
}

std::string NoticeText(const std::vector<BoxNotice>& notices) {
    if (notices.empty()) return {};
    std::string text = "以下输入框中没有数字，已按 0 计算：";
    for (const BoxNotice& notice : notices) {
        text += "\n· " + Caption(notice.box);
        if (notice.notice == NumberNotice::FullWidthNumber)
            text += "（全角数字不能识别，请改用半角数字）";
    }
    return text;
}

std::string WarningAfterRun(const std::optional<std::string>& failure,
                            const std::vector<BoxNotice>& notices) {
    const std::string notice = NoticeText(notices);
    if (!failure) return notice;
    return notice.empty() ? *failure : *failure + "\n\n" + notice;
}

}  // namespace tavrel
