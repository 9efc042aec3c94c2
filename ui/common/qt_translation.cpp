#include "qt_translation.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLibraryInfo>
#include <QLocale>
#include <QScreen>
#include <QTranslator>
#include <QTreeView>

namespace tavrel::ui {
namespace {

// The file list's sizes and dates in Chinese: Qt's file model formats them
// through the system's locale whatever the translation says, and under a C
// or English locale they read "186 bytes" and "12/12/26 9:30 PM" among
// Chinese headers, cut to "186…tes" in a narrow column.
class ChineseFileModel : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex& index, int role) const override {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        const int column = index.column();
        if (role != Qt::DisplayRole || !files || (column != kSize && column != kDate))
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (column == kDate) return m_locale.toString(files->lastModified(source), kDateFormat);
        // A folder has no size, as the file model shows it.
        if (files->isDir(source)) return QIdentityProxyModel::data(index, role);
        return m_locale.formattedDataSize(files->size(source));
    }

private:
    // QFileSystemModel's columns.
    static constexpr int kSize = 1;
    static constexpr int kDate = 3;
    static constexpr const char* kDateFormat = "yyyy/M/d H:mm";
    const QLocale m_locale{QLocale::Chinese, QLocale::China};
};

// Gives every file dialog the Chinese model, and a size in which its four
// columns show, when it first shows: Qt makes a dialog's views only then.
class FileDialogFitter : public QObject {
public:
    FileDialogFitter(QObject* parent, bool chineseLocale)
        : QObject(parent), m_chineseLocale(chineseLocale) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* dialog = qobject_cast<QFileDialog*>(watched);
                dialog && !dialog->property(kFitted).toBool()) {
                dialog->setProperty(kFitted, true);
                Fit(*dialog);
            }
        return false;
    }

private:
    void Fit(QFileDialog& dialog) const {
        if (!m_chineseLocale) dialog.setProxyModel(new ChineseFileModel(&dialog));
        // Room for a long name, its size, its type and 修改日期 in the
        // dialog's own font, within the screen.
        const QFontMetrics metrics(dialog.font());
        QSize wanted(metrics.averageCharWidth() * 110, metrics.height() * 30);
        if (const QScreen* screen = dialog.screen())
            wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.9);
        dialog.resize(dialog.size().expandedTo(wanted));
        if (auto* details = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
            QHeaderView& header = *details->header();
            header.resizeSection(0, metrics.averageCharWidth() * 40);
            header.resizeSection(1, metrics.horizontalAdvance(QStringLiteral(u"1023.9 KB")) +
                                        metrics.averageCharWidth() * 3);
            header.resizeSection(3, metrics.horizontalAdvance(QStringLiteral(u"2026/12/12 23:59")) +
                                        metrics.averageCharWidth() * 3);
        }
    }

    static constexpr const char* kFitted = "tavrelFitted";
    bool m_chineseLocale;
};

}  // namespace

bool InstallQtChinese(QCoreApplication& app) {
    app.installEventFilter(
        new FileDialogFitter(&app, QLocale::system().language() == QLocale::Chinese));
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(u"qtbase_zh_CN"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace tavrel::ui
