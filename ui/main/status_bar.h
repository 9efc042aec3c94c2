// StatusBar1: three panels side by side along the bottom edge, today's
// date, the time of day and the welcome line.
#pragma once

#include <QStatusBar>
#include <QTimer>

class QLabel;

namespace tavrel::ui {

class ClockStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit ClockStatusBar(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    // Shows the date and time and wakes again at the next full minute, so
    // the panels never lag a minute behind the clock.
    void ShowNow();
    // Each panel as wide as drawn in this font and at least as wide as its
    // text; the bar as high as the tallest needs and never narrower than
    // the panels.
    void FitPanels();

    QLabel* m_date;
    QLabel* m_time;
    QLabel* m_welcome;
    QTimer m_nextMinute;
};

}  // namespace tavrel::ui
