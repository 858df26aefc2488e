#include "report/EndScreen.h"

#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Publisher.h"
#include "platform/SystemColors.h"
#include "platform/Time.h"
#include "platform/Twips.h"

#include <QLineEdit>

EndScreen::EndScreen(TimeSource &time)
    : ExamWindow("payan", Placement::Centred, 7770, 4860)
{
    setWindowTitle(publisherAddress());
    setBackground(Qt::white);

    Controls::label(this, "Label1", 240, 1920, 7095, 1215, publisherAddress(),
                    {36, false, Qt::AlignCenter});

    IntervalTimer *timer = time.createTimer(3000, this, "Timer1");
    connect(timer, &IntervalTimer::timeout, this, &EndScreen::timeUp);
    timer->start();
}
