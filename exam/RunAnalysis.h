#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class ExamRun;
enum class Section;
struct Subject;

// One topic of one subject, scored as the card scores a row: the sum of its questions'
// scores, as a share of the highest it could be.
struct TopicResult
{
    const Subject *subject = nullptr;
    QString topic;
    int questions = 0;
    int right = 0;
    int wrong = 0;
    int blank = 0;
    int score = 0;
    double percentage = 0;
};

// How many questions of a section had one or more boxes marked, minute by minute since its
// clock started.
struct SectionPace
{
    Section section{};
    int questions = 0;       // of the section
    int minutesAllowed = 0;
    bool started = false;
    qint64 durationMs = 0;   // from its start to its end, at most the time allowed
    // Entry m: answered at minute m, for m = 0 up to the minute the section ended (rounded
    // up); the last reads the sheets as they were when it ended.
    QList<int> answeredByMinute;

    int lastMinute() const { return static_cast<int>(answeredByMinute.size()) - 1; }
    // The minutes 0, 5, 10, ... the section lasted, and its last minute if that is not one.
    QList<int> fiveMinuteMarks() const;
    // Answered at the even pace that reaches every question exactly when time runs out.
    double evenPaceAt(double minute) const { return questions * minute / minutesAllowed; }
};

// Questions whose marks were changed after their first answer, judged by how the question
// stood after that first answer and how it was left.
struct AnswerChanges
{
    int changed = 0;
    int rightToWrong = 0;
    int wrongToRight = 0;
    int wrongToWrong = 0;
    int rightToRight = 0;   // changed, then put back
    int cleared = 0;        // left blank in the end
};

struct RunAnalysis
{
    // Subject by subject in the catalogue's order, within a subject weakest first (lowest
    // percentage, then more questions, then the booklet's order).
    QList<TopicResult> topics;
    std::array<SectionPace, 2> pace; // general, specialized
    AnswerChanges changes;
    QList<TopicResult> weakest;      // the three weakest of the whole run, weakest first
};

// The analysis of a marked run, with the topics of the built-in booklet tables.
RunAnalysis analyseRun(const ExamRun &run);
// The same with topics given by exam-wide question number; a question without one counts
// under an empty topic.
RunAnalysis analyseRun(const ExamRun &run, const QHash<int, QString> &topicOf);

// Every question's topic, from the built-in booklet tables.
QHash<int, QString> bookletTopics();

// A topic's percentage as the analysis shows it: one decimal, no trailing ".0", signed as
// every figure is.
QString analysisPercentText(double percentage);
// The weakest topics named in one sentence; empty when there are none.
QString weakestSentence(const QList<TopicResult> &weakest);
// The answer changes in one sentence.
QString answerChangesSentence(const AnswerChanges &changes);

// Texts the analysis window and its print share: a section's name, the topic table's column
// headings (from the right), the pace table's rows, and the note on how the pace charts read.
QString sectionName(Section section);
QStringList topicColumns();
QStringList paceRows();
QString paceNote();
