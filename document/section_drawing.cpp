#include "section_drawing.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "number_rules.h"

namespace tavrel::document {
namespace {

// The strip along the wall: the main bars' area is per metre of footing.
constexpr double kStripLength = 1000;

const QColor kConcrete(0xE4, 0xE4, 0xE4);
const QColor kMasonry(0xF2, 0xDD, 0xC4);
const QColor kSteel(0xA0, 0x10, 0x10);

QString NumberText(double value) { return QString::fromStdString(FormatPlainNumber(value)); }

// Spacing of texts and lines, from the font's height, so that the drawing
// looks the same on a screen, at scale 2 and on a page.
struct Measures {
    explicit Measures(const QFontMetricsF& metrics)
        : metrics(metrics), line(metrics.height()), gap(line * 0.4), tick(line * 0.25) {}
    double Width(const QString& text) const { return metrics.horizontalAdvance(text); }

    const QFontMetricsF& metrics;
    double line, gap, tick;
};

Dimension Horizontal(const Measures& m, double x1, double x2, double y, double objectY,
                     double value, Dimension::Side side) {
    Dimension d{{x1, y}, {x2, y}, NumberText(value), side, {}, {}, {}};
    const double offset = m.line * 0.55;
    d.textAt = {(x1 + x2) / 2, side == Dimension::Side::Above ? y - offset : y + offset};
    const double beyond = side == Dimension::Side::Above ? -m.tick : m.tick;
    d.extension1 = {QPointF(x1, objectY), QPointF(x1, y + beyond)};
    d.extension2 = {QPointF(x2, objectY), QPointF(x2, y + beyond)};
    return d;
}

Dimension Vertical(const Measures& m, double x, double y1, double y2, double objectX, double value,
                   Dimension::Side side) {
    Dimension d{{x, y1}, {x, y2}, NumberText(value), side, {}, {}, {}};
    const double half = m.Width(d.text) / 2 + m.gap + m.tick;
    d.textAt = {side == Dimension::Side::Left ? x - half : x + half, (y1 + y2) / 2};
    const double beyond = side == Dimension::Side::Left ? -m.tick : m.tick;
    d.extension1 = {QPointF(objectX, y1), QPointF(x + beyond, y1)};
    d.extension2 = {QPointF(objectX, y2), QPointF(x + beyond, y2)};
    return d;
}

bool Positive(double value) { return std::isfinite(value) && value > 0; }

// The cross-section under the wall, in `box` below its caption; returns
// the bottom of what it drew.
double LayOutCrossSection(const Measures& m, const QRectF& box, const SectionFigure& figure,
                          SectionGeometry& g) {
    const double b = figure.width, a = figure.wallWidth, c = figure.cover, h = figure.height;
    g.sectionCaptionAt = box.topLeft();
    const QString heightText = NumberText(h);
    const double left = m.Width(heightText) + 2 * m.gap + m.tick;
    const double right =
        std::max(m.Width(NumberText(figure.h0)), m.Width(NumberText(c))) + 2 * m.gap + m.tick;
    const double top = m.line + (Positive(a) ? m.line + m.gap : 0);
    const double bottom = m.gap + m.tick + m.line;
    const QRectF inner = box.adjusted(left, top, -right, -bottom);

    // The wall is cut off at 0.6 of the footing's height: it goes on upward.
    const double stub = Positive(a) ? h * 0.6 : 0;
    const double scale = std::min(inner.width() / std::max(b, a), inner.height() / (h + stub));
    if (!Positive(scale)) return box.bottom();

    const double centre = inner.center().x();
    const double bottomY = inner.top() + (h + stub) * scale;
    g.footing = QRectF(centre - b * scale / 2, bottomY - h * scale, b * scale, h * scale);
    if (Positive(a))
        g.wall =
            QRectF(centre - a * scale / 2, g.footing.top() - stub * scale, a * scale, stub * scale);

    using Side = Dimension::Side;
    g.dimensions.push_back(Horizontal(m, g.footing.left(), g.footing.right(),
                                      bottomY + m.gap + m.tick, bottomY, b, Side::Below));
    if (Positive(a))
        g.dimensions.push_back(Horizontal(m, g.wall.left(), g.wall.right(), g.wall.top() - m.gap,
                                          g.wall.top(), a, Side::Above));
    const double heightX = g.footing.left() - m.gap - m.tick;
    g.dimensions.push_back(
        Vertical(m, heightX, g.footing.top(), bottomY, g.footing.left(), h, Side::Left));

    // The bars lie at the cover above the bottom, within the cover of each side.
    if (c >= 0 && c <= h && b > 2 * c) {
        const double barY = bottomY - c * scale;
        g.mainBar = QLineF(g.footing.left() + c * scale, barY, g.footing.right() - c * scale, barY);
        const double x = g.footing.right() + m.gap + m.tick;
        Dimension depth =
            Vertical(m, x, g.footing.top(), barY, g.footing.right(), figure.h0, Side::Right);
        Dimension cover = Vertical(m, x, barY, bottomY, g.footing.right(), c, Side::Right);
        // A thin cover pushes its value below the depth's rather than onto it.
        cover.textAt.setY(std::max(cover.textAt.y(), depth.textAt.y() + m.line));
        g.dimensions.push_back(depth);
        g.dimensions.push_back(cover);
    }
    return bottomY + bottom;
}

// One metre along the wall: the main bars cut, as dots at their spacing.
void LayOutStrip(const Measures& m, const QRectF& box, const SectionFigure& figure,
                 const BarLayout& layout, SectionGeometry& g) {
    const double c = figure.cover, h = figure.height;
    g.stripCaptionAt = box.topLeft();
    const double left = m.Width(NumberText(h)) + 2 * m.gap + m.tick;
    const double top = m.line + m.gap;
    const double bottom = 2 * (m.gap + m.tick + m.line);
    const QRectF inner = box.adjusted(left, top, -m.gap, -bottom);
    const double scale = std::min(inner.width() / kStripLength, inner.height() / h);
    if (!Positive(scale)) return;

    g.strip = QRectF(inner.left() + (inner.width() - kStripLength * scale) / 2, inner.top(),
                     kStripLength * scale, h * scale);
    using Side = Dimension::Side;
    g.dimensions.push_back(Vertical(m, g.strip.left() - m.gap - m.tick, g.strip.top(),
                                    g.strip.bottom(), g.strip.left(), h, Side::Left));
    const double spacingY = g.strip.bottom() + m.gap + m.tick;
    const double lengthY = spacingY + m.line + m.gap + m.tick;
    g.dimensions.push_back(Horizontal(m, g.strip.left(), g.strip.right(), lengthY, g.strip.bottom(),
                                      kStripLength, Side::Below));

    if (c < 0 || c > h) return;
    const double barY = g.strip.bottom() - c * scale;
    const int count = BarsPerMetre(layout.spacing);
    for (int i = 0; i < count; ++i)
        g.bars.emplace_back(g.strip.left() + (layout.spacing / 2 + i * layout.spacing) * scale,
                            barY);
    // True size, but never smaller than a dot one can see.
    g.barRadius = std::max(layout.diameter / 2 * scale, m.line * 0.12);
    if (g.bars.size() >= 2)
        g.dimensions.push_back(Horizontal(m, g.bars[0].x(), g.bars[1].x(), spacingY, barY,
                                          layout.spacing, Side::Below));
}

void DrawDimension(QPainter& painter, const Dimension& d, double tick) {
    painter.drawLine(QLineF(d.from, d.to));
    painter.drawLine(d.extension1);
    painter.drawLine(d.extension2);
    // Architects' ticks: short strokes at 45 degrees through the ends.
    for (const QPointF& end : {d.from, d.to})
        painter.drawLine(QLineF(end + QPointF(-tick, tick), end + QPointF(tick, -tick)));
    const QFontMetricsF metrics(painter.font(), painter.device());
    QRectF box(0, 0, metrics.horizontalAdvance(d.text) + 2, metrics.height());
    box.moveCenter(d.textAt);
    painter.drawText(box, Qt::AlignCenter, d.text);
}

// The wall's foot: masonry hatched at 45 degrees, broken off at the top.
void DrawWall(QPainter& painter, const QRectF& wall, double step) {
    painter.save();
    painter.fillRect(wall, kMasonry);
    painter.setClipRect(wall);
    for (double x = wall.left() - wall.height(); x < wall.right(); x += step)
        painter.drawLine(QLineF(x, wall.bottom(), x + wall.height(), wall.top()));
    painter.restore();

    painter.drawLine(wall.bottomLeft(), wall.topLeft());
    painter.drawLine(wall.bottomRight(), wall.topRight());
    // A break line: the wall goes on upward.
    QPainterPath zigzag(wall.topLeft());
    const double mid = wall.center().x(), rise = std::min(step, wall.height() / 3);
    zigzag.lineTo(mid - step / 2, wall.top());
    zigzag.lineTo(mid - step / 4, wall.top() - rise);
    zigzag.lineTo(mid + step / 4, wall.top() + rise);
    zigzag.lineTo(mid + step / 2, wall.top());
    zigzag.lineTo(wall.topRight());
    painter.drawPath(zigzag);
}

}  // namespace

int BarsPerMetre(double spacing) {
    if (!Positive(spacing)) return 0;
    int count = 0;
    for (double x = spacing / 2; x < kStripLength && count < 1000; x += spacing) ++count;
    return count;
}

SectionGeometry LayOutSection(const QRectF& area, const SectionFigure& figure, std::size_t layout,
                              const QFontMetricsF& metrics) {
    SectionGeometry g;
    const Measures m(metrics);
    const FigureLayout& chosen = figure.layouts.at(layout);
    g.label = QString::fromStdString(chosen.caption);
    const int perMetre = BarsPerMetre(chosen.bars.spacing);
    if (perMetre > 0) g.label += QStringLiteral(u"，每米 %1 根").arg(perMetre);
    g.labelAt = area.topLeft();
    g.sectionCaption = QStringLiteral(u"横截面（尺寸 mm）");
    g.stripCaption = QStringLiteral(u"沿墙方向 1 m：受力筋截面");

    if (!Positive(figure.width) || !Positive(figure.height) || !std::isfinite(figure.wallWidth) ||
        !std::isfinite(figure.cover))
        return g;
    // The cross-section takes what it needs of 0.6 of the height, the strip
    // along the wall the rest.
    const QRectF below = area.adjusted(0, m.line + m.gap, 0, 0);
    const double most = below.top() + below.height() * 0.6;
    const double split =
        LayOutCrossSection(m, QRectF(below.topLeft(), QPointF(below.right(), most)), figure, g);
    LayOutStrip(m, QRectF(QPointF(below.left(), split + m.gap), below.bottomRight()), figure,
                chosen.bars, g);
    g.drawable = !g.footing.isEmpty() && !g.strip.isEmpty();
    return g;
}

void DrawSection(QPainter& painter, const QRectF& area, const SectionFigure& figure,
                 std::size_t layout) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const SectionGeometry g = LayOutSection(area, figure, layout, metrics);
    const double line = metrics.height();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, line / 15));
    painter.drawText(QRectF(g.labelAt, QSizeF(area.width(), line)), Qt::AlignLeft | Qt::AlignTop,
                     g.label);
    if (!g.drawable) {
        painter.drawText(area, Qt::AlignCenter, QStringLiteral(u"尺寸无法按比例绘出"));
        painter.restore();
        return;
    }
    const QRectF captionBox(0, 0, area.width(), line);
    painter.drawText(captionBox.translated(g.sectionCaptionAt), Qt::AlignLeft | Qt::AlignTop,
                     g.sectionCaption);
    painter.drawText(captionBox.translated(g.stripCaptionAt), Qt::AlignLeft | Qt::AlignTop,
                     g.stripCaption);

    painter.fillRect(g.footing, kConcrete);
    painter.drawRect(g.footing);
    if (!g.wall.isEmpty()) DrawWall(painter, g.wall, line * 0.6);
    painter.fillRect(g.strip, kConcrete);
    painter.drawRect(g.strip);

    for (const Dimension& dimension : g.dimensions) DrawDimension(painter, dimension, line * 0.25);

    const double barWidth = std::max(g.barRadius * 2, line * 0.12);
    if (!g.mainBar.isNull()) {
        painter.setPen(QPen(kSteel, barWidth, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(g.mainBar);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSteel);
    for (const QPointF& bar : g.bars) painter.drawEllipse(bar, g.barRadius, g.barRadius);
    painter.restore();
}

}  // namespace tavrel::document
