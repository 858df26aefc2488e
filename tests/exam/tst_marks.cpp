/*
 * Checks exam state held as plain values with no window: a Marks sheet that takes set and clear
 * calls until freeze locks it, the Subject mapping between a box number and its question and
 * choice, and the Countdown display after a given number of ticks. Each slot builds its objects
 * fresh, so nothing carries over between cases.
 */
#include "exam/ExamCatalogue.h"
#include "exam/Marks.h"
#include "exam/Countdown.h"

#include <QTest>

// The exam's state as plain values: a sheet's marks, a box's question and choice, and what
// a clock shows.
class TestMarks : public QObject
{
    Q_OBJECT

private slots:
    void marksHoldWhatIsSetUntilFrozen()
    {
        // Boxes run 1..8, and set returns true for any in-range call before freezing, including
        // clearing box 8 right after marking it.
        Marks marks(8);
        QCOMPARE(marks.boxCount(), 8);
        QVERIFY(marks.set(1, true));
        QVERIFY(marks.set(8, true));
        QVERIFY(marks.set(8, false));
        QVERIFY(marks.isMarked(1) && !marks.isMarked(8));
        // Outside the sheet nothing is marked and nothing can be.
        QVERIFY(!marks.set(0, true) && !marks.set(9, true));
        QVERIFY(!marks.isMarked(0) && !marks.isMarked(9));

        // After freeze every set fails, whatever value it asks for, and the marks read back as
        // they stood: box 1 stays marked and box 2 stays clear.
        marks.freeze();
        QVERIFY(!marks.set(1, false));
        QVERIFY(!marks.set(2, true));
        QVERIFY(marks.isFrozen());
        QVERIFY(marks.isMarked(1) && !marks.isMarked(2));
    }

    void boxesStandForQuestionAndChoice_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("question");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("letter");
        // The rows follow question = the subject's first question + (box − 1) / 4 and choice =
        // (box − 1) % 4 + 1. For Form2 box 61 that gives 31 + 60 / 4 = 46 and choice 60 % 4 + 1 =
        // 1.
        QTest::newRow("Form2 Check1") << "Form2" << 1 << 31 << 1 << QStringLiteral("الف");
        QTest::newRow("Form2 Check61") << "Form2" << 61 << 46 << 1 << QStringLiteral("الف");
        QTest::newRow("Form2 Check120") << "Form2" << 120 << 60 << 4 << QStringLiteral("د");
        QTest::newRow("zabant Check40") << "zabant" << 40 << 115 << 4 << QStringLiteral("د");
        QTest::newRow("riazi Check6") << "riazi" << 6 << 92 << 2 << QStringLiteral("ب");
        QTest::newRow("sakhteman Check59") << "sakhteman" << 59 << 190 << 3 << QStringLiteral("ج");
    }
    void boxesStandForQuestionAndChoice()
    {
        QFETCH(QString, window);
        QFETCH(int, box);
        QFETCH(int, question);
        QFETCH(int, choice);
        QFETCH(QString, letter);
        const Subject &s = *ExamCatalogue::instance().subject(window);
        QCOMPARE(s.questionOfBox(box), question);
        // choiceOfBox is called with no subject, so the choice depends on the box number alone.
        QCOMPARE(Subject::choiceOfBox(box), choice);
        QCOMPARE(s.boxOf(question, choice), box);
        QCOMPARE(Subject::choiceLetter(choice), letter);
        QVERIFY(Subject::choiceLetter(0).isEmpty() && Subject::choiceLetter(5).isEmpty());
    }

    // What the labels show, before the first tick and across the specialized roll-over,
    // which leaves the figures as they were; the 30-minute rule reads the same minutes.
    void displayFollowsTheLabels_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("shown");
        const int general = int(Countdown::Kind::General);
        const int specialized = int(Countdown::Kind::Specialized);
        // Before any tick every kind shows 0:59:0 rather than its own length. The first tick shows
        // the full length less one second, as with the specialized 1:39:59.
        QTest::newRow("general before tick 1") << general << 0 << "0:59:0";
        QTest::newRow("general 1") << general << 1 << "0:59:59";
        QTest::newRow("general 1800") << general << 1800 << "0:30:0";
        QTest::newRow("specialized before tick 1") << specialized << 0 << "0:59:0";
        QTest::newRow("specialized 1") << specialized << 1 << "1:39:59";
        // After 2400 specialized ticks, 6000 − 2400 = 3600 seconds are left, shown as 1:0:0. Tick
        // 2401 then shows 0:59:58, one second behind the 3599 left.
        QTest::newRow("specialized 2400 rolls over") << specialized << 2400 << "1:0:0";
        QTest::newRow("specialized 2401") << specialized << 2401 << "0:59:58";
        QTest::newRow("rest 1") << int(Countdown::Kind::Rest) << 1 << "0:4:59";
    }
    void displayFollowsTheLabels()
    {
        QFETCH(int, kind);
        QFETCH(int, ticks);
        QFETCH(QString, shown);
        Countdown clock(static_cast<Countdown::Kind>(kind));
        for (int k = 0; k < ticks; ++k)
            clock.tick();
        const Countdown::Display &d = clock.display();
        QCOMPARE(d.hours + ":" + d.minutes + ":" + d.seconds, shown);
        // displayedMinutes must equal the middle figure shown, for example 30 after 1800 general
        // ticks.
        QCOMPARE(clock.displayedMinutes(), shown.split(':')[1].toInt());
    }
};

QTEST_GUILESS_MAIN(TestMarks)
#include "tst_marks.moc"
