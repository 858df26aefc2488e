/*
 * Implements callOnce on top of the TimeSource timer seam.
 */
#include "platform/Time.h"

// Anchors the timer interface for moc.

void callOnce(TimeSource &time, int ms, QObject *context, const QString &name, std::function<void()> then)
{
    IntervalTimer *timer = time.createTimer(ms, context, name);
    // The first timeout stops the timer and frees it, then runs `then`; context owns both the
    // timer and the connection, so deleting context first means nothing runs.
    QObject::connect(timer, &IntervalTimer::timeout, context, [timer, then = std::move(then)] {
        timer->stop();
        timer->deleteLater();
        then();
    });
    timer->start();
}
