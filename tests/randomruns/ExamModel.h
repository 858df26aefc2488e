#pragma once

#include "flow/ScreenSequencer.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// What a candidate should see, worked out from the exam's rules alone: the flow between
// the windows, the three clocks, the preparing screens, the marks and the report card.
// Nothing here calls the code under test; the random runs compare the two after each step.
namespace model {

extern const QStringList generalWindows;
extern const QStringList specializedWindows;
extern const QStringList allWindows; // the 23 windows of a run and the analysis

bool isSubject(const QString &window);
int questionCount(const QString &subject);
int keyChoice(const QString &subject, int question); // question of the window, from 1
// The exam-wide number of the window's first question: numbering runs on across the windows.
int firstQuestion(const QString &subject);
// The subject a navigation button of `window` leads to, or "" if it is no such button.
QString navigationTarget(const QString &window, const QString &button);

struct ClockShown
{
    QString hours, minutes, seconds;
    bool warning = false;
};
enum class Clock { General, Specialized, Rest };
// The captions after k ticks.
ClockShown clockShown(Clock clock, int k);

using Marks = QHash<QString, QList<bool>>; // subject window -> box k-1 marked

// The nine texts of the report card's boxes, as shown (cut to the boxes' lengths).
QStringList reportShown(const Marks &marks);

// The subject window a row name of the report card (Label2..Label9) opens for review, or "".
QString reviewTarget(const QString &rowLabel);
// One question's score in the review: +3, -1 or 0.
int questionScore(const QString &subject, int question, const QList<bool> &boxes);
// The review's texts: the counts line and one question's score, as shown.
QString reviewCounts(const QString &subject, const QList<bool> &boxes);
QString reviewScore(int score);
// Where the booklet's scroll bar stands after the candidate asks for a question (exam-wide
// number) in the review: the question's top at the frame's top, within the scroll range.
int questionScrollValue(const QString &subject, int examQuestion, int maximum);

class Exam
{
public:
    Exam();

    qint64 now() const { return m_now; }
    bool ended() const { return m_ended; }
    qint64 endedAt() const { return m_endedAt; }
    bool visible(const QString &window) const { return m_visible.contains(window); }
    // Whether the subject window is the one in review now: opened from the card or moved to
    // by its buttons, and left again by going back to the card.
    bool inReview(const QString &window) const { return m_inReview.contains(window); }
    // How many subject windows were ever reviewed.
    int reviewedCount() const { return static_cast<int>(m_reviewed.size()); }
    bool agreeTicked() const { return m_agree; }
    bool form4Enabled() const { return !m_handedOff.contains("Form4"); }
    ExamStage stage() const;
    const Marks &marks() const { return m_marks; }
    // The marks as they stood when the section of `subject` ended, if it has.
    std::optional<QList<bool>> frozenMarks(const QString &subject) const;
    // When the window was created, or -1.
    qint64 createdAt(const QString &window) const;

    // Ticks the clock of this window has made, and whether it still runs.
    int ticks(const QString &clockWindow) const;
    bool clockRunning(const QString &clockWindow) const;
    bool handOffPending(const QString &preparingScreen) const;
    // The dot hidden on a preparing screen (1..4), 0 while all four show.
    int hiddenDot(const QString &preparingScreen) const;
    std::optional<QStringList> reportCard() const { return m_report; }

    // The moments ahead at which something happens: hand-offs, clock ticks and ends.
    QList<qint64> upcoming() const;

    // Candidate actions on a control that the program shows.
    void click(const QString &window, const QString &control);
    void closeThroughFrame(const QString &window);
    void escape(const QString &activeWindow);
    void advance(qint64 ms);

private:
    struct Due
    {
        qint64 at;
        void (Exam::*event)();
    };
    std::optional<Due> nextDue() const;

    void show(const QString &w) { m_visible.insert(w); }
    void hide(const QString &w) { m_visible.remove(w); }
    void create(const QString &w) { m_created.insert(w, m_now); }
    bool exists(const QString &w) const { return m_created.contains(w); }
    qint64 clockEnd(const QString &w) const;

    void beginPreparingGeneral();
    void beginGeneralSection();
    void endGeneralSection();
    void showGeneralEnd(const QString &screen); // load1 or load5
    void generalTimeUp();
    void beginRest();
    void beginSpecializedSection();
    void beginSpecializedDirect();
    void closeSpecializedSection();
    void endSpecializedSection();
    void showLoad2();
    void specializedTimeUp();
    void showReportCard();
    void leaveReportCard();
    void endProgram();
    void goToSubject(const QString &from, const QString &target);
    void openReview(const QString &window);
    void backFromAnalysis();
    void backToReportCard();

    qint64 m_now = 0;
    bool m_ended = false;
    qint64 m_endedAt = -1;
    bool m_agree = false;
    QSet<QString> m_visible;
    QHash<QString, qint64> m_created;
    QHash<QString, qint64> m_stopped; // clock window -> when its clock stopped
    QSet<QString> m_handedOff;
    QSet<QString> m_inReview;
    QSet<QString> m_reviewed;
    Marks m_marks;
    std::optional<Marks> m_generalFrozen;
    std::optional<Marks> m_specializedFrozen;
    std::optional<QStringList> m_report;
};

} // namespace model
