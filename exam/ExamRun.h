#pragma once

#include "exam/Marking.h"
#include "exam/Marks.h"
#include "exam/ReportCard.h"
#include "exam/Review.h"

enum class Section;

#include <QMap>
#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <vector>

struct Subject;

// One change of one box, as the candidate made it.
struct MarkChange
{
    const Subject *subject = nullptr;
    int box = 0;       // 1..4n on the subject's sheet
    bool marked = false;
    qint64 atMs = 0;   // on the time seam
};

// One run of the exam, the one owner of its data: the ten sheets' marks and when each box
// changed, how long each subject window was on screen in its section, and once marked the
// reviews, the tallies and the card's figures. Windows show it and write to it; the card,
// the review and the print read it. Plain values only, so a run can be sat, marked and
// printed without a window.
class ExamRun
{
public:
    // The time seam's clock, in ms; without one every time reads 0.
    explicit ExamRun(std::function<qint64()> now = {});

    const Marks &marks(const Subject &subject) const;
    // False, and nothing changes, when the sheet is frozen or the box is outside the sheet.
    bool setMark(const Subject &subject, int box, bool marked);
    // Every accepted change in the order made; setting a box to what it holds is none.
    const QList<MarkChange> &markChanges() const { return m_changes; }

    // One subject window at a time is on screen in a section: starting another's time ends
    // the one before. Stopping a window that is not the one on screen does nothing.
    void startScreenTime(const Subject &subject);
    void stopScreenTime(const Subject &subject);
    qint64 timeOnScreen(const Subject &subject) const;
    // By subject window, as the printed review lists them.
    QMap<WindowId, qint64> timesOnScreen() const;

    // When each section's clock was started and stopped, on the time seam: the first start
    // and the first end count; -1 until then. The pace of a section is read against these.
    void startSection(Section section);
    void endSection(Section section);
    qint64 sectionStartMs(Section section) const;
    qint64 sectionEndMs(Section section) const;

    // Marks every sheet against the key once and freezes them for good: the reviews, the
    // tallies and the card are read from here on. A second call changes nothing.
    void mark();
    bool isMarked() const { return m_marked; }
    // The ten reviews in the catalogue's order (empty before marking).
    const QList<SubjectReview> &reviews() const { return m_reviews; }
    const SubjectReview *review(const Subject &subject) const;
    const Tallies &tallies() const { return m_tallies; }
    const ReportCard &card() const { return m_card; }

private:
    std::size_t indexOf(const Subject &subject) const;
    qint64 now() const { return m_now ? m_now() : 0; }

    std::function<qint64()> m_now;
    std::vector<Marks> m_marks;
    QList<MarkChange> m_changes;
    const Subject *m_onScreen = nullptr;
    qint64 m_onScreenSince = 0;
    std::vector<qint64> m_timeOnScreen;
    std::array<qint64, 2> m_sectionStart{-1, -1};
    std::array<qint64, 2> m_sectionEnd{-1, -1};
    bool m_marked = false;
    QList<SubjectReview> m_reviews;
    Tallies m_tallies;
    ReportCard m_card;
};
