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
        RealTimeSource source;
        QObject owner;
        IntervalTimer *timer = source.createTimer(20, &owner, "Timer1");
        QList<qint64> arrivals;
        QElapsedTimer since;
        connect(timer, &IntervalTimer::timeout, this, [&] { arrivals.append(since.elapsed()); });
        since.start();
        timer->start();

        // Block the event loop for more than five intervals.
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < 110) {
        }
        QVERIFY(arrivals.isEmpty());

        // The five missed ticks follow as soon as the loop is free, one event each.
        QTRY_VERIFY_WITH_TIMEOUT(arrivals.size() >= 5, 1000);
        // A plain timer would space them a whole interval apart (tick 5 at 190 ms or later).
        QVERIFY2(arrivals[4] - arrivals[0] < 60, qPrintable(QString("%1 .. %2").arg(arrivals[0]).arg(arrivals[4])));
        QTRY_VERIFY_WITH_TIMEOUT(arrivals.size() >= 8, 1000);
        for (int k = 0; k < arrivals.size(); ++k)
            QVERIFY2(arrivals[k] >= 20 * (k + 1), qPrintable(QString("tick %1 at %2 ms").arg(k + 1).arg(arrivals[k])));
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
