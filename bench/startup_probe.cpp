// Start-up probe, run as a child of the benchmark table.
//   startup_probe bare    an empty QMainWindow
//   startup_probe label   a QMainWindow with one label of Chinese text: the
//                         least any window that shows the captions pays for
//                         fonts (font database, a CJK font)
//   startup_probe controls  the program's controls with their texts (captions,
//                         the boxes' initial texts, the list's headers, the
//                         status bar's panels) in a plain QGridLayout: what
//                         Qt itself pays to build and paint that window
//   startup_probe tavrel  the program's window
// Each writes "painted" to standard output as soon as its window has been
// painted for the first time and ends at once, so that the parent measures
// the time from its spawn to the first paint and the peak resident memory.
//   startup_probe click   shows the window, then times Calculate for 80 rows
//                         up to the 80th row painted, and prints the median
//                         in microseconds.
//   startup_probe sheet   shows the window, runs the initial texts, then
//                         opens the sheet of 1300 mm from the list and prints
//                         the milliseconds until the sheet window has painted
//   startup_probe text    the same, but opens a plain window with a
//                         QTextEdit showing that sheet's text, one paragraph
//                         a line: what any window showing the sheet pays
// Under callgrind (--collect-atstart=no) the sheet modes collect only from
// the double click to the paint.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMainWindow>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QTreeWidget>

#include <valgrind/callgrind.h>

#include <QTextEdit>

#include "calculation_sheet.h"
#include "captions.h"
#include "check_sheet.h"
#include "form1.h"
#include "input_boxes.h"
#include "recorded_run.h"
#include "result_list_text.h"

namespace {

// Fires once, after the first paint event of `window` has been handled.
class FirstPaint : public QObject {
public:
    FirstPaint(QWidget& window, std::function<void()> then) : m_then(std::move(then)) {
        window.installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && m_then) {
            watched->removeEventFilter(this);
            // Queued, so that the paint itself and its flush come first.
            QTimer::singleShot(0, std::exchange(m_then, nullptr));
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

void Painted() {
    std::fputs("painted\n", stdout);
    std::fflush(stdout);
    std::_Exit(0);
}

int ClickTimings(tavrel::ui::Form1& form) {
    form.findChild<QLineEdit*>(QStringLiteral("Text7"))->setText(QStringLiteral("8500"));
    auto* command1 = form.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    std::vector<double> micros;
    for (int i = 0; i < 31; ++i) {
        const auto start = std::chrono::steady_clock::now();
        command1->click();
        list->viewport()->repaint();  // the rows on screen, not only in the model
        const auto end = std::chrono::steady_clock::now();
        if (list->topLevelItemCount() != 80) {
            std::fprintf(stderr, "startup_probe: expected 80 rows, got %d\n",
                         list->topLevelItemCount());
            return 1;
        }
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(micros.begin(), micros.end());
    std::printf("%.1f\n", micros[micros.size() / 2]);
    return 0;
}

// The initial texts, as the window holds them.
class InitialInputs : public tavrel::RunInputs {
public:
    std::string InputText(tavrel::InputBox box) const override {
        return tavrel::InitialTexts().at(box);
    }
    int SaveBoxState() const override { return 0; }
};

// Opens the sheet of 1300 mm (row 8) after a run, or the reference window,
// and ends once it has painted.
void OpenSheet(tavrel::ui::Form1& form, bool reference, std::unique_ptr<QWidget>& shown) {
    form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    // Long before anybody double-clicks, the list has laid its rows out and
    // shown its scroll bar: let that happen before the measurement begins,
    // or the list's first full paint would be counted as the sheet's.
    QEventLoop settle;
    QTimer::singleShot(300, &settle, &QEventLoop::quit);
    settle.exec();
    auto* list = form.findChild<QTreeWidget*>(QStringLiteral("ListView1"));
    QString html;
    if (reference) {
        const tavrel::RunRecord record = tavrel::RecordedRun(InitialInputs());
        const std::string text = tavrel::SheetText(*tavrel::BuildSheetWithChecks(
            record, 1300, tavrel::CheckSettings{}, tavrel::SheetDigits::Engineer));
        for (const QString& line : QString::fromStdString(text).split(u'\n'))
            html += QStringLiteral("<p>") + line.toHtmlEscaped() + QStringLiteral("</p>");
    }
    const auto start = std::chrono::steady_clock::now();
    const auto painted = [start] {
        CALLGRIND_TOGGLE_COLLECT;
        std::printf("%.2f\n", std::chrono::duration<double, std::milli>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
        std::fflush(stdout);
        std::_Exit(0);
    };
    CALLGRIND_TOGGLE_COLLECT;
    QWidget* window = nullptr;
    if (reference) {
        shown = std::make_unique<QWidget>();
        auto* text = new QTextEdit(shown.get());
        text->setReadOnly(true);
        text->setHtml(html);
        shown->resize(1000, 700);
        text->resize(shown->size());
        window = shown.get();
        window->show();
    } else {
        list->setCurrentItem(list->topLevelItem(7));
        for (QAction* action : list->actions())
            if (action->text() == QStringLiteral(u"计算过程")) action->trigger();
        window = form.findChild<QWidget*>(QStringLiteral("SheetWindow"));
    }
    if (!window) std::_Exit(4);
    new FirstPaint(*window, painted);
}

// The window's controls and texts without its own layout, list fitting or
// clock: the reference for the start-up.
std::unique_ptr<QMainWindow> PlainControls() {
    using namespace tavrel::ui;
    auto window = std::make_unique<QMainWindow>();
    auto* client = new QWidget(window.get());
    auto* grid = new QGridLayout(client);
    const auto text = [](std::string_view utf8) {
        return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
    };
    int column = 0;
    for (const char* caption : {kLabel1Caption, kLabel2Caption, kLabel3Caption, kLabel4Caption})
        grid->addWidget(new QLabel(text(caption)), 0, column++);
    column = 0;
    for (const tavrel::InputBoxInfo& info : tavrel::kInputBoxes)
        grid->addWidget(new QLineEdit(text(info.initialText)), 1, column++);
    grid->addWidget(new QCheckBox(text(kCheck1Caption)), 2, 0);
    grid->addWidget(new QPushButton(text(kCommand1Caption)), 2, 1);
    grid->addWidget(new QPushButton(text(kCommand3Caption)), 2, 2);
    auto* list = new QTreeWidget;
    QStringList headers;
    for (const char* header : tavrel::kResultListHeaders) headers << text(header);
    list->setHeaderLabels(headers);
    list->setRootIsDecorated(false);
    grid->addWidget(list, 3, 0, 1, column);
    window->setCentralWidget(client);
    window->statusBar()->addWidget(
        new QLabel(QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat)));
    window->statusBar()->addWidget(new QLabel(QStringLiteral("12:00")));
    window->statusBar()->addWidget(new QLabel(text(kWelcome) + u' ' + text(kSiteAddress)));
    window->resize(window->sizeHint().expandedTo(QSize(800, 420)));
    return window;
}

}  // namespace

int main(int argc, char* argv[]) {
    const char* mode = argc > 1 ? argv[1] : "";
    QApplication app(argc, argv);
    std::unique_ptr<QMainWindow> window;
    if (std::strcmp(mode, "bare") == 0) {
        window = std::make_unique<QMainWindow>();
        window->resize(531, 389);
    } else if (std::strcmp(mode, "label") == 0) {
        window = std::make_unique<QMainWindow>();
        window->setCentralWidget(new QLabel(QStringLiteral(u"基底净反力(KN/M*M)")));
        window->resize(531, 389);
    } else if (std::strcmp(mode, "controls") == 0) {
        window = PlainControls();
    } else if (std::strcmp(mode, "tavrel") == 0 || std::strcmp(mode, "click") == 0 ||
               std::strcmp(mode, "sheet") == 0 || std::strcmp(mode, "text") == 0) {
        // Nothing may wait on a person: no dialog, no warning box.
        window = std::make_unique<tavrel::ui::Form1>(
            [](const tavrel::SaveDialogSettings&) { return std::optional<std::string>(); },
            [](QWidget*, const QString& text) {
                std::fprintf(stderr, "startup_probe: %s\n", qPrintable(text));
            });
    } else {
        std::fprintf(stderr, "usage: startup_probe bare|label|controls|tavrel|click|sheet|text\n");
        return 2;
    }
    int status = 0;
    std::unique_ptr<QWidget> reference;
    FirstPaint firstPaint(*window, [&] {
        if (std::strcmp(mode, "sheet") == 0 || std::strcmp(mode, "text") == 0) {
            OpenSheet(static_cast<tavrel::ui::Form1&>(*window), std::strcmp(mode, "text") == 0,
                      reference);
        } else if (std::strcmp(mode, "click") == 0) {
            status = ClickTimings(static_cast<tavrel::ui::Form1&>(*window));
            QApplication::exit(status);
        } else {
            Painted();
        }
    });
    window->show();
    return app.exec();
}
