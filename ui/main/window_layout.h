// Places the window's controls as its twips layout draws them, stretched for
// the desktop's font. The layout was drawn for a narrow 9 pt font at 96 dpi
// (12 pixels to the em, Latin letters and digits half as wide as a Chinese
// character); most desktop fonts are wider or taller, so every place scales
// by the font's measured metrics, and a control that still lacks room for its
// text grows and pushes its neighbours right or down, so that nothing is cut
// and the arrangement stays as drawn.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include <QFont>
#include <QLayout>
#include <QList>
#include <QMargins>
#include <QRect>
#include <QSize>

#include "twips.h"

class QFontMetrics;
class QStyle;

namespace tavrel::ui {

// How much wider (x) and taller (y) than the layout's own font the window's
// texts come out in a font; never below 1, so the drawn layout is the
// smallest the window ever is.
struct LayoutScale {
    double x = 1.0;
    double y = 1.0;
};
// Measured once per font for the life of the program: the window, its list
// and its status bar all ask for the same font's scale while it starts.
LayoutScale DrawnScale(const QFont& font);

// How much wider than in the layout's own font `text` comes out; not
// bounded below.
double WidthRatio(const QFontMetrics& metrics, const QString& text);

// One control of a layout. Controls of one kind drawn at one size keep one
// size, so that a column of boxes stays even. A control with a width scale
// of its own takes it for its width instead of the layout's: a caption
// scaled by its own text wraps where it was drawn to wrap.
struct DrawnItem {
    TwipsRect drawn;
    int kind = 0;
    std::optional<double> widthScale;
};

struct Placement {
    std::vector<QRect> rects;  // in the order of the items
    QSize client;              // the client area that holds them
};

// The size a control needs at least to show its text whole when it is
// `width` pixels wide (a wrapped caption needs more height when narrow).
using RoomFunction = std::function<QSize(std::size_t item, int width)>;

// Scales the drawn places, grows each control to the room it needs, then
// moves controls right or down until no two overlap. Controls that the
// drawing separates keep their order and at least their scaled distance;
// those drawn on one left or top edge stay on one edge. The client area keeps
// its scaled margins around them.
Placement PlaceItems(std::span<const DrawnItem> items, QSize clientTwips, LayoutScale scale,
                     const RoomFunction& room);

// The room that a label, text box, push button or check box needs for its
// text with the style's frames and margins; for any other widget its
// minimum size.
QSize RoomForText(const QWidget& control, int width);

// A QLayout over PlaceItems: the controls stand where the drawing puts them,
// the window cannot shrink below the placement, and a control marked to grow
// takes all the room that the window gains in those directions.
class DrawnLayout : public QLayout {
public:
    DrawnLayout(QWidget* parent, QSize clientTwips);
    ~DrawnLayout() override;

    void Add(QWidget* control, TwipsRect drawn, Qt::Orientations grows = {});

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    Qt::Orientations expandingDirections() const override;
    void setGeometry(const QRect& rect) override;
    void invalidate() override;

private:
    // What the placement reads of the owner (font and line height only) or
    // of one control.
    struct ControlInputs {
        const QMetaObject* kind = nullptr;
        QFont font;
        int lineHeight = 0;
        const QStyle* style = nullptr;
        QSize minimum;
        QMargins margins, textMargins;
        QString text;
        std::array<int, 3> flags{};
        bool operator==(const ControlInputs&) const = default;
    };
    const Placement& Placed() const;
    std::vector<ControlInputs> PlacementInputs() const;

    struct Entry {
        QLayoutItem* item;
        TwipsRect drawn;
        Qt::Orientations grows;
    };
    QList<Entry> m_entries;
    QSize m_clientTwips;
    mutable std::optional<Placement> m_placed;
    // What the last placement was worked out from: Qt invalidates a layout
    // for many reasons (a child polished, a minimum set) that change
    // nothing it measures, and measuring is most of the work.
    mutable std::vector<ControlInputs> m_placedFrom;
    mutable bool m_checked = false;
};

}  // namespace tavrel::ui
