// The analysis after the card, on hand-made runs with known marks and known times.
#include "exam/AnswerKey.h"
#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"
#include "exam/ReportCard.h"
#include "exam/RunAnalysis.h"

#include <QLocale>
#include <QSet>
#include <QTest>

namespace {

const Subject &subject(const char *window) { return *ExamCatalogue::instance().subject(QString::fromLatin1(window)); }
const Subject &subjectOf(int question) { return *ExamCatalogue::instance().subjectOfQuestion(question); }

int key(int question) { return AnswerKey::keyOf(question); }
int wrong(int question) { return key(question) % 4 + 1; }
int otherWrong(int question) { return wrong(question) % 4 + 1; }

void set(ExamRun &run, int question, int choice, bool marked = true)
{
    const Subject &s = subjectOf(question);
    QVERIFY(run.setMark(s, s.boxOf(question, choice), marked));
}

// A run on a clock the test moves by hand.
struct Clocked
{
    qint64 now = 0;
    ExamRun run{[this] { return now; }};
};

const TopicResult *find(const RunAnalysis &a, const QString &topic)
{
    for (const TopicResult &t : a.topics)
        if (t.topic == topic)
            return &t;
    return nullptr;
}

constexpr qint64 minute = 60'000;

} // namespace

class TestRunAnalysis : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // A topic's figure: one decimal, none when whole, a true minus in front, no sign on what
    // rounds to nothing, and the user's decimal separator.
    void percentTexts_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 100.0 << "C" << "100";
        QTest::newRow("one decimal") << 200.0 / 3 << "C" << "66.7";
        QTest::newRow("negative") << -100.0 / 6 << "C" << "\u221216.7";
        QTest::newRow("rounds to nothing") << -0.04 << "C" << "0";
        QTest::newRow("decimal comma") << -25.0 / 3 << "de_DE" << "\u22128,3";
    }
    void percentTexts()
    {
        QFETCH(double, value);
        QFETCH(QString, locale);
        QLocale::setDefault(QLocale(locale));
        const QString text = analysisPercentText(value);
        QLocale::setDefault(QLocale::c());
        QTEST(text, "text");
    }

    // One topic of three questions (maaref 1..3) marked in a pattern; the rest of the run
    // blank under other topics. 'r' right, 'w' wrong, 'b' blank, 'd' the key and another
    // (double marks), '4' all four boxes.
    void topicFigures_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<int>("right");
        QTest::addColumn<int>("wrongs");
        QTest::addColumn<int>("blank");
        QTest::addColumn<QString>("percent");
        QTest::newRow("all blank") << "bbb" << 0 << 0 << 3 << "0";
        QTest::newRow("all right") << "rrr" << 3 << 0 << 0 << "100";
        QTest::newRow("one of each") << "rwb" << 1 << 1 << 1 << "22.2";
        QTest::newRow("negative marking") << "wwb" << 0 << 2 << 1 << "\u221222.2";
        QTest::newRow("double marks are wrong") << "dbb" << 0 << 1 << 2 << "\u221211.1";
        QTest::newRow("all four marked") << "444" << 0 << 3 << 0 << "\u221233.3";
        QTest::newRow("right beside double") << "rdd" << 1 << 2 << 0 << "11.1";
    }
    void topicFigures()
    {
        QFETCH(QString, pattern);
        ExamRun run;
        for (int q = 1; q <= 3; ++q) {
            switch (pattern[q - 1].toLatin1()) {
            case 'r': set(run, q, key(q)); break;
            case 'w': set(run, q, wrong(q)); break;
            case 'd': set(run, q, key(q)); set(run, q, wrong(q)); break;
            case '4': for (int c = 1; c <= 4; ++c) set(run, q, c); break;
            default: break;
            }
        }
        run.mark();
        QHash<int, QString> topics;
        for (int q = 1; q <= 190; ++q)
            topics.insert(q, q <= 3 ? QStringLiteral("T") : QStringLiteral("rest %1").arg(subjectOf(q).name()));
        const RunAnalysis a = analyseRun(run, topics);

        const TopicResult *t = find(a, QStringLiteral("T"));
        QVERIFY(t);
        QCOMPARE(t->subject, &subject("maaref"));
        QCOMPARE(t->questions, 3);
        QTEST(t->right, "right");
        QTEST(t->wrong, "wrongs");
        QTEST(t->blank, "blank");
        QTEST(analysisPercentText(t->percentage), "percent");
        QCOMPARE(t->percentage, rawPercentage(3 * t->right - t->wrong, 3));
        // Eleven topics: T, the rest of maaref, and one for each other subject.
        QCOMPARE(a.topics.size(), 11);
        int questions = 0;
        for (const TopicResult &r : a.topics)
            questions += r.questions;
        QCOMPARE(questions, 190);
    }

    // A topic that is its whole subject scores exactly as the card's row does.
    void aWholeSubjectTopicIsItsCardRow()
    {
        ExamRun run;
        for (int q = 31; q <= 60; ++q) {
            if (q % 3 == 0)
                set(run, q, key(q));
            else if (q % 3 == 1)
                set(run, q, wrong(q));
        }
        run.mark();
        QHash<int, QString> topics;
        for (int q = 1; q <= 190; ++q)
            topics.insert(q, subjectOf(q).name());
        const RunAnalysis a = analyseRun(run, topics);
        const TopicResult *form2 = find(a, QStringLiteral("Form2"));
        QVERIFY(form2);
        QCOMPARE(form2->right, 10);
        QCOMPARE(form2->wrong, 10);
        QCOMPARE(form2->percentage, run.card().percentages[0]); // row 1: Form2
        QCOMPARE(analysisPercentText(form2->percentage), QStringLiteral("22.2"));
    }

    // Within a subject weakest first; the three weakest of the run by lowest percentage,
    // ties to the topic with more questions, then the earlier one.
    void weakestTopics()
    {
        ExamRun run;
        // riazi: 91..93 "A" one wrong (-11.1); 94..99 "B" blank (0); 100..105 "C" two wrong (-11.1).
        set(run, 91, wrong(91));
        set(run, 100, wrong(100));
        set(run, 101, wrong(101));
        // madar 116..117 "D" all right (100); 118..130 "E" one wrong (-2.6).
        set(run, 116, key(116));
        set(run, 117, key(117));
        set(run, 118, wrong(118));
        run.mark();
        QHash<int, QString> topics;
        for (int q = 1; q <= 190; ++q)
            topics.insert(q, QStringLiteral("rest"));
        auto tag = [&](int from, int to, const char *name) {
            for (int q = from; q <= to; ++q)
                topics.insert(q, QString::fromLatin1(name));
        };
        tag(91, 93, "A");
        tag(94, 99, "B");
        tag(100, 105, "C");
        tag(116, 117, "D");
        tag(118, 130, "E");
        const RunAnalysis a = analyseRun(run, topics);

        QStringList riazi, madar;
        for (const TopicResult &t : a.topics) {
            if (t.subject->name() == QLatin1String("riazi"))
                riazi << t.topic;
            if (t.subject->name() == QLatin1String("madar"))
                madar << t.topic;
        }
        QCOMPARE(riazi, (QStringList{"C", "A", "B"}));
        QCOMPARE(madar, (QStringList{"E", "D"}));

        QStringList weakest;
        for (const TopicResult &t : a.weakest)
            weakest << t.subject->name() + QLatin1Char('/') + t.topic;
        QCOMPARE(weakest, (QStringList{"riazi/C", "riazi/A", "madar/E"}));
        QCOMPARE(weakestSentence(a.weakest),
                 QStringLiteral("ضعیف‌ترین مباحث شما: «C» در رياضي و آمار با \u221211.1 درصد، "
                                "«A» در رياضي و آمار با \u221211.1 درصد و "
                                "«E» در مدار منطقي با \u22122.6 درصد."));
    }

    // Answered questions minute by minute from the section's start: a question with two
    // boxes counts once, a cleared one no longer counts, the other section's marks never.
    void paceAtKnownTimes()
    {
        Clocked c;
        c.now = 5'000;
        c.run.startSection(Section::General);
        c.now = 5'000 + 30'000;
        set(c.run, 1, 1);                  // minute 1 on
        set(c.run, 1, 2);                  // the same question
        c.now = 5'000 + 2 * minute;        // exactly on minute 2: counted at minute 2
        set(c.run, 2, 1);
        c.now = 5'000 + 4 * minute + 1;
        set(c.run, 3, 1);                  // minute 5 on
        set(c.run, 91, 1);                 // specialized: not this section
        c.now = 5'000 + 6 * minute;
        set(c.run, 2, 1, false);           // cleared: minute 6 on, one fewer
        c.now = 5'000 + 12 * minute + 30'000;
        set(c.run, 4, 1);                  // at the very end
        c.run.endSection(Section::General);
        c.now += minute;
        c.run.endSection(Section::General); // the first end counts
        c.run.mark();
        const RunAnalysis a = analyseRun(c.run, {});

        const SectionPace &g = a.pace[0];
        QVERIFY(g.started);
        QCOMPARE(g.section, Section::General);
        QCOMPARE(g.questions, 90);
        QCOMPARE(g.minutesAllowed, 60);
        QCOMPARE(g.durationMs, 12 * minute + 30'000);
        QCOMPARE(g.answeredByMinute, (QList<int>{0, 1, 2, 2, 2, 3, 2, 2, 2, 2, 2, 2, 2, 3}));
        QCOMPARE(g.fiveMinuteMarks(), (QList<int>{0, 5, 10, 13}));
        QCOMPARE(g.evenPaceAt(30), 45.0);
        QCOMPARE(g.evenPaceAt(60), 90.0);

        // Never started: no points at all.
        const SectionPace &s = a.pace[1];
        QVERIFY(!s.started);
        QVERIFY(s.answeredByMinute.isEmpty());
        QVERIFY(s.fiveMinuteMarks().isEmpty());
    }

    // A section whose end was never seen ran until its clock ran out; one ended exactly on
    // a minute has no extra mark.
    void paceToTheEndOfTheClock()
    {
        Clocked c;
        c.run.startSection(Section::Specialized);
        c.now = 99 * minute;
        set(c.run, 190, key(190));
        c.run.startSection(Section::General);
        c.now = 120 * minute;
        set(c.run, 1, key(1));
        c.run.endSection(Section::General);
        c.run.mark();
        const RunAnalysis a = analyseRun(c.run, {});
        const SectionPace &s = a.pace[1];
        QCOMPARE(s.durationMs, 100 * minute);
        QCOMPARE(s.answeredByMinute.size(), 101);
        QCOMPARE(s.answeredByMinute[98], 0);
        QCOMPARE(s.answeredByMinute[99], 1);
        QCOMPARE(s.answeredByMinute[100], 1);
        QCOMPARE(s.fiveMinuteMarks().size(), 21);
        QCOMPARE(s.fiveMinuteMarks().last(), 100);
        QCOMPARE(s.evenPaceAt(50), 50.0);

        const SectionPace &g = a.pace[0];
        QCOMPARE(g.durationMs, 21 * minute);
        QCOMPARE(g.answeredByMinute.size(), 22);
        QCOMPARE(g.answeredByMinute.last(), 1);
        QCOMPARE(g.fiveMinuteMarks(), (QList<int>{0, 5, 10, 15, 20, 21}));
    }

    // Every kind of change, judged by how the question stood after its first answer and how
    // it was left; a question answered once, or whose marks went on in one go, is no change.
    void answerChanges()
    {
        Clocked c;
        c.run.startSection(Section::General);
        int q = 1;
        // right -> wrong: the key, then another choice instead
        set(c.run, q, key(q)); set(c.run, q, key(q), false); set(c.run, q, wrong(q)); ++q;
        // right -> wrong: a second mark beside the key
        set(c.run, q, key(q)); set(c.run, q, wrong(q)); ++q;
        // wrong -> right
        set(c.run, q, wrong(q)); set(c.run, q, key(q)); set(c.run, q, wrong(q), false); ++q;
        // wrong -> wrong
        set(c.run, q, wrong(q)); set(c.run, q, wrong(q), false); set(c.run, q, otherWrong(q)); ++q;
        // right -> right, through a double mark
        set(c.run, q, key(q)); set(c.run, q, wrong(q)); set(c.run, q, wrong(q), false); ++q;
        // cleared after a wrong answer, and after a right one
        set(c.run, q, wrong(q)); set(c.run, q, wrong(q), false); ++q;
        set(c.run, q, key(q)); set(c.run, q, key(q), false); ++q;
        // cleared, then answered right: the first answer was wrong
        set(c.run, q, wrong(q)); set(c.run, q, wrong(q), false); set(c.run, q, key(q)); ++q;
        // answered once: no change
        set(c.run, q, wrong(q)); ++q;
        set(c.run, 100, key(100));
        c.run.mark();

        const AnswerChanges ch = analyseRun(c.run, {}).changes;
        QCOMPARE(ch.changed, 8);
        QCOMPARE(ch.rightToWrong, 2);
        QCOMPARE(ch.wrongToRight, 2);
        QCOMPARE(ch.wrongToWrong, 1);
        QCOMPARE(ch.rightToRight, 1);
        QCOMPARE(ch.cleared, 2);
        QCOMPARE(answerChangesSentence(ch),
                 QStringLiteral("پاسخ 8 سوال پس از نخستین پاسخ تغییر کرد: 2 از درست به نادرست، 2 از نادرست به درست، "
                                "1 از نادرست به نادرست، 1 درست ماند و 2 بی‌پاسخ ماند."));

        ExamRun calm;
        set(calm, 1, key(1));
        calm.mark();
        QCOMPARE(analyseRun(calm, {}).changes.changed, 0);
        QCOMPARE(answerChangesSentence(analyseRun(calm, {}).changes),
                 QStringLiteral("پاسخ هیچ سوالی پس از نخستین پاسخ تغییر نکرد."));
    }

    // The booklet tables give every question a topic: 3 to 8 per subject, each with two
    // questions or more, all 190 counted.
    void theBookletsTopics()
    {
        const QHash<int, QString> topics = bookletTopics();
        QCOMPARE(topics.size(), 190);
        ExamRun run;
        run.mark();
        const RunAnalysis a = analyseRun(run);
        int questions = 0;
        for (const Subject &s : ExamCatalogue::instance().subjects()) {
            QSet<QString> names;
            for (const TopicResult &t : a.topics) {
                if (t.subject != &s)
                    continue;
                QVERIFY2(!t.topic.isEmpty(), qPrintable(s.name()));
                QVERIFY2(t.questions >= 2, qPrintable(s.name() + ": " + t.topic));
                QCOMPARE(t.blank, t.questions);
                names << t.topic;
                questions += t.questions;
            }
            QVERIFY2(names.size() >= 3 && names.size() <= 8, qPrintable(s.name()));
        }
        QCOMPARE(questions, 190);
        // All blank: every topic at 0, so the three with the most questions are the weakest.
        QCOMPARE(a.weakest.size(), 3);
        QVERIFY(a.weakest[0].questions >= a.weakest[1].questions);
        QVERIFY(a.weakest[1].questions >= a.weakest[2].questions);
    }
};

QTEST_GUILESS_MAIN(TestRunAnalysis)
#include "tst_runanalysis.moc"
