#include "exam/AnswerKey.h"
#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"
#include "exam/ReviewPrintout.h"

#include <QTest>

namespace {

const Subject &subject(const char *window) { return *ExamCatalogue::instance().subject(QString::fromLatin1(window)); }

// The box of a question's key, or of the choice after the key.
int keyBox(const Subject &s, int question) { return s.boxOf(question, AnswerKey::keyOf(question)); }
int wrongBox(const Subject &s, int question) { return s.boxOf(question, AnswerKey::keyOf(question) % 4 + 1); }

} // namespace

// A whole run sat, marked and made ready to print on the run alone: no window, no widget.
class TestExamRun : public QObject
{
    Q_OBJECT

private slots:
    void aRunSatMarkedAndPrintedWithoutAWindow()
    {
        qint64 now = 0;
        ExamRun run([&now] { return now; });
        const Subject &maaref = subject("maaref");
        const Subject &riazi = subject("riazi");
        const Subject &sakhteman = subject("sakhteman");

        run.startScreenTime(maaref);
        now = 40'000;
        QVERIFY(run.setMark(maaref, keyBox(maaref, 1), true));     // right
        QVERIFY(run.setMark(maaref, wrongBox(maaref, 2), true));   // wrong
        now = 50'000;
        QVERIFY(run.setMark(maaref, keyBox(maaref, 3), true));     // right and wrong: wrong
        QVERIFY(run.setMark(maaref, wrongBox(maaref, 3), true));
        QVERIFY(run.setMark(maaref, keyBox(maaref, 4), true));     // marked, then cleared: blank
        QVERIFY(run.setMark(maaref, keyBox(maaref, 4), false));
        QVERIFY(run.setMark(maaref, keyBox(maaref, 5), false));    // already clear: no change
        QVERIFY(!run.setMark(maaref, 0, true));                    // no such box
        QVERIFY(!run.setMark(maaref, maaref.choiceBoxes() + 1, true));
        run.startScreenTime(riazi); // showing another subject window ends maaref's time
        now = 65'000;
        QVERIFY(run.setMark(riazi, keyBox(riazi, 91), true));
        run.stopScreenTime(maaref); // not the one on screen: nothing changes
        now = 70'000;
        QVERIFY(run.setMark(sakhteman, keyBox(sakhteman, 176), true));
        run.stopScreenTime(riazi);

        QCOMPARE(run.markChanges().size(), 8);
        const MarkChange &cleared = run.markChanges()[5];
        QCOMPARE(cleared.subject, &maaref);
        QCOMPARE(cleared.box, keyBox(maaref, 4));
        QCOMPARE(cleared.marked, false);
        QCOMPARE(cleared.atMs, 50'000);
        QCOMPARE(run.markChanges().last().atMs, 70'000);
        QCOMPARE(run.timeOnScreen(maaref), 50'000);
        QCOMPARE(run.timeOnScreen(riazi), 20'000);
        QCOMPARE(run.timeOnScreen(sakhteman), 0);

        QVERIFY(!run.isMarked());
        QVERIFY(run.reviews().isEmpty());
        run.mark();
        QVERIFY(run.isMarked());

        // Marked once and frozen: nothing after changes the marks or the figures.
        QVERIFY(!run.setMark(maaref, keyBox(maaref, 6), true));
        QCOMPARE(run.markChanges().size(), 8);
        run.mark();

        const SubjectReview &m = *run.review(maaref);
        QCOMPARE(m.right, 1);
        QCOMPARE(m.wrong, 2);
        QCOMPARE(m.unanswered, 27);
        QCOMPARE(run.tallies()[Tally::ma], float(3 - 1 - 1));
        QCOMPARE(run.tallies()[Tally::ri], 3.0f);
        QCOMPARE(run.tallies()[Tally::sum], 3.0f);
        QCOMPARE(run.card().texts[1], QStringLiteral("1.11111111111111")); // row 2: معارف
        QCOMPARE(run.card().level, 10 * (1 * 1 + 3 * 3 + 5 * 3));

        const ReviewPrintout printout = reviewPrintout(run);
        QCOMPARE(printout.reviews.size(), 10);
        QCOMPARE(printout.card.texts, run.card().texts);
        QCOMPARE(printout.timeOnScreenMs.value(WindowId::maaref), 50'000);
        QCOMPARE(printout.timeOnScreenMs.value(WindowId::riazi), 20'000);
        // Every question's explanation comes with the run, from the built-in booklet tables.
        QCOMPARE(printout.explanations.size(), AnswerKey::lastQuestion);
        for (int q = AnswerKey::firstQuestion; q <= AnswerKey::lastQuestion; ++q)
            QVERIFY2(!printout.explanations.value(q).isEmpty(), qPrintable(QString::number(q)));
    }
};

QTEST_GUILESS_MAIN(TestExamRun)
#include "tst_examrun.moc"
