// Answers a modal dialog in a test: a timer finds it once it shows.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

namespace tavrel::testing {

// Runs `inspect` on the modal window that `open` shows, then closes that
// window if `inspect` left it open. A window that never shows fails the test
// instead of hanging it.
template <typename Dialog>
void WhenModalShows(const std::function<void(Dialog&)>& inspect) {
    auto* poll = new QTimer(qApp);
    auto deadline = std::make_shared<QDeadlineTimer>(10'000);
    QObject::connect(poll, &QTimer::timeout, poll, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal && !deadline->hasExpired()) return;
        poll->deleteLater();
        poll->stop();
        auto* dialog = qobject_cast<Dialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the expected dialog did not show";
            if (modal) modal->close();
            return;
        }
        inspect(*dialog);
        if (dialog->isVisible()) dialog->reject();
    });
    poll->start(20);
}

}  // namespace tavrel::testing
