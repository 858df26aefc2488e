/*
 * Holds one exam run's state in vectors indexed by a subject's position in the catalogue's table,
 * so every per-subject call goes through indexOf. Mark changes, screen time and section times are
 * stamped from the injected clock. mark() then freezes the sheets and builds the reviews, tallies
 * and card once.
 */
#include "exam/ExamRun.h"

#include "exam/ExamCatalogue.h"

ExamRun::ExamRun(std::function<qint64()> now)
    : m_now(std::move(now))
{
    const std::span<const Subject> subjects = ExamCatalogue::instance().subjects();
    m_marks.reserve(subjects.size());
    for (const Subject &subject : subjects)
        m_marks.emplace_back(subject.choiceBoxes());
    m_timeOnScreen.assign(subjects.size(), 0);
}

std::size_t ExamRun::indexOf(const Subject &subject) const
{
    const std::span<const Subject> subjects = ExamCatalogue::instance().subjects();
    // The subject must be a row of the catalogue's table itself, not a copy, since its index is
    // its pointer offset into that array.
    Q_ASSERT(&subject >= subjects.data() && &subject < subjects.data() + subjects.size());
    return static_cast<std::size_t>(&subject - subjects.data());
}

const Marks &ExamRun::marks(const Subject &subject) const { return m_marks[indexOf(subject)]; }

bool ExamRun::setMark(const Subject &subject, int box, bool marked)
{
    Marks &sheet = m_marks[indexOf(subject)];
    const bool was = sheet.isMarked(box);
    if (!sheet.set(box, marked))
        return false;
    // Only real changes are logged: setting an already marked box returns true but adds no
    // MarkChange.
    if (was != marked)
        m_changes.append({&subject, box, marked, now()});
    return true;
}

void ExamRun::startScreenTime(const Subject &subject)
{
    if (m_onScreen == &subject)
        return;
    // Switching subjects closes the previous interval first, so at most one interval is open at a
    // time.
    if (m_onScreen)
        stopScreenTime(*m_onScreen);
    m_onScreen = &subject;
    m_onScreenSince = now();
}

void ExamRun::stopScreenTime(const Subject &subject)
{
    if (m_onScreen != &subject)
        return;
    m_timeOnScreen[indexOf(subject)] += now() - m_onScreenSince;
    m_onScreen = nullptr;
}

qint64 ExamRun::timeOnScreen(const Subject &subject) const { return m_timeOnScreen[indexOf(subject)]; }

QMap<WindowId, qint64> ExamRun::timesOnScreen() const
{
    QMap<WindowId, qint64> times;
    for (const Subject &subject : ExamCatalogue::instance().subjects())
        times.insert(subject.window, timeOnScreen(subject));
    return times;
}

void ExamRun::startSection(Section section)
{
    if (m_sectionStart[sectionIndex(section)] < 0)
        m_sectionStart[sectionIndex(section)] = now();
}

void ExamRun::endSection(Section section)
{
    const std::size_t s = sectionIndex(section);
    // An end before any start is ignored, so a section never has an end time without a start time.
    if (m_sectionStart[s] >= 0 && m_sectionEnd[s] < 0)
        m_sectionEnd[s] = now();
}

qint64 ExamRun::sectionStartMs(Section section) const { return m_sectionStart[sectionIndex(section)]; }
qint64 ExamRun::sectionEndMs(Section section) const { return m_sectionEnd[sectionIndex(section)]; }

void ExamRun::mark()
{
    if (m_marked)
        return;
    m_marked = true;
    for (const Subject &subject : ExamCatalogue::instance().subjects()) {
        // Freezing comes first, so any later setMark fails and the reviews built here stay in step
        // with the sheets.
        m_marks[indexOf(subject)].freeze();
        m_reviews << reviewSubject(subject, marks(subject));
    }
    m_tallies = tallyReviews(m_reviews);
    m_card = computeReport(m_tallies);
}

const SubjectReview *ExamRun::review(const Subject &subject) const
{
    return reviewOf(m_reviews, subject.window);
}
