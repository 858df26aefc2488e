#include "ExamFixture.h"
#include "exam/ExamCatalogue.h"
#include "exam/AnswerKey.h"
#include "report/ReportCardWindow.h"
#include "sheets/SubjectWindow.h"

#include <QCheckBox>
#include <QTest>

#include <functional>

namespace {

// A mark is (exam question, choice).
using MarkList = QList<QPoint>;

// For every question of the exam, the choices the candidate marks given its key.
MarkList everyQuestion(const std::function<QList<int>(int key)> &choices)
{
    MarkList marks;
    for (int q = AnswerKey::firstQuestion; q <= AnswerKey::lastQuestion; ++q)
        for (int c : choices(AnswerKey::keyOf(q)))
            marks << QPoint(q, c);
    return marks;
}

int wrongChoice(int key) { return key % 4 + 1; }

// ad, ma, za, ri, zt, md, pr, sy, zaa, sa, sum
QList<double> values(const Tallies &t)
{
    QList<double> all;
    for (const float value : t.values)
        all << double(value);
    return all;
}

QCheckBox *boxOf(ExamFixture &f, QPoint mark)
{
    const Subject *subject = ExamCatalogue::instance().subjectOfQuestion(mark.x());
    SubjectWindow *w = f.sequencer->subjectWindow(*subject);
    w->show();
    const int number = 4 * (mark.x() - subject->firstQuestion) + mark.y();
    return w->findChild<QCheckBox *>(QStringLiteral("Check%1").arg(number));
}

} // namespace

class TestMarking : public QObject
{
    Q_OBJECT

private slots:
    void sheetsBecomeTallies_data()
    {
        QTest::addColumn<MarkList>("marks");
        // ad, ma, za, ri, zt, md, pr, sy, zaa, sa, sum
        QTest::addColumn<QList<double>>("tallies");

        QTest::newRow("all blank") << MarkList{} << QList<double>(11, 0);
        QTest::newRow("all correct")
            << everyQuestion([](int key) { return QList<int>{key}; })
            << QList<double>{90, 90, 90, 45, 30, 45, 45, 45, 45, 45, 135};
        const QList<double> oneLossEach{-30, -30, -30, -15, -10, -15, -15, -15, -15, -15, -45};
        // However many wrong choices, a question costs 1.
        QTest::newRow("all four marked")
            << everyQuestion([](int) { return QList<int>{1, 2, 3, 4}; }) << oneLossEach;
        QTest::newRow("one wrong each")
            << everyQuestion([](int key) { return QList<int>{wrongChoice(key)}; }) << oneLossEach;
        // Question 1's key is 3, question 31's key is 1.
        QTest::newRow("key plus another") << MarkList{{1, 3}, {1, 1}}
                                          << QList<double>{0, -1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("two wrong") << MarkList{{31, 2}, {31, 4}}
                                   << QList<double>{-1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        QTest::newRow("question 1 alone") << MarkList{{1, 3}}
                                          << QList<double>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
        // 146's key is 1, 176's key is 2: sum = sy + sa + zaa.
        QTest::newRow("questions 146 and 176") << MarkList{{146, 1}, {176, 1}}
                                               << QList<double>{0, 0, 0, 0, 0, 0, 0, 3, 0, -1, 2};
        // Each window feeds its own tally, the last question of each included.
        QTest::newRow("last of each window")
            << MarkList{{30, 4}, {60, 4}, {90, 1}, {105, 3}, {115, 4},
                     {130, 2}, {145, 4}, {160, 1}, {175, 1}, {190, 4}}
            << QList<double>{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 9};
    }
    void sheetsBecomeTallies()
    {
        QFETCH(MarkList, marks);
        QFETCH(QList<double>, tallies);

        ExamFixture f;
        for (QPoint mark : marks) {
            QCheckBox *box = boxOf(f, mark);
            QVERIFY(box);
            QTest::mouseClick(box, Qt::LeftButton);
        }
        // Coming to the card marks the sheets as they stand.
        f.sequencer->showReportCard();
        QCOMPARE(values(f.sequencer->run().tallies()), tallies);

        // The pass reads the sheets and never changes a mark.
        int marked = 0;
        for (const Subject &s : ExamCatalogue::instance().subjects())
            for (int k = 1; k <= s.choiceBoxes(); ++k)
                marked += f.sequencer->subjectWindow(s)->sheet().isBoxMarked(k);
        QCOMPARE(marked, marks.size());
        for (QPoint mark : marks)
            QVERIFY(boxOf(f, mark)->isChecked());
    }
};

QTEST_MAIN(TestMarking)
#include "tst_marking.moc"
