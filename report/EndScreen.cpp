#include "report/EndScreen.h"

#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Publisher.h"
#include "platform/SystemColors.h"
#include "platform/Time.h"
#include "platform/Twips.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// An empty, read-only text box used as a coloured band; the bands run a little past the
// client area on the right (and the lower one past the bottom), as laid out.
void band(QWidget *window, const QString &name, int top)
{
    auto *box = new QLineEdit(window);
    box->setObjectName(name);
    box->setGeometry(Twips::rect(0, top, 7815, 1575));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    QPalette p = box->palette();
    p.setColor(QPalette::Base, SystemColors::color(SystemColors::windowFrame));
    box->setPalette(p);
}

} // namespace

EndScreen::EndScreen(TimeSource &time)
    : ExamWindow(WindowId::payan, 7770, 4860, time)
{
    setWindowTitle(QStringLiteral("پايان آزمون"));
    setBackground(Qt::white);
    setFont(Fonts::exam(9));
    // A screen reader says what the window is, then the address it shows.
    setAccessibleName(QStringLiteral("پايان آزمون"));
    setAccessibleDescription(publisherAddress());

    band(this, "Text2", 0);
    band(this, "Text1", 3360);
    // The address is Latin text: it reads left to right.
    QLabel *address = Controls::label(this, "Label1", 240, 1920, 7095, 1215, publisherAddress(),
                                      {36, false, Qt::AlignCenter});
    address->setLayoutDirection(Qt::LeftToRight);

    // Runs from creation: the program ends 3 s after this window first appears.
    IntervalTimer *timer = time.createTimer(3000, this, "Timer1");
    connect(timer, &IntervalTimer::timeout, this, &EndScreen::timeUp);
    timer->start();
}
