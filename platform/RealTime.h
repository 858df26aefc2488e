#pragma once

#include "platform/Time.h"

#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>

// Real time on Qt's precise timers. A late event is made up: if the event loop was
// blocked, the missed events follow one by one as soon as it is free, so event k never
// comes before start + k * interval and a section lasts its full wall-clock time.
class RealIntervalTimer : public IntervalTimer
{
    Q_OBJECT
public:
    RealIntervalTimer(int intervalMs, QObject *parent);

    void start() override;
    void stop() override;
    bool isActive() const override { return m_active; }

private:
    void scheduleNext();
    void onWake();

    QTimer m_wake;
    QElapsedTimer m_since;
    qint64 m_delivered = 0;
    bool m_active = false;
};

class RealTimeSource : public TimeSource
{
public:
    IntervalTimer *createTimer(int intervalMs, QObject *parent, const QString &name) override;
    void stopAll() override;
    qint64 now() const override { return m_since.elapsed(); }

private:
    QList<QPointer<IntervalTimer>> m_timers;
    QElapsedTimer m_since = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};
