// The window on a desktop's font: nothing cut at 8 to 14 pt of a wide Latin
// family and of a Chinese one (and, run again with QT_SCALE_FACTOR=2, at
// twice the pixels), the drawing's arrangement kept, and a window that
// grows and never shrinks below what its controls need.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPalette>
#include <QPushButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTest>
#include <QTreeWidget>

#include "form1.h"
#include "window_layout.h"

namespace tavrel::testing {
namespace {

using ui::DrawnItem;
using ui::LayoutScale;
using ui::PlaceItems;
using ui::Placement;

// Four controls at one pixel per 15 twips: A, then B 10 px to its right,
// C (of B's kind and size) drawn under B and 2 px into it, D across the
// bottom 22 px below C.
const std::vector<DrawnItem> kFourControls = {
    {{150, 150, 600, 300}, 1, {}},  // A: 10,10 40x20
    {{900, 150, 600, 300}, 0, {}},  // B: 60,10 40x20
    {{900, 270, 600, 300}, 0, {}},  // C: 60,18 40x20
    {{0, 900, 1500, 300}, 2, {}},   // D: 0,60 100x20
};
const QSize kFourClient(1650, 1350);  // 110x90

// C moves down to touch B, and D keeps its distance below C.
TEST(PlaceItemsTest, DrawnOverlapsComeToTouchAndTheScaleStretchesTheRest) {
    const Placement placed = PlaceItems(kFourControls, kFourClient, {1.5, 1.0},
                                        [](std::size_t, int) { return QSize(); });
    EXPECT_EQ(placed.rects,
              (std::vector<QRect>{
                  {15, 10, 60, 20}, {90, 10, 60, 20}, {90, 30, 60, 20}, {0, 72, 150, 20}}));
    EXPECT_EQ(placed.client, QSize(165, 102));
}

// A grows 30 px wider: B keeps its 10 px distance and C, drawn on B's left
// edge, follows. C needs 5 px more height, and B, drawn at the same size,
// takes them too. The client keeps its margins around B and D.
TEST(PlaceItemsTest, AGrownControlPushesItsNeighboursAndKeepsTheDrawing) {
    const Placement placed = PlaceItems(kFourControls, kFourClient, {}, [](std::size_t item, int) {
        return item == 0 ? QSize(70, 0) : item == 2 ? QSize(0, 25) : QSize();
    });
    EXPECT_EQ(placed.rects,
              (std::vector<QRect>{
                  {10, 10, 70, 20}, {90, 10, 40, 25}, {90, 35, 40, 25}, {0, 82, 100, 20}}));
    EXPECT_EQ(placed.client, QSize(140, 112));
}

TEST(DrawnScaleTest, NeverBelowOneAndGrowsWithTheFont) {
    QFont font(QStringLiteral("DejaVu Sans"));
    const auto scaleAt = [&](int points) {
        font.setPointSize(points);
        return ui::DrawnScale(font);
    };
    const LayoutScale tiny = scaleAt(4), small = scaleAt(8), large = scaleAt(14);
    EXPECT_EQ(tiny.x, 1.0);
    EXPECT_EQ(tiny.y, 1.0);
    EXPECT_GT(small.x, 1.0) << "DejaVu Sans is wider than the layout's font";
    EXPECT_GT(large.x, small.x);
    EXPECT_GT(large.y, small.y);
}

// Sets the application's font for one window and puts the old one back.
class AppFont {
public:
    explicit AppFont(const QFont& font) : m_old(QApplication::font()) {
        QApplication::setFont(font);
    }
    ~AppFont() { QApplication::setFont(m_old); }
    AppFont(const AppFont&) = delete;
    AppFont& operator=(const AppFont&) = delete;

private:
    QFont m_old;
};

// A Form1 whose dialogs answer at once, shown offscreen.
struct Window {
    Window()
        : form([](const SaveDialogSettings&) { return std::nullopt; },
               [this](QWidget*, const QString& text) { warnings << text; }) {
        form.show();
        Settle();
    }
    // Lets the layouts catch up with what changed (a column fitted to a run).
    void Settle() {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    template <typename Widget = QWidget>
    Widget& Find(const char* name) {
        auto* widget = form.findChild<Widget*>(QString::fromLatin1(name));
        if (!widget) throw std::runtime_error(std::string("no widget named ") + name);
        return *widget;
    }
    QTreeWidget& List() { return Find<QTreeWidget>("ListView1"); }
    // Where each control of the client area stands, by name.
    std::map<QString, QRect> Places() {
        std::map<QString, QRect> places;
        for (QWidget* control :
             form.centralWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            places[control->objectName()] = control->geometry();
        return places;
    }

    QStringList warnings;
    ui::Form1 form;
};

int Ceil(double pixels) { return int(std::ceil(pixels - 1e-6)); }

// Each check says what the control has for its text and what the text
// needs, in the style's own terms: the contents rectangle it draws in.
void ExpectTextFits(const QString& what, const QString& text, const QFont& font, QSize room,
                    int extraWidth = 0) {
    const QFontMetricsF metrics(font);
    const int needed = Ceil(metrics.horizontalAdvance(text)) + extraWidth;
    EXPECT_LE(needed, room.width()) << what.toStdString() << " \"" << text.toStdString() << "\"";
    EXPECT_LE(Ceil(metrics.height()), room.height()) << what.toStdString();
}

void ExpectControlsFit(Window& window) {
    const QStyle& style = *window.form.style();
    for (QLineEdit* box : window.form.findChildren<QLineEdit*>()) {
        QStyleOptionFrame option;
        option.initFrom(box);
        option.lineWidth = style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box);
        QRect room = style.subElementRect(QStyle::SE_LineEditContents, &option, box);
        room = room.marginsRemoved(box->textMargins()).adjusted(2, 0, -2, 0);
        // QLineEdit scrolls once text, a pixel and the cursor exceed its room.
        const int cursor = style.pixelMetric(QStyle::PM_TextCursorWidth, &option, box);
        ExpectTextFits(box->objectName(), box->text(), box->font(), room.size(), 1 + cursor);
    }
    for (QPushButton* button : window.form.findChildren<QPushButton*>()) {
        QStyleOptionButton option;
        option.initFrom(button);
        if (button->autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
        ExpectTextFits(button->objectName(), button->text(), button->font(),
                       style.subElementRect(QStyle::SE_PushButtonContents, &option, button).size());
    }
    QCheckBox& check = window.Find<QCheckBox>("Check1");
    QStyleOptionButton checkOption;
    checkOption.initFrom(&check);
    checkOption.text = check.text();
    ExpectTextFits("Check1", check.text(), check.font(),
                   style.subElementRect(QStyle::SE_CheckBoxContents, &checkOption, &check).size());

    for (QLabel* label : window.form.findChildren<QLabel*>()) {
        const QRect room =
            label->contentsRect().adjusted(label->indent() > 0 ? label->indent() : 0, 0, 0, 0);
        const QRect text = label->fontMetrics().boundingRect(
            room, int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0),
            label->text());
        EXPECT_TRUE(room.contains(text))
            << label->objectName().toStdString() << " \"" << label->text().toStdString()
            << "\" needs " << text.width() << "x" << text.height() << ", has " << room.width()
            << "x" << room.height();
    }
}

void ExpectListFits(Window& window) {
    QTreeWidget& list = window.List();
    const QHeaderView& header = *list.header();
    const int headerMargin = list.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, &header);
    for (int column = 0; column < list.columnCount(); ++column) {
        const QString text = list.headerItem()->text(column);
        ExpectTextFits("header " + text, text, header.font(),
                       QSize(header.sectionSize(column) - 2 * headerMargin, header.height()));
    }
    // An item view draws a cell's text inside a margin on either side.
    const int textMargin =
        list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &list) + 1;
    const QAbstractItemModel& model = *list.model();
    for (int row = 0; row < model.rowCount(); ++row) {
        for (int column = 0; column < model.columnCount(); ++column) {
            const QModelIndex cell = model.index(row, column);
            const QRect rect = list.visualRect(cell);
            ExpectTextFits(QStringLiteral("cell %1,%2").arg(row).arg(column),
                           cell.data().toString(), list.font(),
                           QSize(rect.width() - 2 * textMargin, rect.height()));
        }
    }
    EXPECT_LE(header.length(), list.viewport()->width()) << "all ten columns side by side";
    EXPECT_FALSE(list.horizontalScrollBar()->isVisible());
}

void ExpectStatusBarFits(Window& window) {
    const QStatusBar& bar = window.Find<QStatusBar>("StatusBar1");
    for (const char* name : {"Panel1", "Panel2", "Panel3"}) {
        const QLabel& panel = *bar.findChild<QLabel*>(name);
        ExpectTextFits(name, panel.text(), panel.font(),
                       panel.contentsRect().size() - QSize(panel.indent(), 0));
        EXPECT_LE(panel.geometry().right(), bar.width() - 1) << name;
    }
}

// No two controls of the client area overlap, all of them lie inside it,
// and they stand in the drawing's order.
void ExpectTheDrawnArrangement(Window& window) {
    const std::map<QString, QRect> places = window.Places();
    const QRect client = window.form.centralWidget()->rect();
    for (auto a = places.begin(); a != places.end(); ++a) {
        EXPECT_TRUE(client.contains(a->second)) << a->first.toStdString();
        for (auto b = std::next(a); b != places.end(); ++b)
            EXPECT_FALSE(a->second.intersects(b->second))
                << a->first.toStdString() << " overlaps " << b->first.toStdString();
    }
    const auto at = [&](const char* name) { return places.at(QString::fromLatin1(name)); };
    // The drawing's order: first left of or above second.
    constexpr auto kLeftOf = Qt::Horizontal, kAbove = Qt::Vertical;
    const struct {
        const char* first;
        const char* second;
        Qt::Orientation along;
    } orders[] = {
        {"Label1", "Text1", kLeftOf},    {"Text1", "Text3", kLeftOf},
        {"Text2", "Text5", kLeftOf},     {"Text5", "Label3", kLeftOf},
        {"Label3", "Text6", kLeftOf},    {"Text4", "Label4", kLeftOf},
        {"Label4", "Text10", kLeftOf},   {"Text8", "Check1", kLeftOf},
        {"Text10", "Command1", kLeftOf}, {"Check1", "Command3", kLeftOf},
        {"Label1", "Label2", kAbove},    {"Text1", "Text2", kAbove},
        {"Text3", "Text5", kAbove},      {"Text5", "Text7", kAbove},
        {"Text4", "Text6", kAbove},      {"Text6", "Text8", kAbove},
        {"Label4", "Check1", kAbove},    {"Command1", "Command3", kAbove},
        {"Label2", "ListView1", kAbove}, {"Label3", "ListView1", kAbove},
        {"Text7", "ListView1", kAbove},
    };
    for (const auto& order : orders) {
        const QRect a = at(order.first);
        const QRect b = at(order.second);
        if (order.along == kLeftOf)
            EXPECT_LE(a.x() + a.width(), b.x()) << order.first << " left of " << order.second;
        else
            EXPECT_LE(a.y() + a.height(), b.y()) << order.first << " above " << order.second;
    }
    // Boxes of one column stay on one edge and of one width.
    for (const auto& column :
         {std::array{"Text3", "Text5", "Text7"}, std::array{"Text4", "Text6", "Text8"}}) {
        EXPECT_EQ(at(column[0]).left(), at(column[1]).left());
        EXPECT_EQ(at(column[0]).left(), at(column[2]).left());
        EXPECT_EQ(at(column[0]).width(), at(column[2]).width());
    }
}

// The widest values a run shows: 80 rows up to 8500 mm and a fractional h0
// of 250.25 (300.5 high, 50.25 cover).
TEST(WindowFitTest, NothingIsCutAtAnyDesktopFont) {
    // QT_SCALE_FACTOR runs this again at twice the pixels; make sure it took.
    const double scaleFactor = qEnvironmentVariableIsSet("QT_SCALE_FACTOR")
                                   ? qEnvironmentVariable("QT_SCALE_FACTOR").toDouble()
                                   : 1.0;
    for (const char* family : {"DejaVu Sans", "WenQuanYi Micro Hei"}) {
        for (const int points : {8, 10, 12, 14}) {
            SCOPED_TRACE(std::string(family) + " " + std::to_string(points) + " pt");
            QFont font(QString::fromLatin1(family), points);
            ASSERT_EQ(QFontInfo(font).family(), QString::fromLatin1(family)) << "font missing";
            const AppFont appFont(font);
            Window window;
            ASSERT_EQ(window.form.devicePixelRatio(), scaleFactor);
            window.Find<QLineEdit>("Text7").setText(QStringLiteral("8500"));
            window.Find<QLineEdit>("Text4").setText(QStringLiteral("300.5"));
            window.Find<QLineEdit>("Text10").setText(QStringLiteral("50.25"));
            window.Find<QPushButton>("Command1").click();
            window.Settle();
            ASSERT_TRUE(window.warnings.isEmpty()) << window.warnings.join(u'\n').toStdString();
            ASSERT_EQ(window.List().topLevelItemCount(), 80);
            ASSERT_EQ(window.List().topLevelItem(0)->text(3), "250.25");

            ExpectControlsFit(window);
            ExpectListFits(window);
            ExpectStatusBarFits(window);
            ExpectTheDrawnArrangement(window);
        }
    }
}

// A cover of 0.123456789 mm makes h0 "299.876543211", far wider than the
// column was drawn: the window widens rather than hide a column.
TEST(WindowFitTest, WidensForARunOfWiderValues) {
    Window window;
    const int before = window.form.width();
    window.Find<QLineEdit>("Text10").setText(QStringLiteral("0.123456789"));
    window.Find<QPushButton>("Command1").click();
    window.Settle();
    ASSERT_EQ(window.List().topLevelItem(0)->text(3), "299.876543211");
    EXPECT_GT(window.form.width(), before);
    ExpectListFits(window);
}

// A desktop whose font grows while the window is open: everything refits,
// and the window grows to hold it.
TEST(WindowFitTest, RefitsWhenTheDesktopFontChanges) {
    Window window;
    window.Find<QLineEdit>("Text7").setText(QStringLiteral("8500"));
    window.Find<QPushButton>("Command1").click();
    const QSize before = window.form.size();

    // As QApplication passes a new desktop font on to every window (it
    // does so only inside its event loop, which the tests do not run).
    QFont larger = window.form.font();
    larger.setPointSize(16);
    window.form.setFont(larger);
    window.Settle();
    EXPECT_GT(window.form.width(), before.width());
    EXPECT_GT(window.form.height(), before.height());
    ExpectControlsFit(window);
    ExpectListFits(window);
    ExpectStatusBarFits(window);
    ExpectTheDrawnArrangement(window);
}

// The list takes what the window gains, the status bar follows the bottom
// edge, and the window never gets smaller than it opened.
TEST(WindowFitTest, ListTakesTheRoomAndTheWindowKeepsItsMinimum) {
    Window window;
    const QSize opening = window.form.size();
    EXPECT_EQ(window.form.minimumSize(), opening);
    // Never smaller than drawn: 531 x 389 pixels at 96 dpi.
    EXPECT_GE(opening.width(), 531);
    EXPECT_GE(opening.height(), 389);
    const std::map<QString, QRect> before = window.Places();
    const QWidget& bar = window.Find("StatusBar1");

    window.form.resize(opening + QSize(150, 100));
    std::map<QString, QRect> after = window.Places();
    for (const auto& [name, place] : before) {
        const QRect expected = name == "ListView1" ? place.adjusted(0, 0, 150, 100) : place;
        EXPECT_EQ(after.at(name), expected) << name.toStdString();
    }
    EXPECT_EQ(QRect(bar.mapTo(&window.form, QPoint(0, 0)), bar.size()),
              QRect(0, window.form.height() - bar.height(), window.form.width(), bar.height()));

    window.form.resize(100, 100);
    EXPECT_EQ(window.form.size(), opening);
    EXPECT_EQ(window.Places(), before);
}

// The placement is kept from one layout request to the next while nothing
// it measures has changed; a caption that grows must still move its
// neighbours, and shrinking back must give the first placement again.
TEST(WindowFitTest, AChangedCaptionIsPlacedAnew) {
    Window window;
    QLabel& label = window.Find<QLabel>("Label4");
    const std::map<QString, QRect> before = window.Places();
    const QString caption = label.text();
    label.setText(caption + caption + caption + caption);
    window.Settle();
    // It wraps where it was drawn and pushes the check box below it down.
    EXPECT_GT(window.Places().at("Label4").height(), before.at("Label4").height());
    EXPECT_GT(window.Places().at("Check1").top(), before.at("Check1").top());
    label.setText(caption);
    window.Settle();
    window.form.resize(100, 100);
    EXPECT_EQ(window.Places(), before);
}

// Records where a widget is painted.
class PaintedRegion : public QObject {
public:
    explicit PaintedRegion(QWidget& widget) { widget.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion painted;
};

// Another window taking the focus (a sheet opening) repaints only the
// current row of the list when the palette keeps the selection's colours
// (the focus frame is all that changes); where the inactive selection has
// colours of its own, the whole list repaints to show them.
TEST(WindowFitTest, LosingFocusRepaintsTheListOnlyWhereItsLookChanges) {
    for (const bool ownInactiveColours : {false, true}) {
        SCOPED_TRACE(ownInactiveColours ? "inactive colours of its own" : "one set of colours");
        Window window;
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.form));
        QTreeWidget& list = window.List();
        if (ownInactiveColours) {
            QPalette palette = list.palette();
            palette.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
            list.setPalette(palette);
        }
        window.Find<QPushButton>("Command1").click();
        list.setCurrentItem(list.topLevelItem(7));
        QTest::qWait(50);
        QWidget& viewport = *list.viewport();
        const PaintedRegion recorder(viewport);
        for (const QEvent::Type type : {QEvent::WindowDeactivate, QEvent::FocusOut}) {
            QEvent event(type);
            QCoreApplication::sendEvent(&viewport, &event);
        }
        QTest::qWait(50);
        const QRect cell = list.visualItemRect(list.topLevelItem(7));
        const QRect row(0, cell.top(), viewport.width(), cell.height());
        EXPECT_EQ(recorder.painted.boundingRect(), ownInactiveColours ? viewport.rect() : row);
    }
}

}  // namespace
}  // namespace tavrel::testing
