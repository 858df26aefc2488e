/*
 * Analyses a marked run three ways: topic by topic from its subject reviews, the pace of answering
 * per section replayed from the timed mark changes, and how answers moved after their first one.
 * Marks are tracked per question as a four-bit mask and scored through markQuestion and
 * rawPercentage, so the figures agree with the review and the card. One weakest-first ordering
 * serves both each subject's topics and the run's three weakest, and the text functions turn the
 * results into the sentences and headings shown.
 */
#include "exam/RunAnalysis.h"

#include "exam/AnswerKey.h"
#include "exam/BookletText.h"
#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"
#include "exam/Figures.h"
#include "exam/Marking.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 minuteMs = 60'000;

// The four boxes of one question as bits, choice 1 the lowest.
using QuestionMarks = unsigned;

// Unpacks the mask into the four flags markQuestion takes, so a replayed question scores as the
// review scores it.
int scoreOf(int question, QuestionMarks marks)
{
    const bool marked[4] = {(marks & 1u) != 0, (marks & 2u) != 0, (marks & 4u) != 0, (marks & 8u) != 0};
    return markQuestion(AnswerKey::keyOf(question), marked);
}

void apply(QuestionMarks &m, const MarkChange &change)
{
    // The box's choice picks the bit, choice 3 giving bit value 4; marking sets it and unmarking
    // clears it, so repeating a change leaves the mask as it was.
    const QuestionMarks bit = 1u << (Subject::choiceOfBox(change.box) - 1);
    m = change.marked ? (m | bit) : (m & ~bit);
}

int answered(const QHash<int, QuestionMarks> &marks)
{
    // A question that was marked and then fully unmarked again counts as not answered.
    return static_cast<int>(std::count_if(marks.cbegin(), marks.cend(), [](QuestionMarks m) { return m != 0; }));
}

SectionPace paceOf(const ExamRun &run, Section section)
{
    const ExamCatalogue &catalogue = ExamCatalogue::instance();
    SectionPace pace;
    pace.section = section;
    pace.questions = catalogue.questionCount(section);
    pace.minutesAllowed = catalogue.minutesAllowed(section);
    const qint64 start = run.sectionStartMs(section);
    pace.started = start >= 0;
    if (!pace.started)
        return pace;
    const qint64 allowed = pace.minutesAllowed * minuteMs;
    const qint64 end = run.sectionEndMs(section);
    // A section not seen to end ran until its clock ran out.
    pace.durationMs = end >= 0 ? std::min(end - start, allowed) : allowed;
    // Minutes rounded up: a section that lasted 20 min 1 s gets entries for minutes 0 to 21, one
    // of exactly 20 min ends at 20.
    const int lastMinute = static_cast<int>((pace.durationMs + minuteMs - 1) / minuteMs);

    QHash<int, QuestionMarks> marks;
    const QList<MarkChange> &changes = run.markChanges();
    qsizetype next = 0;
    // One forward pass over the changes: next never goes back, so this relies on markChanges being
    // in time order. Entry m holds every change up to minute m, clamped to the section's end;
    // changes of the other section are passed over but not applied.
    for (int minute = 0; minute <= lastMinute; ++minute) {
        const qint64 at = start + std::min(minute * minuteMs, pace.durationMs);
        for (; next < changes.size() && changes[next].atMs <= at; ++next)
            if (changes[next].subject->section == section)
                apply(marks[changes[next].subject->questionOfBox(changes[next].box)], changes[next]);
        pace.answeredByMinute << answered(marks);
    }
    return pace;
}

AnswerChanges changesOf(const ExamRun &run)
{
    struct History
    {
        QuestionMarks marks = 0;
        bool answered = false; // had its first answer
        int firstScore = 0;    // how it stood after that
        bool changed = false;
    };
    QHash<int, History> questions;
    for (const MarkChange &change : run.markChanges()) {
        const int question = change.subject->questionOfBox(change.box);
        History &h = questions[question];
        apply(h.marks, change);
        // The first change that leaves a box marked is the first answer; every later change sets
        // changed, even one that marks an already-marked box.
        if (h.answered) {
            h.changed = true;
        } else if (h.marks != 0) {
            h.answered = true;
            h.firstScore = scoreOf(question, h.marks);
        }
    }

    AnswerChanges result;
    // Each changed question lands in exactly one of the five counts, so they add up to changed.
    for (auto it = questions.cbegin(); it != questions.cend(); ++it) {
        const History &h = it.value();
        if (!h.changed)
            continue;
        ++result.changed;
        const bool wasRight = h.firstScore > 0;
        const int last = scoreOf(it.key(), h.marks);
        // Only a question left with no box marked counts as cleared; one left marked but not
        // scored above zero counts with the wrong ones.
        if (last == 0 && h.marks == 0)
            ++result.cleared;
        else if (last > 0)
            ++(wasRight ? result.rightToRight : result.wrongToRight);
        else
            ++(wasRight ? result.rightToWrong : result.wrongToWrong);
    }
    return result;
}

// Lower share of the highest tally first, compared in whole numbers so that equal shares
// tie exactly; then the topic with more questions.
bool weaker(const TopicResult &a, const TopicResult &b)
{
    // Cross-multiplying compares score per question without division: 3 of 4 against 6 of 8 gives
    // 24 against 24, a tie, so the topic of 8 comes first. Each topic has one or more questions,
    // so the direction holds.
    const qint64 left = qint64(a.score) * b.questions;
    const qint64 right = qint64(b.score) * a.questions;
    if (left != right)
        return left < right;
    return a.questions > b.questions;
}

QList<TopicResult> topicsOf(const SubjectReview &review, const QHash<int, QString> &topicOf)
{
    QList<TopicResult> topics;
    for (const QuestionReview &q : review.questions) {
        // Topics keep the order they first appear in, which the stable sort below keeps among
        // ties.
        const QString topic = topicOf.value(q.question);
        auto it = std::find_if(topics.begin(), topics.end(), [&](const TopicResult &t) { return t.topic == topic; });
        if (it == topics.end()) {
            topics.append({review.subject, topic});
            it = topics.end() - 1;
        }
        ++it->questions;
        it->score += q.score;
        if (q.score > 0)
            ++it->right;
        else if (q.score < 0)
            ++it->wrong;
        else
            ++it->blank;
    }
    for (TopicResult &t : topics)
        t.percentage = rawPercentage(t.score, t.questions);
    std::stable_sort(topics.begin(), topics.end(), weaker);
    return topics;
}

QString joinedList(const QStringList &items)
{
    if (items.size() < 2)
        return items.join(QString());
    // The separator between all but the last two, the conjunction before the last: three items
    // give "a، b و c"; one stands alone, none gives an empty string.
    return items.first(items.size() - 1).join(QStringLiteral("، ")) + QStringLiteral(" و ") + items.last();
}

} // namespace

QList<int> SectionPace::fiveMinuteMarks() const
{
    // For lastMinute 23 this gives 0, 5, 10, 15, 20, 23; for 20 it stops at 20; an unstarted
    // section has lastMinute -1 and gets an empty list.
    QList<int> minutes;
    for (int m = 0; m <= lastMinute(); m += 5)
        minutes << m;
    if (lastMinute() > 0 && lastMinute() % 5 != 0)
        minutes << lastMinute();
    return minutes;
}

QHash<int, QString> bookletTopics()
{
    QHash<int, QString> topics;
    for (const Subject &subject : ExamCatalogue::instance().subjects())
        for (const BookletEntry &entry : readBookletText(subject.name()))
            if (entry.isQuestion())
                topics.insert(entry.number, entry.topic);
    return topics;
}

RunAnalysis analyseRun(const ExamRun &run) { return analyseRun(run, bookletTopics()); }

RunAnalysis analyseRun(const ExamRun &run, const QHash<int, QString> &topicOf)
{
    Q_ASSERT(run.isMarked());
    RunAnalysis analysis;
    for (const SubjectReview &review : run.reviews())
        analysis.topics += topicsOf(review, topicOf);
    analysis.pace = {paceOf(run, Section::General), paceOf(run, Section::Specialized)};
    analysis.changes = changesOf(run);
    // Picked from all subjects' topics at once; the stable sort keeps catalogue order, then each
    // subject's own order, among ties, and at most three remain.
    analysis.weakest = analysis.topics;
    std::stable_sort(analysis.weakest.begin(), analysis.weakest.end(), weaker);
    analysis.weakest.resize(std::min<qsizetype>(3, analysis.weakest.size()));
    return analysis;
}

QString analysisPercentText(double percentage)
{
    // The sign follows the rounded text: -0.04 rounds to "0.0", is cut to "0" and shows unsigned;
    // 25.0 shows as "25". The point is localized only after these checks on ".".
    QString text = QString::number(std::abs(percentage), 'f', 1);
    if (text.endsWith(QLatin1String(".0")))
        text.chop(2);
    // What rounds to nothing has no sign.
    return signedFigure(withLocaleDecimalPoint(text), percentage < 0 && text != QLatin1String("0"));
}

QString weakestSentence(const QList<TopicResult> &weakest)
{
    if (weakest.isEmpty())
        return {};
    QStringList named;
    for (const TopicResult &t : weakest)
        named << QStringLiteral("«%1» در %2 با %3 درصد")
                     .arg(t.topic, t.subject->title, analysisPercentText(t.percentage));
    return QStringLiteral("ضعیف‌ترین مباحث شما: %1.").arg(joinedList(named));
}

QString answerChangesSentence(const AnswerChanges &c)
{
    if (c.changed == 0)
        return QStringLiteral("پاسخ هیچ سوالی پس از نخستین پاسخ تغییر نکرد.");
    QStringList parts;
    // A fixed order of parts with zero counts left out; as the five add up to changed, one or more
    // parts remain.
    const std::pair<int, const char16_t *> kinds[] = {
        {c.rightToWrong, u"%1 از درست به نادرست"},  {c.wrongToRight, u"%1 از نادرست به درست"},
        {c.wrongToWrong, u"%1 از نادرست به نادرست"}, {c.rightToRight, u"%1 درست ماند"},
        {c.cleared, u"%1 بی‌پاسخ ماند"},
    };
    for (const auto &[count, text] : kinds)
        if (count > 0)
            parts << QString::fromUtf16(text).arg(count);
    return QStringLiteral("پاسخ %1 سوال پس از نخستین پاسخ تغییر کرد: %2.").arg(c.changed).arg(joinedList(parts));
}

QString sectionName(Section section)
{
    // Any section other than General gets the specialized name.
    return section == Section::General ? QStringLiteral("آزمون عمومی") : QStringLiteral("آزمون تخصصی");
}

QStringList topicColumns()
{
    return {QStringLiteral("مبحث"),   QStringLiteral("سوال"),    QStringLiteral("درست"),
            QStringLiteral("نادرست"), QStringLiteral("بی‌پاسخ"), QStringLiteral("درصد")};
}

QStringList paceRows() { return {QStringLiteral("دقیقه"), QStringLiteral("پاسخ داده")}; }

QString paceNote()
{
    return QStringLiteral("محور افقی دقیقه از آغاز هر بخش است و محور عمودی شمار سوال‌هایی که دست کم یک "
                          "گزینه‌شان علامت خورده است؛ خط‌چین سرعت یکنواختی است که درست در پایان وقت به همه "
                          "سوال‌ها می‌رسد.");
}
