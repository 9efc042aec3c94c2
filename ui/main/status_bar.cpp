#include "status_bar.h"

#include <algorithm>

#include <QDateTime>
#include <QEvent>
#include <QLabel>
#include <QLocale>

#include "captions.h"
#include "window_layout.h"

namespace tavrel::ui {
namespace {

constexpr int kStatusBarTwips = 255;
constexpr int kDateTwips = 1500;
constexpr int kTimeTwips = 1440;
constexpr int kTextTwips = 5000;

// The panels are placed by hand rather than through addWidget, whose
// margins and spacing would widen the bar, and with it the window.
QLabel* AddPanel(QStatusBar& bar, const char* name, const QString& text = {}) {
    auto* panel = new QLabel(text, &bar);
    panel->setObjectName(QString::fromLatin1(name));
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel->setIndent(2);
    panel->setTextFormat(Qt::PlainText);
    return panel;
}

// The text after the indent, inside the frame.
QSize PanelRoom(const QLabel& panel, const QString& text) {
    const QRect line = panel.fontMetrics().boundingRect(QRect(), Qt::AlignLeft, text);
    const int frame = 2 * panel.frameWidth();
    return QSize(line.width() + panel.indent() + frame, line.height() + frame);
}

QString DateText(QDate date) { return QLocale::system().toString(date, QLocale::ShortFormat); }

}  // namespace

ClockStatusBar::ClockStatusBar(QWidget* parent) : QStatusBar(parent) {
    // A grip would cover the end of the welcome line.
    setSizeGripEnabled(false);

    m_date = AddPanel(*this, "Panel1");
    m_time = AddPanel(*this, "Panel2");
    m_welcome = AddPanel(*this, "Panel3",
                         QString::fromUtf8(kWelcome) + u' ' + QString::fromUtf8(kSiteAddress));

    m_nextMinute.setSingleShot(true);
    m_nextMinute.setTimerType(Qt::PreciseTimer);
    connect(&m_nextMinute, &QTimer::timeout, this, &ClockStatusBar::ShowNow);
    ShowNow();
}

void ClockStatusBar::ShowNow() {
    const QDateTime now = QDateTime::currentDateTime();
    m_date->setText(DateText(now.date()));
    m_time->setText(now.time().toString(QStringLiteral(u"hh:mm")));
    FitPanels();

    const int intoMinute = now.time().second() * 1000 + now.time().msec();
    // A few milliseconds past the turn, so the new minute has surely begun.
    m_nextMinute.start(60'000 - intoMinute + 20);
}

void ClockStatusBar::changeEvent(QEvent* event) {
    QStatusBar::changeEvent(event);
    if (event->type() == QEvent::FontChange) FitPanels();
}

void ClockStatusBar::FitPanels() {
    const LayoutScale scale = DrawnScale(font());
    // A two-digit day and month, so that the date panel does not widen
    // when the month turns.
    struct {
        QLabel* panel;
        int twips;
        QString widest;
        QSize room;
    } panels[] = {{m_date, kDateTwips, DateText(QDate(2088, 12, 28)), {}},
                  {m_time, kTimeTwips, QStringLiteral(u"00:00"), {}},
                  {m_welcome, kTextTwips, {}, {}}};
    int height = TwipsToPixels(kStatusBarTwips, scale.y);
    for (auto& p : panels) {
        p.room = PanelRoom(*p.panel, p.panel->text()).expandedTo(PanelRoom(*p.panel, p.widest));
        height = std::max(height, p.room.height());
    }
    int left = 0;
    for (const auto& p : panels) {
        const int width = std::max(TwipsToPixels(p.twips, scale.x), p.room.width());
        p.panel->setGeometry(left, 0, width, height);
        left += width;
    }
    setFixedHeight(height);
    setMinimumWidth(left);
}

}  // namespace tavrel::ui
