/*
 * Checks the exam catalogue singleton against the fixed shape of the exam. The questions, numbered
 * 1 to 190, are split over subjects in two sections, with the numbering matching the answer key.
 * The tests cover which subject owns a question number, each section's first window and time
 * allowed, and the mapping between subject windows and window ids. They also check the report
 * rows, where a sum tally is built from three other tallies rather than fed by any subject.
 */
#include "exam/AnswerKey.h"
#include "exam/ExamCatalogue.h"

#include <QTest>

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void questionOwners_data()
    {
        QTest::addColumn<int>("question");
        QTest::addColumn<QString>("window");
        // Question 90 is the last general question and 91 the first specialized one. Rows 0 and
        // 191 fall outside 1..190 and own no subject.
        QTest::newRow("1") << 1 << "maaref";
        QTest::newRow("31") << 31 << "Form2";
        QTest::newRow("90") << 90 << "zaban";
        QTest::newRow("91") << 91 << "riazi";
        QTest::newRow("115") << 115 << "zabant";
        QTest::newRow("146") << 146 << "sys";
        QTest::newRow("190") << 190 << "sakhteman";
        QTest::newRow("0") << 0 << "";
        QTest::newRow("191") << 191 << "";
    }

    void questionOwners()
    {
        QFETCH(int, question);
        QFETCH(QString, window);
        const Subject *s = ExamCatalogue::instance().subjectOfQuestion(question);
        // A null subject is mapped to an empty name, so the out-of-range rows compare against "".
        QCOMPARE(s ? s->name() : QString(), window);
    }

    void numberingIsContiguous()
    {
        const ExamCatalogue &c = ExamCatalogue::instance();
        // Each subject must start exactly where the previous one ended. For example, with 90
        // general questions the next subject must start at 91. After the loop, next − 1 is the
        // last question number.
        int next = 1;
        int boxes = 0;
        for (const Subject &s : c.subjects()) {
            QCOMPARE(s.firstQuestion, next);
            next += s.questionCount;
            boxes += s.choiceBoxes();
        }
        QCOMPARE(next - 1, 190);
        // The key has one digit for each question, no more.
        QCOMPARE(AnswerKey::lastQuestion, next - 1);
        // The total is four answer boxes for each of the 190 questions.
        QCOMPARE(boxes, 760);
        QCOMPARE(c.questionCount(Section::General), 90);
        QCOMPARE(c.questionCount(Section::Specialized), 100);
    }

    void sections()
    {
        const ExamCatalogue &c = ExamCatalogue::instance();
        QCOMPARE(c.sections().size(), std::size_t(2));
        QCOMPARE(c.firstWindow(Section::General), WindowId::maaref);
        QCOMPARE(c.firstWindow(Section::Specialized), WindowId::riazi);
        QCOMPARE(c.minutesAllowed(Section::General), 60);
        QCOMPARE(c.minutesAllowed(Section::Specialized), 100);
        QCOMPARE(c.restMinutes(), 5);
        QCOMPARE(c.subjects(Section::General).size(), std::size_t(3));
        // The last specialized subject is sakhteman, the owner of question 190 above.
        QCOMPARE(c.subjects(Section::Specialized).back().window, WindowId::sakhteman);
        QCOMPARE(c.subject("program")->title, QStringLiteral("برنامه سازي کامپيوتر"));
        QVERIFY(c.subject("karname") == nullptr);
    }

    // Each subject window of the window list is one subject's, by its typed id, and no
    // other window is.
    void subjectWindows()
    {
        const ExamCatalogue &c = ExamCatalogue::instance();
        // Windows::all also lists windows that are not subjects, and for exactly those subject(id)
        // must be null.
        for (const WindowId id : Windows::all) {
            const Subject *s = c.subject(id);
            QCOMPARE(s != nullptr, Windows::isSubjectWindow(id));
            if (s) {
                QCOMPARE(s->window, id);
                // Looking a subject up by the window's object name must return the same pointer as
                // looking it up by id.
                QCOMPARE(c.subject(Windows::objectName(id)), s);
            }
        }
        QCOMPARE(c.subject(QStringLiteral("karname")), nullptr);
    }

    // No subject feeds sum: row 8 reads it, made of the tallies of the subjects on that row,
    // and the level row's weights follow the rows.
    void reportRows()
    {
        const ExamCatalogue &c = ExamCatalogue::instance();
        // Nine rows, of which eight are percentage rows. The level row is the ninth, and it is the
        // same object as the one stored in reportRows(), not a copy.
        QCOMPARE(c.reportRows().size(), std::size_t(9));
        QCOMPARE(c.percentageRows().size(), std::size_t(8));
        QCOMPARE(&c.levelRow(), &c.reportRows()[8]);
        for (const Subject &s : c.subjects())
            QVERIFY(s.tally != Tally::sum);
        QList<Tally> summed;
        // This walks every Tally by casting 0..tallyCount − 1, so the tallies that add into sum
        // come out in enum order.
        for (std::size_t t = 0; t < tallyCount; ++t)
            if (c.addsToSum(static_cast<Tally>(t)))
                summed << static_cast<Tally>(t);
        QCOMPARE(summed, (QList<Tally>{Tally::sy, Tally::zaa, Tally::sa}));
        // The eighth row sits at index 7.
        const ReportRow &row8 = c.reportRows()[7];
        QVERIFY(row8.reads == Tally::sum);
        QVERIFY(!c.levelRow().reads);
        QCOMPARE(row8.label, QStringLiteral("دروس تخصصي نرم افزار "));
        QCOMPARE(row8.highestTally(), 135);
        QCOMPARE(c.reportRows()[8].label, QStringLiteral("تراز نهايي آزمون "));
        int weights = 0;
        for (const ReportRow &r : c.reportRows())
            weights += r.weight;
        // The sum is spelled out row by row and totals 17.
        QCOMPARE(weights, 1 + 1 + 1 + 3 + 1 + 2 + 3 + 5);
    }
};

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
