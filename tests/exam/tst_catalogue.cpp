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
        QCOMPARE(s ? s->window : QString(), window);
    }

    void numberingIsContiguous()
    {
        const ExamCatalogue &c = ExamCatalogue::instance();
        int next = 1;
        int boxes = 0;
        for (const Subject &s : c.subjects()) {
            QCOMPARE(s.firstQuestion, next);
            next += s.questionCount;
            boxes += s.choiceBoxes();
        }
        QCOMPARE(next - 1, 190);
        QCOMPARE(boxes, 760);
        QCOMPARE(c.questionCount(Section::General), 90);
        QCOMPARE(c.questionCount(Section::Specialized), 100);
    }

    void sections()
    {
        const ExamCatalogue &c = ExamCatalogue::instance();
        QCOMPARE(c.sections().size(), std::size_t(2));
        QCOMPARE(c.firstWindow(Section::General), QString("maaref"));
        QCOMPARE(c.firstWindow(Section::Specialized), QString("riazi"));
        QCOMPARE(c.minutesAllowed(Section::General), 60);
        QCOMPARE(c.minutesAllowed(Section::Specialized), 100);
        QCOMPARE(c.restMinutes(), 5);
        QCOMPARE(c.subjects(Section::General).size(), std::size_t(3));
        QCOMPARE(c.subjects(Section::Specialized).back().window, QString("sakhteman"));
        QCOMPARE(c.subject("program")->title, QStringLiteral("برنامه سازي کامپيوتر"));
        QVERIFY(c.subject("karname") == nullptr);
    }

    // No subject feeds sum: row 8 reads it, and the level row's weights follow the rows.
    void reportRows()
    {
        const ExamCatalogue &c = ExamCatalogue::instance();
        QCOMPARE(c.reportRows().size(), std::size_t(9));
        for (const Subject &s : c.subjects())
            QVERIFY(s.tally != "sum");
        const ReportRow &row8 = c.reportRows()[7];
        QCOMPARE(row8.reads, QString("sum"));
        QCOMPARE(row8.label, QStringLiteral("دروس تخصصي نرم افزار "));
        QCOMPARE(row8.highestTally(), 135);
        QCOMPARE(c.reportRows()[8].label, QStringLiteral("تراز نهايي آزمون "));
        int weights = 0;
        for (const ReportRow &r : c.reportRows())
            weights += r.weight;
        QCOMPARE(weights, 1 + 1 + 1 + 3 + 1 + 2 + 3 + 5);
    }
};

QTEST_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
