/*
 * Drives the real clock windows on a VirtualTimeSource that moves only when the test calls
 * advance, so thousands of seconds pass at once. A ClockStrip runs the general or specialized
 * countdown and a RestScreen runs the break. The table test checks the labels, the screen-reader
 * name, the warning label and how many timeUp signals arrived after a given number of seconds. The
 * other slots follow the specialized roll-over second by second, a stopped clock, and callOnce
 * firing on time or not at all once its owner is destroyed.
 */
#include "VirtualTime.h"
#include "flow/ClockStrip.h"
#include "flow/RestScreen.h"
#include "platform/AccessibleText.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Each clock's display, warning and end, tick by tick, on the real clock windows.
class TestClocks : public QObject
{
    Q_OBJECT

private slots:
    void timeline_data()
    {
        QTest::addColumn<QString>("clock");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown"); // hours:minutes:seconds, or minutes:seconds for rest
        QTest::addColumn<bool>("warning");
        QTest::addColumn<int>("timeUps");

        // The general clock runs 3600 seconds. At 3120 ticks (480 left, shown 0:8:0) there is no
        // warning, and 3121 brings it. Figures are never zero-padded, as 0:5:7 at 3293 ticks (307
        // left) shows.
        QTest::newRow("general before tick 1") << "Form3" << 0 << "0:59:0" << false << 0;
        QTest::newRow("general 1") << "Form3" << 1 << "0:59:59" << false << 0;
        QTest::newRow("general 2") << "Form3" << 2 << "0:59:58" << false << 0;
        QTest::newRow("general 2400") << "Form3" << 2400 << "0:20:0" << false << 0;
        QTest::newRow("general 2401") << "Form3" << 2401 << "0:19:59" << false << 0;
        QTest::newRow("general 3120 at 8:0") << "Form3" << 3120 << "0:8:0" << false << 0;
        QTest::newRow("general 3121 warns") << "Form3" << 3121 << "0:7:59" << true << 0;
        QTest::newRow("general 3293 not padded") << "Form3" << 3293 << "0:5:7" << true << 0;
        QTest::newRow("general 3600 ends") << "Form3" << 3600 << "0:0:0" << true << 1;

        // The specialized clock runs 6000 seconds. Past the roll-over the figures lag one second,
        // so 5998 ticks shows 0:0:1 and brings the one timeUp. At 1921 the minutes read 7 but
        // there is no warning while the hour figure is 1.
        QTest::newRow("specialized before tick 1") << "timer" << 0 << "0:59:0" << false << 0;
        QTest::newRow("specialized 1") << "timer" << 1 << "1:39:59" << false << 0;
        QTest::newRow("specialized 2") << "timer" << 2 << "1:39:58" << false << 0;
        QTest::newRow("specialized 1:7:59 no warning") << "timer" << 1921 << "1:7:59" << false << 0;
        QTest::newRow("specialized 2400 rolls over") << "timer" << 2400 << "1:0:0" << false << 0;
        QTest::newRow("specialized 2401") << "timer" << 2401 << "0:59:58" << false << 0;
        QTest::newRow("specialized 3120") << "timer" << 3120 << "0:47:59" << false << 0;
        QTest::newRow("specialized 5519 at 8:0") << "timer" << 5519 << "0:8:0" << false << 0;
        QTest::newRow("specialized 5520 warns") << "timer" << 5520 << "0:7:59" << true << 0;
        QTest::newRow("specialized 5998 ends") << "timer" << 5998 << "0:0:1" << true << 1;

        // The rest clock runs 300 seconds shown as minutes:seconds, with no warning checked, and
        // timeUp arrives at 0:0.
        QTest::newRow("rest before tick 1") << "recover" << 0 << "59:0" << false << 0;
        QTest::newRow("rest 1") << "recover" << 1 << "4:59" << false << 0;
        QTest::newRow("rest 2") << "recover" << 2 << "4:58" << false << 0;
        QTest::newRow("rest 300 ends") << "recover" << 300 << "0:0" << false << 1;
    }

    void timeline()
    {
        QFETCH(QString, clock);
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        QFETCH(bool, warning);
        QFETCH(int, timeUps);

        VirtualTimeSource time;
        std::unique_ptr<QWidget> window;
        std::unique_ptr<QSignalSpy> spy;
        if (clock == "recover") {
            auto rest = std::make_unique<RestScreen>(time);
            spy = std::make_unique<QSignalSpy>(rest.get(), &RestScreen::timeUp);
            window = std::move(rest);
        } else {
            // A strip also takes its window id and Countdown kind, both chosen here from the clock
            // name.
            auto strip = std::make_unique<ClockStrip>(
                clock == "Form3" ? WindowId::Form3 : WindowId::timer, clock == "Form3" ? Countdown::Kind::General : Countdown::Kind::Specialized, time);
            spy = std::make_unique<QSignalSpy>(strip.get(), &ClockStrip::timeUp);
            window = std::move(strip);
        }
        window->show();
        // Each 1000 ms of virtual time is one tick, so every row's clock ticks exactly its ticks
        // count.
        time.advance(qint64(ticks) * 1000);

        auto caption = [&](const char *name) { return window->findChild<QLabel *>(name)->text(); };
        // Label22, Label26 and Label28 hold hours, minutes and seconds. Only the last two are read
        // for the rest screen.
        const QString display = clock == "recover"
                                    ? caption("Label26") + ":" + caption("Label28")
                                    : caption("Label22") + ":" + caption("Label26") + ":" + caption("Label28");
        QCOMPARE(display, shown);
        // A screen reader hears exactly the figures shown, before the first tick too.
        const QStringList figures = shown.split(':');
        const QString spoken = clock == "recover"
                                   ? AccessibleText::timeLeft(0, figures[0].toInt(), figures[1].toInt())
                                   : AccessibleText::timeLeft(figures[0].toInt(), figures[1].toInt(),
                                                              figures[2].toInt());
        // On a strip the whole window carries the spoken time, while on the rest screen the
        // minutes label does.
        const QWidget *named = clock == "recover" ? window->findChild<QLabel *>("Label26") : window.get();
        QCOMPARE(named->accessibleName(), spoken);
        if (clock != "recover")
            QCOMPARE(window->findChild<QLabel *>("hoshdar")->isVisible(), warning);
        // timeUp must come once at the end and never earlier, so every earlier row expects zero.
        QCOMPARE(spy->count(), timeUps);
    }

    // The specialized display never shows 0:59:59 and the warning never goes away once shown.
    void specializedDisplayAcrossTheRollOver()
    {
        VirtualTimeSource time;
        ClockStrip strip(WindowId::timer, Countdown::Kind::Specialized, time);
        strip.show();
        QStringList seen;
        bool warned = false;
        // Over all 5998 seconds, neither 0:59:59 nor 0:0:0 may ever appear, and the warning, once
        // visible, must stay visible.
        for (int k = 1; k <= 5998; ++k) {
            time.advance(1000);
            const QString shown = strip.findChild<QLabel *>("Label22")->text() + ":"
                                  + strip.findChild<QLabel *>("Label26")->text() + ":"
                                  + strip.findChild<QLabel *>("Label28")->text();
            QVERIFY2(shown != "0:59:59" && shown != "0:0:0", qPrintable(shown));
            const bool warning = strip.findChild<QLabel *>("hoshdar")->isVisible();
            QVERIFY(!warned || warning);
            warned = warning;
        }
        QVERIFY(warned);
    }

    void stoppedClockNeverTicksAgain()
    {
        VirtualTimeSource time;
        ClockStrip strip(WindowId::Form3, Countdown::Kind::General, time);
        // 1488 seconds gone from 3600 leave 2112, shown as 35:12.
        time.advance(1000 * (24 * 60 + 48)); // shows 35:12
        strip.stopClock();
        // A further hour passes after stopClock, yet the figures must stay at 35:12.
        time.advance(1000 * 3600);
        QVERIFY(!strip.isRunning());
        QCOMPARE(strip.findChild<QLabel *>("Label26")->text(), QString("35"));
        QCOMPARE(strip.findChild<QLabel *>("Label28")->text(), QString("12"));
    }

    // A call put off on the clock comes once, at its time, and not at all once its owner is gone.
    void callOnceComesOnceAndNotAfterItsOwner()
    {
        VirtualTimeSource time;
        QObject owner;
        auto gone = std::make_unique<QObject>();
        QList<qint64> calls, late;
        // Both calls are due 300 ms on. The second owner is destroyed before time moves, so its
        // call must never run.
        callOnce(time, 300, &owner, "once", [&] { calls << time.now(); });
        callOnce(time, 300, gone.get(), "gone", [&] { late << time.now(); });
        gone.reset();
        // Nothing fires at 299 ms. One more millisecond brings the first call with now() at 300,
        // and 3000 ms more bring no repeat.
        time.advance(299);
        QVERIFY(calls.isEmpty());
        time.advance(1);
        QCOMPARE(calls, QList<qint64>{300});
        time.advance(3000);
        QCOMPARE(calls, QList<qint64>{300});
        QVERIFY(late.isEmpty());
    }
};

QTEST_MAIN(TestClocks)
#include "tst_clocks.moc"
