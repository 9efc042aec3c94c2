// A drawing of a footing section to true proportions, with its bars and
// dimension lines, painted as vectors on any QPainter: a widget, an image,
// a printer or a PDF page.
//
// Two views: the cross-section under the wall (footing b by h0 + c, the wall
// of width a centred on it, the main bars along the bottom at the cover),
// and one metre of footing along the wall, where the main bars are cut and
// show as dots at their spacing. The main bars run across the footing, so
// their spacing can only be seen along the wall.
#pragma once

#include <cstddef>
#include <vector>

#include <QFontMetricsF>
#include <QLineF>
#include <QPointF>
#include <QRectF>
#include <QString>

#include "calculation_sheet.h"
#include "section_geometry.h"

class QPainter;

namespace tavrel::document {

// A dimension line between two points, its value written beside it, and
// the extension lines from what it measures.
struct Dimension {
    enum class Side { Above, Below, Left, Right };
    QPointF from, to;
    QString text;
    Side side;
    QPointF textAt;  // the text's centre
    QLineF extension1, extension2;
};

// A leader from what it names to its text: "A10@170 受力筋".
struct Callout {
    QPointF from;   // on the bars
    QPointF elbow;  // where the leader meets the text
    QString text;
    QRectF textBox;
};

// The section's geometry placed in the drawing's area, in the painter's
// coordinates: everything the painter draws, and where its texts go.
struct DrawnSection {
    bool drawable = false;  // false: sizes that cannot be drawn to scale
    QString label;          // the layout: "I 级 1： 8@ 70，每米 14 根"
    QPointF labelAt;        // the label's top-left corner

    QString sectionCaption, stripCaption;
    QPointF sectionCaptionAt, stripCaptionAt;  // top-left corners

    QRectF footing;   // the cross-section
    QRectF wall;      // the wall's foot standing on it (empty without a wall)
    QRectF blinding;  // the blinding layer under it (empty without one)
    // A footing much wider than high is drawn with a length of each
    // overhang taken out, so that its height stays readable: the x of the
    // break lines there, and the main bars in the pieces drawn.
    std::vector<double> breaks;
    std::vector<QLineF> mainBars;           // across the footing, at the cover
    double mainBarWidth = 0;                // the bars' diameter to scale, within the cover
    std::vector<QPointF> distributionDots;  // distribution bars cut, on the main bars
    double distributionRadius = 0;

    QRectF strip;               // one metre of footing along the wall
    std::vector<QPointF> bars;  // the cut main bars in the strip, at their spacing
    double barRadius = 0;
    QLineF distributionBar;  // in the strip, on the main bars
    double distributionWidth = 0;
    std::vector<Callout> callouts;  // in the strip: main bars, distribution bars
    std::vector<Dimension> dimensions;

    // Every text's box, for a check that none lies over another or over a line.
    std::vector<QRectF> TextBoxes(const QFontMetricsF& metrics) const;
};

// A footing wider than kBreakRatio times its height is drawn broken, to
// kDrawnRatio times its height.
inline constexpr double kBreakRatio = 12;
inline constexpr double kDrawnRatio = 8;

// `geometry` placed inside `area`; `metrics` measures the texts.
DrawnSection LayOutSection(const QRectF& area, const SectionGeometry& geometry,
                           const QFontMetricsF& metrics);
// The same for `figure` with its layout number `layout`.
DrawnSection LayOutSection(const QRectF& area, const SectionFigure& figure, std::size_t layout,
                           const QFontMetricsF& metrics);

// Paints the drawing into `area` with the painter's font; the background is
// left as it is (white paper or the widget's white).
void DrawSection(QPainter& painter, const QRectF& area, const SectionGeometry& geometry);
void DrawSection(QPainter& painter, const QRectF& area, const SectionFigure& figure,
                 std::size_t layout);

}  // namespace tavrel::document
