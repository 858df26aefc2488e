#include "sheets/SubjectWindow.h"

#include "exam/ExamCatalogue.h"
#include "platform/Announcer.h"
#include "platform/Controls.h"
#include "platform/Publisher.h"
#include "platform/SystemColors.h"
#include "report/Review.h"
#include "sheets/BookletViewer.h"
#include "sheets/ReviewMode.h"
#include "sheets/SheetKeyboard.h"

#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <span>

namespace {

struct SubjectButton
{
    const char *name;
    int left;
    const char *target;
};

// Left to right in question order; note Command8 stands left of Command7.
constexpr SubjectButton generalButtons[] = {
    {"Command5", 3600, "maaref"}, {"Command3", 6600, "Form2"}, {"Command4", 9600, "zaban"}};
constexpr SubjectButton specializedButtons[] = {
    {"Command3", 240, "riazi"},   {"Command4", 2400, "zabant"}, {"Command5", 4560, "madar"},
    {"Command6", 6720, "program"}, {"Command8", 8880, "sys"},   {"Command7", 11040, "zakhire"},
    {"Command9", 13200, "sakhteman"}};

struct Place
{
    int left, top, width, height;
};

// Where each window puts its title and the publisher's address.
struct WindowPlaces
{
    const char *window;
    Place title;
    Place publisher;
};

constexpr Place withdrawPlace{3000, 9360, 1935, 375};
constexpr Place endPlace{10440, 9360, 1935, 375};

constexpr Place publisherUsual{5760, 9240, 3615, 615};
constexpr WindowPlaces windowPlaces[] = {
    {"maaref", {840, 120, 1935, 615}, publisherUsual},
    {"Form2", {840, 120, 1935, 615}, {5880, 9240, 3495, 615}},
    {"zaban", {840, 120, 1935, 615}, publisherUsual},
    {"riazi", {720, 9360, 1935, 615}, publisherUsual},
    {"zabant", {720, 9360, 1935, 615}, {5640, 9240, 3735, 615}},
    {"madar", {840, 9360, 1935, 615}, {5880, 9240, 3495, 615}},
    {"program", {360, 9360, 2415, 615}, publisherUsual},
    {"sys", {720, 9360, 1815, 615}, publisherUsual},
    {"zakhire", {120, 9360, 2655, 615}, publisherUsual},
    {"sakhteman", {480, 9360, 2055, 615}, publisherUsual},
};

const WindowPlaces &placesOf(const QString &window)
{
    for (const WindowPlaces &p : windowPlaces)
        if (window == QLatin1String(p.window))
            return p;
    Q_UNREACHABLE();
}

} // namespace

SubjectWindow::SubjectWindow(const Subject &subject)
    : ExamWindow(subject.window, Placement::BelowStrip, 15360, 10155)
    , m_subject(subject)
    , m_sheet(this, subject)
{
    setWindowTitle(subject.title);
    setBackground(SystemColors::color(SystemColors::grayText));
    const bool general = subject.section == Section::General;
    const Controls::Look buttonLook{8.25, false, Qt::AlignCenter, {},
                                    SystemColors::color(SystemColors::buttonHighlight)};

    m_viewer = new BookletViewer(this, subject.window);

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

    const Place t = placesOf(subject.window).title;
    Controls::label(this, "Label21", t.left, t.top, t.width, t.height, subject.title,
                    {12, true, Qt::AlignHCenter | Qt::AlignVCenter});
    const Place p = placesOf(subject.window).publisher;
    Controls::label(this, "Label1", p.left, p.top, p.width, p.height, publisherAddress(),
                    {15.75, true, Qt::AlignRight | Qt::AlignVCenter});

    const std::span<const SubjectButton> buttons =
        general ? std::span<const SubjectButton>(generalButtons)
                : std::span<const SubjectButton>(specializedButtons);
    for (const SubjectButton &b : buttons) {
        const QString target = QString::fromLatin1(b.target);
        QPushButton *button = Controls::button(this, b.name, b.left, 0, 1935, 495,
                                               ExamCatalogue::instance().subject(target)->title,
                                               buttonLook);
        if (target == subject.window)
            button->setEnabled(false); // the own subject's button stays disabled for good
        else
            connect(button, &QPushButton::clicked, this,
                    [this, target] { emit subjectRequested(target); });
    }

    describeSheet(this, subject);
    m_announcer = new Announcer(this);
    new SheetKeyboard(this, subject, *m_viewer, *m_announcer);
    setAccessibleDescription(QStringLiteral("زمان باقیمانده با کلید F2 خوانده می‌شود."));
    auto *time = new QShortcut(QKeySequence(Qt::Key_F2), this);
    // Also while a dialog stands over this window: only the subject window on screen answers.
    time->setContext(Qt::ApplicationShortcut);
    connect(time, &QShortcut::activated, this, &SubjectWindow::timeLeftRequested);
}

SubjectWindow::~SubjectWindow() = default;

void SubjectWindow::enterReview(const SubjectReview &review, qint64 timeOnScreenMs)
{
    if (isInReview())
        return;
    const auto twips = [](const Place &p) { return QRect(p.left, p.top, p.width, p.height); };
    m_review = std::make_unique<ReviewMode>(
        this, m_sheet, *m_viewer, review, timeOnScreenMs,
        ReviewMode::Places{twips(withdrawPlace), twips(endPlace), twips(placesOf(m_subject.window).title)},
        QList<QPushButton *>{m_withdraw, m_end});
    connect(m_review.get(), &ReviewMode::backRequested, this, &SubjectWindow::backToReportRequested);
    connect(m_review.get(), &ReviewMode::printRequested, this, &SubjectWindow::printReviewRequested);
}

void SubjectWindow::leaveReview() { m_review.reset(); }

void SubjectWindow::say(const QString &text) { m_announcer->say(text); }

void SubjectWindow::escape()
{
    if (isInReview())
        m_review->backButton()->click();
    else
        m_withdraw->click();
}
