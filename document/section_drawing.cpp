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

// The footing's height as its dimension says it: "1150（加高）" where the
// shear check raised h0 above the range's height less c.
QString HeightText(const SectionFigure& figure) {
    QString text = NumberText(figure.height);
    if (figure.raised) text += QStringLiteral(u"（加高）");
    return text;
}

// The blinding layer: 100 mm thick, 100 mm wider than the footing each side.
constexpr double kBlindingDepth = 100;
constexpr double kBlindingProjection = 100;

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

BrokenWidth BreakWidth(const SectionFigure& figure) {
    BrokenWidth w{figure.width, std::max(figure.wallWidth, 0.0), 0, false};
    if (figure.width <= kBreakRatio * figure.height) return w;
    const double most = kDrawnRatio * figure.height;
    // A kept length never shorter than the footing is high, so the bars'
    // ends and the cover still show.
    w.edge = std::max((most - w.a) / 4, figure.height);
    w.broken = 4 * w.edge + w.a < figure.width;
    return w;
}

// The cross-section under the wall, in `box` below its caption; returns
// the bottom of what it drew.
double LayOutCrossSection(const Measures& m, const QRectF& box, const SectionFigure& figure,
                          const BarLayout& layout, SectionGeometry& g) {
    const double b = figure.width, a = figure.wallWidth, c = figure.cover, h = figure.height;
    const BrokenWidth broken = BreakWidth(figure);
    const double drawn = broken.Drawn();
    const double projection = figure.blinding ? kBlindingProjection : 0;
    const double under = figure.blinding ? kBlindingDepth : 0;
    g.sectionCaptionAt = box.topLeft();
    const QString heightText = HeightText(figure);
    // The wall's break line rises above its top: the wall's dimension goes above that.
    const double rise = m.line * 0.6;
    const double left = m.Width(heightText) + 2 * m.gap + 2 * m.tick;
    const double right =
        std::max(m.Width(NumberText(figure.h0)), m.Width(NumberText(c))) + 2 * m.gap + m.tick;
    const double top = m.line + (Positive(a) ? 1.1 * m.line + m.gap + m.tick + rise : 0);
    const double bottom = m.gap + 2 * m.tick + 1.1 * m.line;
    const QRectF inner = box.adjusted(left, top, -right, -bottom);

    // The wall is cut off at 0.6 of the footing's height: it goes on upward.
    const double stub = Positive(a) ? h * 0.6 : 0;
    const double scale = std::min(inner.width() / std::max(drawn + 2 * projection, a),
                                  inner.height() / (h + stub + under));
    if (!Positive(scale)) return box.bottom();

    const double centre = inner.center().x();
    const double bottomY = inner.top() + (h + stub) * scale;
    g.footing = QRectF(centre - drawn * scale / 2, bottomY - h * scale, drawn * scale, h * scale);
    const auto x = [&](double mm) { return g.footing.left() + broken.Map(mm) * scale; };
    if (Positive(a))
        g.wall =
            QRectF(centre - a * scale / 2, g.footing.top() - stub * scale, a * scale, stub * scale);
    if (figure.blinding)
        g.blinding = QRectF(g.footing.left() - projection * scale, bottomY,
                            (drawn + 2 * projection) * scale, under * scale);
    if (broken.broken)
        g.breaks = {g.footing.left() + broken.edge * scale,
                    g.footing.left() + (3 * broken.edge + a) * scale};
    const double lowest = bottomY + under * scale;

    using Side = Dimension::Side;
    g.dimensions.push_back(Horizontal(m, g.footing.left(), g.footing.right(),
                                      lowest + m.gap + m.tick, bottomY, b, Side::Below));
    if (Positive(a))
        g.dimensions.push_back(Horizontal(m, g.wall.left(), g.wall.right(),
                                          g.wall.top() - rise - m.gap, g.wall.top(), a,
                                          Side::Above));
    const double heightX =
        std::min(g.footing.left(), g.blinding.isEmpty() ? g.footing.left() : g.blinding.left()) -
        m.gap - m.tick;
    g.dimensions.push_back(
        Vertical(m, heightX, g.footing.top(), bottomY, g.footing.left(), heightText, Side::Left));

    // The bars lie at the cover above the bottom, within the cover of each side.
    if (c >= 0 && c <= h && b > 2 * c) {
        const double barY = bottomY - c * scale;
        const auto segment = [&](double from, double to) {
            if (to > from) g.mainBars.emplace_back(x(from), barY, x(to), barY);
        };
        if (broken.broken) {
            segment(c, broken.edge);
            segment(broken.MiddleStart(), broken.MiddleEnd());
            segment(b - broken.edge, b - c);
        } else {
            segment(c, b - c);
        }
        // The diameter to scale, but never past the underside: at most c.
        g.mainBarWidth = std::min(std::max(layout.diameter * scale, m.line / 10), c * scale);
        const double rx = g.footing.right() + m.gap + m.tick;
        Dimension depth = Vertical(m, rx, g.footing.top(), barY, g.footing.right(),
                                   NumberText(figure.h0), Side::Right);
        Dimension cover =
            Vertical(m, rx, barY, bottomY, g.footing.right(), NumberText(c), Side::Right);
        // A thin cover pushes its value below the depth's rather than onto it.
        cover.textAt.setY(std::max(cover.textAt.y(), depth.textAt.y() + m.line));
        g.dimensions.push_back(depth);
        g.dimensions.push_back(cover);

        if (figure.distribution && Positive(figure.distribution->spacing)) {
            const BarLayout& d = *figure.distribution;
            g.distributionRadius = std::max(d.diameter / 2 * scale, m.line * 0.06);
            const double y = barY - g.mainBarWidth / 2 - g.distributionRadius;
            for (double at = c; at <= b - c && g.distributionDots.size() < 2000; at += d.spacing)
                if (broken.Shown(at)) g.distributionDots.emplace_back(x(at), y);
        }
    }
    return lowest + bottom;
}

// One metre along the wall: the main bars cut, as dots at their spacing,
// the distribution bars along them, and call-outs to the right.
void LayOutStrip(const Measures& m, const QRectF& box, const SectionFigure& figure,
                 const FigureLayout& chosen, SectionGeometry& g) {
    const BarLayout& layout = chosen.bars;
    const double c = figure.cover, h = figure.height;
    g.stripCaptionAt = box.topLeft();
    const auto mark = [&](const BarLayout& bars, int grade) {
        return QString::fromStdString(LayoutBarMark(chosen, bars, grade));
    };
    const QString mainText = mark(layout, chosen.grade) + QStringLiteral(u" 受力筋");
    QString distributionText;
    if (figure.distribution)
        distributionText = mark(*figure.distribution, 1) + QStringLiteral(u" 分布筋");
    const double left = m.Width(NumberText(h)) + 2 * m.gap + 2 * m.tick;
    const double right = std::max(m.Width(mainText), m.Width(distributionText)) + 3 * m.gap;
    const double top = m.line + m.gap + m.line;  // room for a call-out above the bars
    const double bottom = 2 * (m.gap + m.tick + m.line) + m.tick + 0.1 * m.line;
    const QRectF inner = box.adjusted(left, top, -right, -bottom);
    const double scale = std::min(inner.width() / kStripLength, inner.height() / h);
    if (!Positive(scale)) return;

    g.strip = QRectF(inner.left() + (inner.width() - kStripLength * scale) / 2, inner.top(),
                     kStripLength * scale, h * scale);
    using Side = Dimension::Side;
    g.dimensions.push_back(Vertical(m, g.strip.left() - m.gap - m.tick, g.strip.top(),
                                    g.strip.bottom(), g.strip.left(), NumberText(h), Side::Left));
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

    // Call-outs to the right: the main bars' below their line, the
    // distribution bars' above it, so that the two never meet.
    const double elbowX = g.strip.right() + m.gap;
    const auto callout = [&](QPointF from, double y, const QString& text) {
        Callout out{from, QPointF(elbowX, y), text, {}};
        out.textBox = QRectF(elbowX + m.gap / 2, y - m.line / 2, m.Width(text), m.line);
        g.callouts.push_back(out);
    };
    if (!g.bars.empty())
        callout(g.bars.back(), std::max(barY + m.line * 0.7, g.strip.bottom() + m.line * 0.1),
                mainText);
    if (figure.distribution) {
        g.distributionWidth = std::max(figure.distribution->diameter * scale, m.line / 10);
        const double y = barY - g.barRadius - g.distributionWidth / 2;
        g.distributionBar = QLineF(g.strip.left(), y, g.strip.right(), y);
        callout(QPointF(g.strip.right() - m.gap, y), y - m.line * 0.9, distributionText);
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

std::vector<QRectF> SectionGeometry::TextBoxes(const QFontMetricsF& metrics) const {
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

int BarsPerMetre(double spacing) {
    if (!Positive(spacing)) return 0;
    int count = 0;
    for (double x = spacing / 2; x < kStripLength && count < 1000; x += spacing) ++count;
    return count;
}

SectionGeometry LayOutSection(const QRectF& area, const SectionFigure& shown, std::size_t layout,
                              const QFontMetricsF& metrics) {
    SectionGeometry g;
    const Measures m(metrics);
    const FigureLayout& chosen = shown.layouts.at(layout);
    const SectionFigure figure = FigureForLayout(shown, layout);
    g.label = QString::fromStdString(chosen.caption);
    const int perMetre = BarsPerMetre(chosen.bars.spacing);
    if (perMetre > 0) g.label += QStringLiteral(u"，每米 %1 根").arg(perMetre);
    g.labelAt = area.topLeft();
    g.sectionCaption = QStringLiteral(u"横截面（尺寸 mm）");
    if (figure.blinding)
        g.sectionCaption = QStringLiteral(u"横截面（尺寸 mm；垫层 100 厚，每边宽出 100）");
    g.stripCaption = QStringLiteral(u"沿墙方向 1 m：受力筋截面");

    if (!Positive(figure.width) || !Positive(figure.height) || !std::isfinite(figure.wallWidth) ||
        !std::isfinite(figure.cover))
        return g;
    // The cross-section takes what it needs of 0.6 of the height, the strip
    // along the wall the rest.
    const QRectF below = area.adjusted(0, m.line + m.gap, 0, 0);
    const double most = below.top() + below.height() * 0.6;
    const double split = LayOutCrossSection(
        m, QRectF(below.topLeft(), QPointF(below.right(), most)), figure, chosen.bars, g);
    LayOutStrip(m, QRectF(QPointF(below.left(), split + m.gap), below.bottomRight()), figure,
                chosen, g);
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
