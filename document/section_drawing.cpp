#include "section_drawing.h"

#include <algorithm>
#include <cmath>

#include <QPainter>
#include <QPainterPath>

#include "number_rules.h"

namespace tavrel::document {
namespace {

const QColor kConcrete(0xE4, 0xE4, 0xE4);
const QColor kMasonry(0xF2, 0xDD, 0xC4);
const QColor kSteel(0xA0, 0x10, 0x10);
const QColor kDistribution(0x20, 0x40, 0xA0);
const QColor kBlinding(0xF4, 0xF4, 0xF4);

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
    // Beyond the extension lines' ends, so that a text wider than what it
    // measures (240 over a narrow wall) does not sit on them.
    const double offset = m.tick + m.line * 0.55;
    d.textAt = {(x1 + x2) / 2, side == Dimension::Side::Above ? y - offset : y + offset};
    const double beyond = side == Dimension::Side::Above ? -m.tick : m.tick;
    d.extension1 = {QPointF(x1, objectY), QPointF(x1, y + beyond)};
    d.extension2 = {QPointF(x2, objectY), QPointF(x2, y + beyond)};
    return d;
}

Dimension Vertical(const Measures& m, double x, double y1, double y2, double objectX,
                   const QString& text, Dimension::Side side) {
    Dimension d{{x, y1}, {x, y2}, text, side, {}, {}, {}};
    const double half = m.Width(d.text) / 2 + m.gap + m.tick;
    d.textAt = {side == Dimension::Side::Left ? x - half : x + half, (y1 + y2) / 2};
    const double beyond = side == Dimension::Side::Left ? -m.tick : m.tick;
    d.extension1 = {QPointF(objectX, y1), QPointF(x + beyond, y1)};
    d.extension2 = {QPointF(objectX, y2), QPointF(x + beyond, y2)};
    return d;
}

bool Positive(double value) { return std::isfinite(value) && value > 0; }

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Where a length x (mm from the footing's left edge) is drawn, from the
// drawing's left edge, when each overhang loses a length in its middle:
// kept are `edge` at each end and `edge` beside the wall on each side.
struct BrokenWidth {
    double b = 0, a = 0, edge = 0;
    bool broken = false;
    double Drawn() const { return broken ? 4 * edge + a : b; }
    double MiddleStart() const { return b / 2 - a / 2 - edge; }
    double MiddleEnd() const { return b / 2 + a / 2 + edge; }
    bool Shown(double x) const {
        return !broken || x <= edge || (x >= MiddleStart() && x <= MiddleEnd()) || x >= b - edge;
    }
    double Map(double x) const {
        if (!broken || x <= edge) return x;
        if (x < b - edge) return edge + (x - MiddleStart());
        return 3 * edge + a + (x - (b - edge));
    }
};

BrokenWidth BreakWidth(double b, double a, double h) {
    BrokenWidth w{b, a, 0, false};
    if (b <= kBreakRatio * h) return w;
    const double most = kDrawnRatio * h;
    // A kept length never shorter than the footing is high, so the bars'
    // ends and the cover still show.
    w.edge = std::max((most - w.a) / 4, h);
    w.broken = 4 * w.edge + w.a < b;
    return w;
}

// The cross-section under the wall, in `box` below its caption; returns
// the bottom of what it drew.
double LayOutCrossSection(const Measures& m, const QRectF& box, const SectionGeometry& s,
                          DrawnSection& g) {
    const double b = s.footing.width, h = s.footing.height;
    const double a = s.wall.Empty() ? 0 : s.wall.width;
    const BrokenWidth broken = BreakWidth(b, a, h);
    const double drawn = broken.Drawn();
    const bool blinding = !s.blinding.Empty();
    const double projection = blinding ? -s.blinding.x : 0;
    const double under = blinding ? s.blinding.height : 0;
    g.sectionCaptionAt = box.topLeft();
    QString heightText;
    for (const SectionDimension& d : s.dimensions)
        if (d.side == SectionDimension::Side::Left) heightText = Text(DimensionText(d));
    // The wall's break line rises above its top: the wall's dimension goes above that.
    const double rise = m.line * 0.6;
    const double left = m.Width(heightText) + 2 * m.gap + 2 * m.tick;
    const double right =
        std::max(m.Width(NumberText(s.h0)), m.Width(NumberText(s.cover))) + 2 * m.gap + m.tick;
    const double top = m.line + (Positive(a) ? 1.1 * m.line + m.gap + m.tick + rise : 0);
    const double bottom = m.gap + 2 * m.tick + 1.1 * m.line;
    const QRectF inner = box.adjusted(left, top, -right, -bottom);

    const double stub = s.wall.Empty() ? 0 : s.wall.height;
    const double scale = std::min(inner.width() / std::max(drawn + 2 * projection, a),
                                  inner.height() / (h + stub + under));
    if (!Positive(scale)) return box.bottom();

    const double centre = inner.center().x();
    const double bottomY = inner.top() + (h + stub) * scale;
    g.footing = QRectF(centre - drawn * scale / 2, bottomY - h * scale, drawn * scale, h * scale);
    const auto x = [&](double mm) { return g.footing.left() + broken.Map(mm) * scale; };
    const auto y = [&](double mm) { return bottomY - mm * scale; };
    if (Positive(a))
        g.wall =
            QRectF(centre - a * scale / 2, g.footing.top() - stub * scale, a * scale, stub * scale);
    if (blinding)
        g.blinding = QRectF(g.footing.left() - projection * scale, bottomY,
                            (drawn + 2 * projection) * scale, under * scale);
    if (broken.broken)
        g.breaks = {g.footing.left() + broken.edge * scale,
                    g.footing.left() + (3 * broken.edge + a) * scale};
    const double lowest = bottomY + under * scale;

    // b under everything, a over the wall's break line, h left of the
    // blinding, h0 and c right of the footing, the lower value pushed below
    // the upper one's rather than onto it.
    using Side = SectionDimension::Side;
    for (const SectionDimension& d : s.dimensions) {
        const QString text = Text(DimensionText(d));
        switch (d.side) {
            case Side::Below:
                g.dimensions.push_back(Horizontal(m, x(d.from.x), x(d.to.x),
                                                  lowest + m.gap + m.tick, y(d.from.y), d.value,
                                                  Dimension::Side::Below));
                break;
            case Side::Above:
                g.dimensions.push_back(Horizontal(m, x(d.from.x), x(d.to.x),
                                                  y(d.from.y) - rise - m.gap, y(d.from.y), d.value,
                                                  Dimension::Side::Above));
                break;
            case Side::Left: {
                const double at = std::min(
                    g.footing.left(), g.blinding.isEmpty() ? g.footing.left() : g.blinding.left());
                g.dimensions.push_back(Vertical(m, at - m.gap - m.tick, y(d.to.y), y(d.from.y),
                                                x(d.from.x), text, Dimension::Side::Left));
                break;
            }
            case Side::Right: {
                Dimension right = Vertical(m, g.footing.right() + m.gap + m.tick, y(d.to.y),
                                           y(d.from.y), x(d.from.x), text, Dimension::Side::Right);
                if (!g.dimensions.empty() && g.dimensions.back().side == Dimension::Side::Right)
                    right.textAt.setY(
                        std::max(right.textAt.y(), g.dimensions.back().textAt.y() + m.line));
                g.dimensions.push_back(right);
                break;
            }
        }
    }

    if (!s.mainBars) return lowest + bottom;
    const double c = s.mainBars->from.y, from = s.mainBars->from.x, to = s.mainBars->to.x;
    const double barY = y(c);
    const auto segment = [&](double start, double end) {
        start = std::max(start, from);
        end = std::min(end, to);
        if (end > start) g.mainBars.emplace_back(x(start), barY, x(end), barY);
    };
    if (broken.broken) {
        segment(from, broken.edge);
        segment(broken.MiddleStart(), broken.MiddleEnd());
        segment(b - broken.edge, to);
    } else {
        segment(from, to);
    }
    // The diameter to scale, but never past the underside: at most c.
    g.mainBarWidth = std::min(std::max(s.mainDiameter * scale, m.line / 10), c * scale);
    if (!s.distributionDots.empty()) {
        g.distributionRadius = std::max(s.distributionDiameter / 2 * scale, m.line * 0.06);
        // Drawn lying on the main bars as drawn, whatever width they need to be seen.
        const double dotY = barY - g.mainBarWidth / 2 - g.distributionRadius;
        for (const SectionPoint& dot : s.distributionDots)
            if (broken.Shown(dot.x)) g.distributionDots.emplace_back(x(dot.x), dotY);
    }
    return lowest + bottom;
}

// One metre along the wall: the main bars cut, as dots at their spacing,
// the distribution bars along them, and call-outs to the right.
void LayOutStrip(const Measures& m, const QRectF& box, const SectionGeometry& s, DrawnSection& g) {
    const double length = s.strip.width, h = s.strip.height;
    g.stripCaptionAt = box.topLeft();
    const QString mainText = Text(CalloutText(s, CalloutBars::Main));
    QString distributionText;
    if (s.distributionMark) distributionText = Text(CalloutText(s, CalloutBars::Distribution));
    const double left = m.Width(NumberText(h)) + 2 * m.gap + 2 * m.tick;
    const double right = std::max(m.Width(mainText), m.Width(distributionText)) + 3 * m.gap;
    const double top = m.line + m.gap + m.line;  // room for a call-out above the bars
    const double bottom = 2 * (m.gap + m.tick + m.line) + m.tick + 0.1 * m.line;
    const QRectF inner = box.adjusted(left, top, -right, -bottom);
    const double scale = std::min(inner.width() / length, inner.height() / h);
    if (!Positive(scale)) return;

    g.strip = QRectF(inner.left() + (inner.width() - length * scale) / 2, inner.top(),
                     length * scale, h * scale);
    const auto x = [&](double mm) { return g.strip.left() + mm * scale; };
    const auto y = [&](double mm) { return g.strip.bottom() - mm * scale; };
    // The spacing between the bars nearer, the metre's length under it.
    const double spacingY = g.strip.bottom() + m.gap + m.tick;
    const double lengthY = spacingY + m.line + m.gap + m.tick;
    for (const SectionDimension& d : s.stripDimensions) {
        if (d.side == SectionDimension::Side::Left) {
            g.dimensions.push_back(Vertical(m, g.strip.left() - m.gap - m.tick, y(d.to.y),
                                            y(d.from.y), x(d.from.x), Text(DimensionText(d)),
                                            Dimension::Side::Left));
        } else {
            g.dimensions.push_back(Horizontal(m, x(d.from.x), x(d.to.x),
                                              d.to.x - d.from.x < length ? spacingY : lengthY,
                                              y(d.from.y), d.value, Dimension::Side::Below));
        }
    }

    const double barY = y(s.cover);
    for (const SectionPoint& bar : s.stripBars) g.bars.emplace_back(x(bar.x), y(bar.y));
    // True size, but never smaller than a dot one can see.
    g.barRadius = std::max(s.mainDiameter / 2 * scale, m.line * 0.12);

    // Call-outs to the right: the main bars' below their line, the
    // distribution bars' above it, so that the two never meet.
    const double elbowX = g.strip.right() + m.gap;
    const auto callout = [&](QPointF from, double y, const QString& text) {
        Callout out{from, QPointF(elbowX, y), text, {}};
        out.textBox = QRectF(elbowX + m.gap / 2, y - m.line / 2, m.Width(text), m.line);
        g.callouts.push_back(out);
    };
    for (const SectionCallout& c : s.stripCallouts) {
        if (c.bars == CalloutBars::Main) {
            callout(QPointF(x(c.at.x), y(c.at.y)),
                    std::max(barY + m.line * 0.7, g.strip.bottom() + m.line * 0.1), mainText);
        } else {
            g.distributionWidth = std::max(s.distributionDiameter * scale, m.line / 10);
            // Drawn lying on the dots as drawn.
            const double at = barY - g.barRadius - g.distributionWidth / 2;
            g.distributionBar =
                QLineF(x(s.stripDistribution->from.x), at, x(s.stripDistribution->to.x), at);
            callout(QPointF(x(c.at.x) - m.gap, at), at - m.line * 0.9, distributionText);
        }
    }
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

// A break line across the footing (and its blinding) at x: it goes on.
void DrawBreak(QPainter& painter, double x, double top, double bottom, double line) {
    const double over = line * 0.25, zig = line * 0.3, mid = (top + bottom) / 2;
    QPainterPath path(QPointF(x, top - over));
    path.lineTo(x, mid - zig);
    path.lineTo(x + zig, mid - zig / 3);
    path.lineTo(x - zig, mid + zig / 3);
    path.lineTo(x, mid + zig);
    path.lineTo(x, bottom + over);
    // A white band first, so the line reads as a cut, not an edge.
    painter.save();
    painter.setPen(QPen(Qt::white, line * 0.3));
    painter.drawPath(path);
    painter.restore();
    painter.drawPath(path);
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

std::vector<QRectF> DrawnSection::TextBoxes(const QFontMetricsF& metrics) const {
    std::vector<QRectF> boxes;
    const auto add = [&](const QString& text, QPointF topLeft) {
        boxes.emplace_back(topLeft, QSizeF(metrics.horizontalAdvance(text), metrics.height()));
    };
    add(label, labelAt);
    add(sectionCaption, sectionCaptionAt);
    add(stripCaption, stripCaptionAt);
    for (const Dimension& d : dimensions) {
        QRectF box(0, 0, metrics.horizontalAdvance(d.text), metrics.height());
        box.moveCenter(d.textAt);
        boxes.push_back(box);
    }
    for (const Callout& callout : callouts) boxes.push_back(callout.textBox);
    return boxes;
}

DrawnSection LayOutSection(const QRectF& area, const SectionGeometry& s,
                           const QFontMetricsF& metrics) {
    DrawnSection g;
    const Measures m(metrics);
    g.label = Text(s.caption);
    if (s.barsPerMetre > 0) g.label += QStringLiteral(u"，每米 %1 根").arg(s.barsPerMetre);
    g.labelAt = area.topLeft();
    g.sectionCaption = Text(CrossSectionCaption(s));
    g.stripCaption = Text(kStripCaption);
    if (!s.drawable) return g;
    // The cross-section takes what it needs of 0.6 of the height, the strip
    // along the wall the rest.
    const QRectF below = area.adjusted(0, m.line + m.gap, 0, 0);
    const double most = below.top() + below.height() * 0.6;
    const double split =
        LayOutCrossSection(m, QRectF(below.topLeft(), QPointF(below.right(), most)), s, g);
    LayOutStrip(m, QRectF(QPointF(below.left(), split + m.gap), below.bottomRight()), s, g);
    g.drawable = !g.footing.isEmpty() && !g.strip.isEmpty();
    return g;
}

DrawnSection LayOutSection(const QRectF& area, const SectionFigure& figure, std::size_t layout,
                           const QFontMetricsF& metrics) {
    return LayOutSection(area, SectionGeometryOf(figure, layout), metrics);
}

void DrawSection(QPainter& painter, const QRectF& area, const SectionFigure& figure,
                 std::size_t layout) {
    DrawSection(painter, area, SectionGeometryOf(figure, layout));
}

void DrawSection(QPainter& painter, const QRectF& area, const SectionGeometry& geometry) {
    const QFontMetricsF metrics(painter.font(), painter.device());
    const DrawnSection g = LayOutSection(area, geometry, metrics);
    const double line = metrics.height();

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, line / 15));
    painter.drawText(QRectF(g.labelAt, QSizeF(area.width(), line)), Qt::AlignLeft | Qt::AlignTop,
                     g.label);
    if (!g.drawable) {
        painter.drawText(area, Qt::AlignCenter, Text(kNotToScaleText));
        painter.restore();
        return;
    }
    const QRectF captionBox(0, 0, area.width(), line);
    painter.drawText(captionBox.translated(g.sectionCaptionAt), Qt::AlignLeft | Qt::AlignTop,
                     g.sectionCaption);
    painter.drawText(captionBox.translated(g.stripCaptionAt), Qt::AlignLeft | Qt::AlignTop,
                     g.stripCaption);

    if (!g.blinding.isEmpty()) {
        painter.fillRect(g.blinding, kBlinding);
        painter.drawRect(g.blinding);
    }
    painter.fillRect(g.footing, kConcrete);
    painter.drawRect(g.footing);
    if (!g.wall.isEmpty()) DrawWall(painter, g.wall, line * 0.6);
    const QRectF& base = g.blinding.isEmpty() ? g.footing : g.blinding;
    for (const double x : g.breaks) DrawBreak(painter, x, g.footing.top(), base.bottom(), line);
    painter.fillRect(g.strip, kConcrete);
    painter.drawRect(g.strip);

    for (const Dimension& dimension : g.dimensions) DrawDimension(painter, dimension, line * 0.25);

    // Flat ends: the bars stop at the cover from each side, as drawn.
    painter.setPen(QPen(kSteel, g.mainBarWidth, Qt::SolidLine, Qt::FlatCap));
    for (const QLineF& bar : g.mainBars) painter.drawLine(bar);
    if (!g.distributionBar.isNull()) {
        painter.setPen(QPen(kDistribution, g.distributionWidth, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(g.distributionBar);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(kSteel);
    for (const QPointF& bar : g.bars) painter.drawEllipse(bar, g.barRadius, g.barRadius);
    painter.setBrush(kDistribution);
    for (const QPointF& bar : g.distributionDots)
        painter.drawEllipse(bar, g.distributionRadius, g.distributionRadius);

    painter.setPen(QPen(Qt::black, line / 15));
    painter.setBrush(Qt::NoBrush);
    for (const Callout& callout : g.callouts) {
        painter.drawLine(callout.from, callout.elbow);
        painter.drawLine(callout.elbow, QPointF(callout.textBox.left(), callout.elbow.y()));
        painter.drawText(callout.textBox, Qt::AlignLeft | Qt::AlignVCenter, callout.text);
    }
    painter.restore();
}

}  // namespace tavrel::document
