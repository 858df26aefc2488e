/*
 * Builds the rest screen between the sections: a focused start button, a minutes and seconds clock
 * without hours, the message, the tea cup picture and the publisher address. A Rest CountdownClock
 * drives the two figures; describe rewrites the accessible texts once after the clock is made and
 * again on every tick, and a tick with timeUp is relayed as the timeUp signal. Pressing the button
 * emits startPressed.
 */
#include "flow/RestScreen.h"

#include "flow/CountdownClock.h"
#include "platform/AccessibleText.h"
#include "platform/Controls.h"
#include "platform/Pictures.h"
#include "platform/Publisher.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QPushButton>

QString RestScreen::picturePath() { return QStringLiteral(":/pictures/teacup.jpg"); }

RestScreen::RestScreen(TimeSource &time)
    : ExamWindow(WindowId::recover, 8085, 5970, time)
{
    setWindowTitle(QStringLiteral("زمان استراحت"));
    setBackground(QColor(255, 255, 202));

    QPushButton *start = Controls::button(this, "Command1", 2880, 5280, 2535, 495,
                                          QStringLiteral("شروع آزمون تخصصي"));
    // Focus starts on the button so the keyboard can press it without moving first.
    start->setFocus();
    connect(start, &QPushButton::clicked, this, &RestScreen::startPressed);

    const Controls::Look figure{14.25, true, Qt::AlignHCenter | Qt::AlignTop};
    m_minutes = Controls::label(this, "Label26", 3600, 240, 375, 375, {}, figure);
    Controls::label(this, "Label27", 4200, 240, 255, 375, ":", figure);
    QLabel *seconds = Controls::label(this, "Label28", 4560, 240, 375, 375, {}, figure);

    setAccessibleName(QStringLiteral("زمان استراحت"));
    m_message = Controls::label(
        this, "Label1", 1680, 1080, 4935, 615,
        QStringLiteral("آزمون عمومي شما به پايان رسيد. حال به شما 5 دقيقه زمان استراحت داده "
                       "ميشود تا خود را براي آزمون دروس تخصصي آماده کنيد"),
        {8.25, false, Qt::AlignHCenter | Qt::AlignTop});
    m_message->setWordWrap(true);

    // The picture is drawn from the box's top-left corner, unscaled at layout scale 1.
    QLabel *picture = Controls::label(this, "Picture1", 1920, 1920, 4335, 2535, {},
                                      {8.25, false, Qt::AlignLeft | Qt::AlignTop});
    // The same path RunPreparation::prepareRest preloads, so the picture may already be decoded by
    // the time this screen is made.
    picture->setPixmap(Pictures::atLayoutScale(picturePath()));

    Controls::label(this, "Label2", 2520, 4680, 3735, 495, publisherAddress(),
                    {18, false, Qt::AlignHCenter | Qt::AlignTop});

    // The Labels fields are hours, minutes and seconds, and the null hours tells the clock to
    // write and speak no hours.
    m_clock = new CountdownClock(Countdown::Kind::Rest, time, this, {nullptr, m_minutes, seconds});
    // Called here because the first tick is a second away; without it the screen would open with
    // no spoken time.
    describe();
    connect(m_clock, &CountdownClock::ticked, this, [this](const Countdown::Tick &tick) {
        describe();
        if (tick.timeUp)
            emit timeUp();
    });
}

void RestScreen::describe()
{
    // The clock's figures are separate labels; the first speaks them as one sentence.
    m_minutes->setAccessibleName(m_clock->spokenTime());
    // Read as the window opens: the message, then the time the clock shows.
    setAccessibleDescription(AccessibleText::sentence(m_message->text()) + QLatin1Char(' ') + m_minutes->accessibleName());
}

void RestScreen::stopClock() { m_clock->stop(); }

bool RestScreen::isRunning() const { return m_clock->isRunning(); }
