#include "platform/RealTime.h"

#include <QElapsedTimer>
#include <QTest>

// The real timer itself, on short intervals: the one test that waits on the wall clock.
class TestRealTime : public QObject
{
    Q_OBJECT

private slots:
    void makesUpMissedTicksAndNeverComesEarly()
    {
        constexpr int interval = 20;
        RealTimeSource source;
        QObject owner;
        IntervalTimer *timer = source.createTimer(interval, &owner, "Timer1");
        QList<qint64> arrivals;
        QElapsedTimer since;
        connect(timer, &IntervalTimer::timeout, this, [&] { arrivals.append(since.elapsed()); });
        since.start();
        timer->start();

        // Block the event loop for ten intervals.
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 10 * interval) {
        }
        QVERIFY(arrivals.isEmpty());

        // The missed ticks are made up: the count catches up with the time passed. A timer
        // that dropped them would stay nine or more behind for good, however loaded the
        // machine; only a lower bound on the time is used, so load cannot fail the test.
        const auto behind = [&] { return since.elapsed() / interval - arrivals.size(); };
        QTRY_VERIFY_WITH_TIMEOUT(behind() <= 2, 10000);
        QVERIFY(arrivals.size() >= 10);
        for (int k = 0; k < arrivals.size(); ++k)
            QVERIFY2(arrivals[k] >= interval * (k + 1),
                     qPrintable(QString("tick %1 at %2 ms").arg(k + 1).arg(arrivals[k])));
    }

    void stopInsideTheHandlerSticks()
    {
        RealTimeSource source;
        QObject owner;
        IntervalTimer *timer = source.createTimer(10, &owner, "Timer1");
        int ticks = 0;
        connect(timer, &IntervalTimer::timeout, this, [&] {
            ++ticks;
            timer->stop();
        });
        timer->start();
        QTRY_COMPARE_WITH_TIMEOUT(ticks, 1, 1000);
        QTest::qWait(50);
        QCOMPARE(ticks, 1);
        QVERIFY(!timer->isActive());
    }

    void stopAllStopsEveryTimer()
    {
        RealTimeSource source;
        QObject owner;
        IntervalTimer *a = source.createTimer(10, &owner, "a");
        IntervalTimer *b = source.createTimer(15, &owner, "b");
        int ticks = 0;
        for (IntervalTimer *t : {a, b}) {
            connect(t, &IntervalTimer::timeout, this, [&] { ++ticks; });
            t->start();
        }
        source.stopAll();
        QTest::qWait(50);
        QCOMPARE(ticks, 0);
    }
};

QTEST_MAIN(TestRealTime)
#include "tst_realtime.moc"
