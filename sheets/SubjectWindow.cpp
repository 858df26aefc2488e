/*
 * Builds one subject's exam window: the booklet viewer, the answer sheet, withdraw and end, the
 * title and publisher labels, a button for each subject of the section, then screen-reader names
 * and the sheet's keyboard. Being in review is exactly m_review being set. enterReview needs the
 * run already marked, and hands withdraw and end to ReviewMode, which hides them. leaveReview
 * deletes it, which shows them again. Esc is routed at press time to back in review, otherwise to
 * withdraw.
 */
#include "sheets/SubjectWindow.h"

#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"
#include "platform/Announcer.h"
#include "platform/Controls.h"
#include "platform/Publisher.h"
#include "platform/SystemColors.h"
#include "sheets/BookletViewer.h"
#include "sheets/ReviewMode.h"
#include "sheets/SheetKeyboard.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <algorithm>

namespace {

// In twips, as Controls::button takes them; the review puts back and print on these same rects.
constexpr TwipsRect withdrawPlace{3000, 9360, 1935, 375};
constexpr TwipsRect endPlace{10440, 9360, 1935, 375};

// Copies the fields as they are, with no unit conversion, because ReviewMode::Places is in twips
// too.
QRect twips(const TwipsRect &r) { return QRect(r.left, r.top, r.width, r.height); }

} // namespace

SubjectWindow::SubjectWindow(const Subject &subject, ExamRun &run, TimeSource &time)
    : ExamWindow(subject.window, 15360, 10155, time)
    , m_subject(subject)
    , m_run(run)
    , m_sheet(this, subject, run)
{
    setWindowTitle(subject.title);
    setBackground(SystemColors::color(SystemColors::grayText));
    const bool general = subject.section == Section::General;
    const Controls::Look buttonLook = Controls::buttonLook(SystemColors::color(SystemColors::buttonHighlight));

    // Made before describeSheet, SheetKeyboard and any ReviewMode, all of which take it by
    // reference.
    m_viewer = new BookletViewer(this, subject);

    m_withdraw = Controls::button(this, "Command1", withdrawPlace.left, withdrawPlace.top,
                                  withdrawPlace.width, withdrawPlace.height,
                                  QStringLiteral("انصراف از آزمون"), buttonLook);
    connect(m_withdraw, &QPushButton::clicked, this, &SubjectWindow::withdrawRequested);
    // Command1 is the cancel button: Esc anywhere in the window presses it (back, in review).
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, this, &SubjectWindow::escape);

    m_end = Controls::button(
        this, "Command2", endPlace.left, endPlace.top, endPlace.width, endPlace.height,
        general ? QStringLiteral("پايان آزمون عمومي") : QStringLiteral("پايان آزمون "), buttonLook);
    connect(m_end, &QPushButton::clicked, this, &SubjectWindow::endSectionRequested);

    const TwipsRect &t = subject.layout.title;
    Controls::label(this, "Label21", t.left, t.top, t.width, t.height, subject.title,
                    {12, true, Qt::AlignHCenter | Qt::AlignVCenter});
    const TwipsRect &p = subject.layout.publisher;
    Controls::label(this, "Label1", p.left, p.top, p.width, p.height, publisherAddress(),
                    {15.75, true, Qt::AlignRight | Qt::AlignVCenter});

    // A button for every subject of the section; the own subject's stays disabled for good.
    QList<QPushButton *> subjectButtons;
    // Each button is placed at the top edge, at its own buttonLeft, 1935 by 495 twips.
    for (const Subject &target : ExamCatalogue::instance().subjects(subject.section)) {
        QPushButton *button = Controls::button(this, target.layout.button, target.layout.buttonLeft, 0, 1935, 495,
                                               target.title, buttonLook);
        // Compared by address, so only the catalogue's own entry for this subject is disabled. The
        // lambda keeps a reference into the catalogue's list.
        if (&target == &subject)
            button->setEnabled(false);
        else
            connect(button, &QPushButton::clicked, this, [this, &target] { emit subjectRequested(target); });
        subjectButtons << button;
    }

    // Must come after the viewer exists, since it may set the booklet page's locale.
    describeSheet(m_sheet, *m_viewer, subject);
    m_announcer = new Announcer(this);
    // Tab reaches the subject buttons right to left, as they are read, then end and withdraw.
    std::sort(subjectButtons.begin(), subjectButtons.end(), [](QWidget *a, QWidget *b) { return a->x() > b->x(); });
    // Not kept: SheetKeyboard is parented to the window, which owns and deletes it.
    new SheetKeyboard(this, subject, m_sheet, *m_viewer, subjectButtons + QList<QPushButton *>{m_end, m_withdraw},
                      *m_announcer);
    setAccessibleDescription(QStringLiteral("زمان باقیمانده با کلید F2 خوانده می‌شود."));
    auto *timeLeft = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // Also while a dialog stands over this window: only the subject window on screen answers.
    timeLeft->setContext(Qt::ApplicationShortcut);
    connect(timeLeft, &QShortcut::activated, this, &SubjectWindow::timeLeftRequested);
}

SubjectWindow::~SubjectWindow() = default;

void SubjectWindow::enterReview()
{
    // A second call does nothing, so a review already shown is neither rebuilt nor restarted.
    if (isInReview())
        return;
    // Checked in debug builds only. The review and time on screen are read from the marked run.
    Q_ASSERT(m_run.isMarked());
    m_review = std::make_unique<ReviewMode>(
        this, m_sheet, *m_viewer, *m_run.review(m_subject), m_run.timeOnScreen(m_subject),
        ReviewMode::Places{twips(withdrawPlace), twips(endPlace), twips(m_subject.layout.title)},
        QList<QPushButton *>{m_withdraw, m_end});
    connect(m_review.get(), &ReviewMode::backRequested, this, &SubjectWindow::backToReportRequested);
    connect(m_review.get(), &ReviewMode::printRequested, this, &SubjectWindow::printReviewRequested);
}

// Deleting the review removes every widget it added and brings withdraw and end back; the marks
// stay frozen.
void SubjectWindow::leaveReview() { m_review.reset(); }

void SubjectWindow::say(const QString &text) { m_announcer->say(text); }

void SubjectWindow::escape()
{
    // Clicks the button rather than emitting the signal, so Esc takes the same path as a mouse
    // click.
    if (isInReview())
        m_review->backButton()->click();
    else
        m_withdraw->click();
}
