/*
 * Checks the report card's figures, starting from marked runs. A helper turns a compact plan into
 * answer-sheet marks through the answer key and marks the run. The tests then compare both the
 * texts computeReport gives and what ReportCardWindow's boxes show after load. Each percentage row
 * is its tally over the row's highest score times 100. The level is ten times the weighted sum of
 * the tallies. The default locale is set to C first, because the decimal separator follows it.
 */
#include "VirtualTime.h"
#include "exam/ExamCatalogue.h"
#include "exam/AnswerKey.h"
#include "exam/ExamRun.h"
#include "exam/ReportCard.h"
#include "report/ReportCardWindow.h"

#include <QLineEdit>
#include <QLocale>
#include <QTest>

namespace {

// "window:correct:wrong": the first `correct` questions of the window carry their key
// alone, the next `wrong` questions one wrong choice.
using SheetPlan = QStringList;

// A run sat as the plan says, then marked.
ExamRun markedRun(const SheetPlan &plan)
{
    ExamRun run;
    for (const QString &entry : plan) {
        // Each entry must hold three fields: the window name, then the counts of right and wrong
        // questions.
        const QStringList parts = entry.split(':');
        const Subject *subject = ExamCatalogue::instance().subject(parts[0]);
        const int correct = parts[1].toInt(), wrong = parts[2].toInt();
        for (int i = 0; i < correct + wrong; ++i) {
            // Questions count from the subject's first question, so i is the offset within the
            // window.
            const int key = AnswerKey::keyOf(subject->firstQuestion + i);
            // key % 4 + 1 steps to the next choice round the four and never gives the key itself:
            // key 4 gives 1, key 2 gives 3.
            const int choice = i < correct ? key : key % 4 + 1;
            // Boxes are numbered four per question from 1, so choice 3 of the window's second
            // question (i = 1) is box 7.
            run.setMark(*subject, 4 * i + choice, true);
        }
    }
    // Marking happens once, after every box is set; tallies and reviews are read after it.
    run.mark();
    return run;
}

SheetPlan everyWindow(const QString &correctWrong)
{
    SheetPlan plan;
    for (const Subject &s : ExamCatalogue::instance().subjects()) {
        const QString all = QString::number(s.questionCount);
        // Every question of every window is all right ("N:0") or all wrong ("0:N"); any argument
        // but "correct" gives the wrong plan.
        plan << s.name() + ':' + (correctWrong == "correct" ? all + ":0" : "0:" + all);
    }
    return plan;
}

} // namespace

class TestReportCard : public QObject
{
    Q_OBJECT

private slots:
    // percentageText follows the default locale, as decimalSeparatorIsTheUsers shows, so the C
    // locale keeps '.' in every expected text.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Text1..Text8 keep four characters of each figure; Text9 shows the whole level.
    void figuresAndWhatTheBoxesShow_data()
    {
        QTest::addColumn<SheetPlan>("plan");
        QTest::addColumn<int>("row"); // 1..8 the percentages, 9 the level
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("shown");

        QTest::newRow("blank, row 1") << SheetPlan{} << 1 << "0" << "0";
        QTest::newRow("blank, row 8") << SheetPlan{} << 8 << "0" << "0";
        QTest::newRow("blank, level") << SheetPlan{} << 9 << "0" << "0";
        QTest::newRow("all correct, row 1") << everyWindow("correct") << 1 << "100" << "100";
        QTest::newRow("all correct, row 8") << everyWindow("correct") << 8 << "100" << "100";
        // 13350 = 10 * (90 + 90 + 90 + 3*45 + 30 + 2*45 + 3*45 + 5*135): each row at its highest,
        // times its weight.
        QTest::newRow("all correct, level") << everyWindow("correct") << 9 << "13350" << "13350";
        // All wrong gives a tally of -N against a highest of 3N, so every row is -33.33..., cut to
        // the four characters "-33.".
        QTest::newRow("all wrong, row 5") << everyWindow("wrong") << 5 << "-33.3333333333333" << "-33.";
        QTest::newRow("all wrong, row 8") << everyWindow("wrong") << 8 << "-33.3333333333333" << "-33.";
        // 10 * (-30 - 30 - 30 - 3*15 - 10 - 2*15 - 3*15 - 5*45) = -4450, a third of 13350 with the
        // sign turned.
        QTest::newRow("all wrong, level") << everyWindow("wrong") << 9 << "-4450" << "-4450";
        QTest::newRow("ad 3") << SheetPlan{"Form2:1:0"} << 1 << "3.33333333333333" << "3.33";
        // One right and two wrong give 3 - 2 = 1 point of Form2's 90, which is 1.111...%.
        QTest::newRow("ad 1") << SheetPlan{"Form2:1:2"} << 1 << "1.11111111111111" << "1.11";
        // The box cuts, it does not round.
        QTest::newRow("ad 50") << SheetPlan{"Form2:17:1"} << 1 << "55.5555555555556" << "55.5";
        QTest::newRow("ma 6") << SheetPlan{"maaref:2:0"} << 2 << "6.66666666666667" << "6.66";
        // Three wrong give -3 of 90; the minus sign takes one of the four characters, leaving
        // "-3.3".
        QTest::newRow("za -3") << SheetPlan{"zaban:0:3"} << 3 << "-3.33333333333333" << "-3.3";
        QTest::newRow("ri 1") << SheetPlan{"riazi:1:2"} << 4 << "2.22222222222222" << "2.22";
        QTest::newRow("zt 1") << SheetPlan{"zabant:1:2"} << 5 << "3.33333333333333" << "3.33";
        QTest::newRow("md 3") << SheetPlan{"madar:1:0"} << 6 << "6.66666666666667" << "6.66";
        QTest::newRow("pr -1") << SheetPlan{"program:0:1"} << 7 << "-2.22222222222222" << "-2.2";
        // The leading zero stays.
        QTest::newRow("sum 1") << SheetPlan{"sakhteman:1:2"} << 8 << "0.740740740740741" << "0.74";
        // Step by step in double: not the exactly rounded 48.1481481481481.
        QTest::newRow("sum 65") << SheetPlan{"sys:15:0", "zakhire:7:1"} << 8 << "48.1481481481482"
                                << "48.1";
        // Thirty right on Form2 are 90 points at weight 1: 10 * 90 = 900.
        QTest::newRow("ad 90, level") << SheetPlan{"Form2:30:0"} << 9 << "900" << "900";
        // Three windows of 15 right each fill row 8's 135 points at weight 5: 10 * 5 * 135 = 6750.
        QTest::newRow("sum 135, level") << SheetPlan{"sys:15:0", "zakhire:15:0", "sakhteman:15:0"} << 9
                                        << "6750" << "6750";
        // Weights 3, 1, 2, 3 and five times sum: 10 * (3*3 + 3 + 2*3 + 3*3 + 5*3).
        QTest::newRow("weights, level")
            << SheetPlan{"riazi:1:0", "zabant:1:0", "madar:1:0", "program:1:0", "sys:1:0"} << 9
            << "420" << "420";
    }
    void figuresAndWhatTheBoxesShow()
    {
        QFETCH(SheetPlan, plan);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(QString, shown);

        // The window and computeReport start from the same marked run, so a wrong figure and a
        // wrong display fail on different checks.
        const ExamRun run = markedRun(plan);
        VirtualTimeSource time;
        ReportCardWindow window(run, time);
        window.load();
        const ReportCard card = computeReport(run.tallies());
        // texts holds rows 1..8 at indices 0..7 and the level at index 8.
        QCOMPARE(card.texts[static_cast<std::size_t>(row - 1)], text);
        auto *box = window.findChild<QLineEdit *>(QStringLiteral("Text%1").arg(row));
        QVERIFY(box);
        QCOMPARE(box->text(), shown);
    }

    // Each row reads its tally, question count and weight from the catalogue's report rows.
    void rowsAsTheCatalogueGivesThem_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("highest");
        QTest::addColumn<int>("weight");
        QTest::addColumn<QString>("onePoint");
        const auto row = [](int r, int highest, int weight, const char *onePoint) {
            QTest::addRow("row %d", r) << r << highest << weight << QString(onePoint);
        };
        // One point of row 1's 90 is 100/90 = 1.111...%; row 8's 135 gives 0.7407...%.
        row(1, 90, 1, "1.11111111111111");
        row(2, 90, 1, "1.11111111111111");
        row(3, 90, 1, "1.11111111111111");
        row(4, 45, 3, "2.22222222222222");
        row(5, 30, 1, "3.33333333333333");
        row(6, 45, 2, "2.22222222222222");
        row(7, 45, 3, "2.22222222222222");
        row(8, 135, 5, "0.740740740740741");
    }
    void rowsAsTheCatalogueGivesThem()
    {
        QFETCH(int, row);
        QFETCH(int, highest);
        QFETCH(int, weight);
        QFETCH(QString, onePoint);
        // Sets only the tally that the catalogue row reads, so exactly one row text and the level
        // can move.
        const auto cardWith = [row](int tally) {
            Tallies t;
            t[*ExamCatalogue::instance().reportRows()[static_cast<std::size_t>(row - 1)].reads] =
                static_cast<float>(tally);
            return computeReport(t);
        };
        const std::size_t r = static_cast<std::size_t>(row - 1);
        const ReportCard one = cardWith(1);
        QCOMPARE(one.texts[r], onePoint);
        // One point at weight w raises the level by 10 * w.
        QCOMPARE(one.level, 10 * weight);
        for (std::size_t other = 0; other < 8; ++other)
            if (other != r)
                QCOMPARE(one.texts[other], QString("0"));
        QCOMPARE(cardWith(highest).texts[r], QString("100"));
        // -highest / 3 divides exactly, since every highest here is a multiple of three: row 5
        // uses -10 of 30.
        QCOMPARE(cardWith(-highest / 3).texts[r], QString("-33.3333333333333"));
    }

    // Marking freezes the run: a later mark, a second marking or a second load changes nothing.
    void markingRunsOnce()
    {
        ExamRun run = markedRun({"Form2:1:0"});
        const Subject &form2 = *ExamCatalogue::instance().subject("Form2");
        // A choice other than the key of Form2's first question; its box number equals the choice
        // because the offset is 0.
        const int wrong = AnswerKey::keyOf(form2.firstQuestion) % 4 + 1;
        // The run is already marked, so setMark refuses the change and returns false.
        QVERIFY(!run.setMark(form2, wrong, true));
        run.mark();
        VirtualTimeSource time;
        ReportCardWindow window(run, time);
        window.load();
        window.load();
        // One right answer scores 3; counting it again on the second mark() or load() would show
        // more.
        QCOMPARE(run.tallies()[Tally::ad], 3.0f);
        QCOMPARE(run.review(form2)->right, 1);
        QCOMPARE(window.findChild<QLineEdit *>("Text1")->text(), QStringLiteral("3.33"));
    }

    void decimalSeparatorIsTheUsers()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // Gives fifteen significant digits, with the German comma as separator.
        const QString german = percentageText(0.740740740740741);
        const QString whole = percentageText(100);
        // The C locale is restored before any QCOMPARE, because a failing comparison returns from
        // the test and would leave German as the default for the tests after it.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(german, QStringLiteral("0,740740740740741"));
        QCOMPARE(whole, QStringLiteral("100"));
        // Fifteen significant digits drop the double's trailing 6.
        QCOMPARE(percentageText(-33.333333333333336), QStringLiteral("-33.3333333333333"));
    }
};

QTEST_MAIN(TestReportCard)
#include "tst_reportcard.moc"
