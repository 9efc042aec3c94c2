#include "window_layout.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include <QCheckBox>
#include <QFont>
#include <QFontMetrics>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>
#include <QWidget>

#include "captions.h"
#include "input_boxes.h"

namespace tavrel::ui {
namespace {

// The layout's own font: 12 pixels to the em at 9 pt and 96 dpi, Latin
// letters and digits half an em wide, a Chinese character a full em, and
// 14 pixels from line to line.
constexpr double kHalfEmPixels = 6.0;
constexpr double kLinePixels = 14.0;

double DrawnAdvance(const QString& text) {
    double pixels = 0.0;
    for (const QChar c : text) pixels += c.unicode() < 0x2E80 ? kHalfEmPixels : 2 * kHalfEmPixels;
    return pixels;
}

// The texts the window shows in its narrowest places: captions, the boxes'
// initial texts and the widest values of the results list.
QStringList ProbeTexts() {
    QStringList texts;
    for (const char* caption : {kLabel1Caption, kLabel2Caption, kLabel3Caption, kLabel4Caption,
                                kCheck1Caption, kCommand1Caption, kCommand3Caption})
        texts << QString::fromUtf8(caption);
    for (const InputBoxInfo& info : kInputBoxes) texts << QString::fromUtf8(info.initialText);
    texts << QStringLiteral("8500") << QStringLiteral(" 10@ 100") << QStringLiteral(" 6-300");
    return texts;
}

enum class Axis { X, Y };

// A control's place while it is being worked out; end is one past the edge.
struct Box {
    int x, y, w, h;
    int Begin(Axis a) const { return a == Axis::X ? x : y; }
    int End(Axis a) const { return a == Axis::X ? x + w : y + h; }
    void MoveTo(Axis a, int begin) { (a == Axis::X ? x : y) = begin; }
};

int Begin(const TwipsRect& r, Axis a) { return a == Axis::X ? r.left : r.top; }
int End(const TwipsRect& r, Axis a) { return a == Axis::X ? r.left + r.width : r.top + r.height; }
double ScaleAlong(LayoutScale s, Axis a) { return a == Axis::X ? s.x : s.y; }
Axis Across(Axis a) { return a == Axis::X ? Axis::Y : Axis::X; }

// Two controls that the drawing separates along `axis`, `first` before
// `second`, and the pixels it keeps between them (none where it lets them
// touch or overlap).
struct Order {
    std::size_t first, second;
    Axis axis;
    int gap;
};

std::vector<Order> OrdersOf(std::span<const DrawnItem> items, LayoutScale scale) {
    std::vector<Order> orders;
    for (std::size_t i = 0; i < items.size(); ++i) {
        for (std::size_t j = i + 1; j < items.size(); ++j) {
            const TwipsRect& a = items[i].drawn;
            const TwipsRect& b = items[j].drawn;
            // The axis on which they stand furthest apart (or overlap least).
            const auto apart = [&](Axis axis) {
                return std::max(Begin(b, axis) - End(a, axis), Begin(a, axis) - End(b, axis));
            };
            const Axis axis = apart(Axis::X) >= apart(Axis::Y) ? Axis::X : Axis::Y;
            const bool iFirst = Begin(a, axis) + End(a, axis) <= Begin(b, axis) + End(b, axis);
            const TwipsRect& first = iFirst ? a : b;
            const TwipsRect& second = iFirst ? b : a;
            const double s = ScaleAlong(scale, axis);
            const int gap =
                TwipsToPixels(Begin(second, axis), s) - TwipsToPixels(End(first, axis), s);
            orders.push_back({iFirst ? i : j, iFirst ? j : i, axis, std::max(0, gap)});
        }
    }
    return orders;
}

bool RaiseTo(int& value, int atLeast) {
    if (value >= atLeast) return false;
    value = atLeast;
    return true;
}

constexpr int kTallText = 1 << 20;

QSize LabelRoom(const QLabel& label, int width) {
    const QMargins margins = label.contentsMargins() + QMargins(label.margin(), label.margin(),
                                                                label.margin(), label.margin());
    const int inner = width - margins.left() - margins.right();
    const QRect text = label.fontMetrics().boundingRect(
        QRect(0, 0, inner, kTallText),
        int(label.alignment()) | (label.wordWrap() ? Qt::TextWordWrap : 0), label.text());
    return QSize(std::max(inner, text.width()) + margins.left() + margins.right(),
                 text.height() + margins.top() + margins.bottom());
}

// As QLineEdit draws: its text, one pixel and the cursor after it, inside
// a margin of 2 pixels either side, the text margins and the frame.
QSize LineEditRoom(const QLineEdit& box) {
    const QFontMetrics metrics = box.fontMetrics();
    const QMargins margins = box.textMargins();
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.rect = QRect();
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.state |= QStyle::State_Sunken;
    const int cursor = box.style()->pixelMetric(QStyle::PM_TextCursorWidth, &option, &box);
    const QSize text(metrics.horizontalAdvance(box.text()) + 1 + cursor + 2 * 2 + margins.left() +
                         margins.right(),
                     metrics.height() + 2 * 1 + margins.top() + margins.bottom());
    return box.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, text, &box)
        .expandedTo(QSize(0, box.minimumSizeHint().height()));
}

// The caption inside the button's frame and margin. The style's own size
// hint would add a minimum width that the caption does not need.
QSize PushButtonRoom(const QPushButton& button) {
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    if (button.autoDefault()) option.features |= QStyleOptionButton::AutoDefaultButton;
    const QStyle& style = *button.style();
    int frame = 2 * style.pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button) +
                style.pixelMetric(QStyle::PM_ButtonMargin, &option, &button);
    if (button.autoDefault())
        frame += 2 * style.pixelMetric(QStyle::PM_ButtonDefaultIndicator, &option, &button);
    return button.fontMetrics().size(Qt::TextShowMnemonic, button.text()) + QSize(frame, frame);
}

}  // namespace

double WidthRatio(const QFontMetrics& metrics, const QString& text) {
    return metrics.horizontalAdvance(text) / DrawnAdvance(text);
}

LayoutScale DrawnScale(const QFont& font) {
    const QFontMetrics metrics(font);
    // The key alone does not hold the resolution; the line height does
    // change with it.
    const QString key = font.key() + u'|' + QString::number(metrics.height());
    static QHash<QString, LayoutScale> measured;
    if (const auto known = measured.constFind(key); known != measured.cend()) return *known;
    LayoutScale scale;
    for (const QString& text : ProbeTexts()) {
        scale.x = std::max(scale.x, WidthRatio(metrics, text));
        // Laid out as a label would, so that a Chinese fallback font's
        // taller lines count.
        const int height = metrics.boundingRect(QRect(), Qt::AlignLeft, text).height();
        scale.y = std::max(scale.y, height / kLinePixels);
    }
    measured.insert(key, scale);
    return scale;
}

Placement PlaceItems(std::span<const DrawnItem> items, QSize clientTwips, LayoutScale scale,
                     const RoomFunction& room) {
    const std::size_t n = items.size();
    std::vector<Box> boxes;
    for (const DrawnItem& item : items) {
        const TwipsRect& d = item.drawn;
        const int x = TwipsToPixels(d.left, scale.x);
        const int y = TwipsToPixels(d.top, scale.y);
        const int w = item.widthScale ? TwipsToPixels(d.width, *item.widthScale)
                                      : TwipsToPixels(d.left + d.width, scale.x) - x;
        boxes.push_back({x, y, w, TwipsToPixels(d.top + d.height, scale.y) - y});
    }
    const std::vector<Order> orders = OrdersOf(items, scale);
    const auto sameSize = [&](std::size_t i, std::size_t j) {
        return items[i].kind == items[j].kind && items[i].drawn.width == items[j].drawn.width &&
               items[i].drawn.height == items[j].drawn.height;
    };

    // Every step only widens or moves right and down, and the orders follow
    // the drawing from left to right and top to bottom, so this settles.
    bool changed = true;
    for (int round = 0; changed && round < 1000; ++round) {
        changed = false;
        for (std::size_t i = 0; i < n; ++i) {
            const QSize needed = room(i, boxes[i].w);
            changed |= RaiseTo(boxes[i].w, needed.width());
            changed |= RaiseTo(boxes[i].h, needed.height());
        }
        for (std::size_t i = 0; i < n; ++i) {
            for (std::size_t j = 0; j < n; ++j) {
                if (sameSize(i, j)) {
                    changed |= RaiseTo(boxes[i].w, boxes[j].w);
                    changed |= RaiseTo(boxes[i].h, boxes[j].h);
                }
                if (items[i].drawn.left == items[j].drawn.left)
                    changed |= RaiseTo(boxes[i].x, boxes[j].x);
                if (items[i].drawn.top == items[j].drawn.top)
                    changed |= RaiseTo(boxes[i].y, boxes[j].y);
            }
        }
        for (const Order& order : orders) {
            const Box& first = boxes[order.first];
            Box& second = boxes[order.second];
            const Axis across = Across(order.axis);
            const bool sideBySide = first.Begin(across) < second.End(across) &&
                                    second.Begin(across) < first.End(across);
            const int atLeast = first.End(order.axis) + order.gap;
            if (sideBySide && second.Begin(order.axis) < atLeast) {
                second.MoveTo(order.axis, atLeast);
                changed = true;
            }
        }
    }

    const QSize client(TwipsToPixels(clientTwips.width(), scale.x),
                       TwipsToPixels(clientTwips.height(), scale.y));
    Placement placed;
    placed.client = client;
    for (std::size_t i = 0; i < n; ++i) {
        const Box& box = boxes[i];
        const TwipsRect& d = items[i].drawn;
        const int rightMargin = client.width() - TwipsToPixels(d.left + d.width, scale.x);
        const int bottomMargin = client.height() - TwipsToPixels(d.top + d.height, scale.y);
        placed.client = placed.client.expandedTo(QSize(box.x + box.w + std::max(0, rightMargin),
                                                       box.y + box.h + std::max(0, bottomMargin)));
        placed.rects.emplace_back(box.x, box.y, box.w, box.h);
    }
    return placed;
}

QSize RoomForText(const QWidget& control, int width) {
    if (const auto* label = qobject_cast<const QLabel*>(&control)) return LabelRoom(*label, width);
    if (const auto* box = qobject_cast<const QLineEdit*>(&control)) return LineEditRoom(*box);
    if (const auto* button = qobject_cast<const QPushButton*>(&control))
        return PushButtonRoom(*button);
    if (const auto* check = qobject_cast<const QCheckBox*>(&control)) return check->sizeHint();
    return control.minimumSize();
}

DrawnLayout::DrawnLayout(QWidget* parent, QSize clientTwips)
    : QLayout(parent), m_clientTwips(clientTwips) {
    setContentsMargins(0, 0, 0, 0);
}

DrawnLayout::~DrawnLayout() {
    while (QLayoutItem* item = takeAt(0)) delete item;
}

void DrawnLayout::Add(QWidget* control, TwipsRect drawn, Qt::Orientations grows) {
    addChildWidget(control);
    m_entries.append({new QWidgetItem(control), drawn, grows});
    invalidate();
}

void DrawnLayout::addItem(QLayoutItem* item) {
    m_entries.append({item, {0, 0, 0, 0}, {}});
    invalidate();
}

int DrawnLayout::count() const { return int(m_entries.size()); }

QLayoutItem* DrawnLayout::itemAt(int index) const {
    return index >= 0 && index < m_entries.size() ? m_entries[index].item : nullptr;
}

QLayoutItem* DrawnLayout::takeAt(int index) {
    if (index < 0 || index >= m_entries.size()) return nullptr;
    QLayoutItem* item = m_entries.takeAt(index).item;
    invalidate();
    return item;
}

QSize DrawnLayout::sizeHint() const { return Placed().client; }

QSize DrawnLayout::minimumSize() const { return Placed().client; }

Qt::Orientations DrawnLayout::expandingDirections() const {
    Qt::Orientations grows;
    for (const Entry& entry : m_entries) grows |= entry.grows;
    return grows;
}

void DrawnLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    const Placement& placed = Placed();
    const int gainedWidth = std::max(0, rect.width() - placed.client.width());
    const int gainedHeight = std::max(0, rect.height() - placed.client.height());
    for (qsizetype i = 0; i < m_entries.size(); ++i) {
        QRect place = placed.rects[std::size_t(i)].translated(rect.topLeft());
        if (m_entries[i].grows & Qt::Horizontal) place.setWidth(place.width() + gainedWidth);
        if (m_entries[i].grows & Qt::Vertical) place.setHeight(place.height() + gainedHeight);
        // Set directly: QWidgetItem would cap a box or button at its size
        // hint, which the placement may exceed.
        if (QWidget* control = m_entries[i].item->widget()) control->setGeometry(place);
    }
}

void DrawnLayout::invalidate() {
    m_checked = false;
    QLayout::invalidate();
}

// Everything that the placement reads: the owner's font and, for each
// control, what DrawnItem and RoomForText take from it.
std::vector<DrawnLayout::ControlInputs> DrawnLayout::PlacementInputs() const {
    std::vector<ControlInputs> inputs;
    inputs.reserve(std::size_t(m_entries.size()) + 1);
    if (const QWidget* owner = parentWidget()) {
        ControlInputs& in = inputs.emplace_back();
        in.font = owner->font();
        in.lineHeight = owner->fontMetrics().height();
    }
    for (const Entry& entry : m_entries) {
        ControlInputs& in = inputs.emplace_back();
        const QWidget* control = entry.item->widget();
        if (!control) continue;
        in.kind = control->metaObject();
        in.font = control->font();
        in.style = control->style();
        in.minimum = control->minimumSize();
        in.margins = control->contentsMargins();
        if (const auto* label = qobject_cast<const QLabel*>(control)) {
            in.text = label->text();
            in.flags = {label->margin(), int(label->alignment()), label->wordWrap()};
        } else if (const auto* box = qobject_cast<const QLineEdit*>(control)) {
            in.text = box->text();
            in.textMargins = box->textMargins();
            in.flags = {box->hasFrame(), 0, 0};
        } else if (const auto* button = qobject_cast<const QAbstractButton*>(control)) {
            const auto* push = qobject_cast<const QPushButton*>(control);
            in.text = button->text();
            in.flags = {push && push->autoDefault(), 0, 0};
        }
    }
    return inputs;
}

const Placement& DrawnLayout::Placed() const {
    if (m_checked) return *m_placed;
    std::vector<ControlInputs> inputs = PlacementInputs();
    if (!m_placed || inputs != m_placedFrom) {
        std::vector<DrawnItem> items;
        std::vector<const QMetaObject*> kinds;
        for (const Entry& entry : m_entries) {
            const QWidget* control = entry.item->widget();
            const QMetaObject* kind = control ? control->metaObject() : nullptr;
            auto known = std::find(kinds.begin(), kinds.end(), kind);
            if (known == kinds.end()) known = kinds.insert(kinds.end(), kind);
            std::optional<double> widthScale;
            if (const auto* label = qobject_cast<const QLabel*>(control))
                widthScale = std::max(1.0, WidthRatio(label->fontMetrics(), label->text()));
            items.push_back({entry.drawn, int(known - kinds.begin()), widthScale});
        }
        const QWidget* owner = parentWidget();
        const LayoutScale scale = owner ? DrawnScale(owner->font()) : LayoutScale{};
        m_placed = PlaceItems(items, m_clientTwips, scale, [this](std::size_t i, int width) {
            const QWidget* control = m_entries[qsizetype(i)].item->widget();
            return control ? RoomForText(*control, width) : QSize();
        });
        m_placedFrom = std::move(inputs);
    }
    m_checked = true;
    return *m_placed;
}

}  // namespace tavrel::ui
