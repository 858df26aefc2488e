/*
 * Builds a preparing screen from its table facts: the publisher address, a large Loading label
 * with four dot labels, and a small message. Four dot timers with periods of 500, 1000, 1500 and
 * 2000 ms each hide one dot and show the rest, so the dots blink at different rates. A fifth, 3000
 * ms timer fires once, stopping itself before it emits handOff.
 */
#include "flow/PreparingScreen.h"

#include "flow/WindowTable.h"
#include "platform/Controls.h"
#include "platform/Publisher.h"
#include "platform/SystemColors.h"
#include "platform/Time.h"

#include <QLabel>

#include <array>

PreparingScreen::PreparingScreen(WindowId id, const PreparingFacts &facts, TimeSource &time)
    : ExamWindow(id, 7890, 5010, time)
{
    setRole(Desktop::Role::Underneath);
    const QString title = QString::fromUtf16(facts.title);
    const QString message = QString::fromUtf16(facts.message);
    setWindowTitle(title);
    setBackground(SystemColors::color(SystemColors::buttonHighlight));

    const Controls::Look big{27.75, true, Qt::AlignLeft | Qt::AlignTop};
    Controls::Look address = big;
    address.color = SystemColors::color(SystemColors::inactiveCaptionText);
    address.alignment = Qt::AlignHCenter | Qt::AlignTop;
    Controls::label(this, "Label7", 960, 0, facts.addressWidth, 735, publisherAddress(),
                    address);
    Controls::label(this, "Label1", 2640, 2040, 2295, 975, "Loading ", big);

    std::array<QLabel *, 4> dots{};
    for (int i = 0; i < 4; ++i)
        dots[i] = Controls::label(this, QString("Label%1").arg(i + 2), 5040 + 240 * i, 2040, 375,
                                  855, ".", big);

    const Controls::Look small{8.25, false, Qt::AlignRight | Qt::AlignTop, QColor(128, 128, 128)};
    Controls::label(this, "Label6", facts.messageLeft, 3960, facts.messageWidth, 255, message, small);
    // Read as the window opens: its name, then the message if that says more.
    setAccessibleName(title);
    // Compares against the name just set, so a message equal to the title is not spoken twice.
    if (accessibleName() != message)
        setAccessibleDescription(message);

    // Timer k hides dot k and shows the other three; the dot timers never stop.
    for (int k = 0; k < 4; ++k) {
        IntervalTimer *t = time.createTimer(500 * (k + 1), this, QString("Timer%1").arg(k + 1));
        // dots holds only label pointers, so each lambda gets its own cheap copy of the array.
        connect(t, &IntervalTimer::timeout, this, [dots, k] {
            for (int i = 0; i < 4; ++i)
                if (i != k)
                    dots[i]->show();
            dots[k]->hide();
        });
        t->start();
    }
    IntervalTimer *handOffTimer = time.createTimer(3000, this, "Timer5");
    connect(handOffTimer, &IntervalTimer::timeout, this, [this, handOffTimer] {
        // Stopped before emitting so no second timeout can hand the run on again.
        handOffTimer->stop();
        emit handOff();
    });
    handOffTimer->start();
}
