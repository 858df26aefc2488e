/*
 * Each say hides and then shows the label, so the notification fires even when the text repeats; a
 * filter on the parent window hides the label with that window.
 */
#include "platform/Announcer.h"

#include "platform/AccessibleFactory.h"

#include <QEvent>

Announcer::Announcer(QWidget *window)
    : QLabel(window)
{
    setObjectName("announcer");
    setGeometry(0, 0, 0, 0);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    AccessibleFactory::makeNotification(this);
    window->installEventFilter(this);
}

void Announcer::say(const QString &text)
{
    hide();
    setText(text);
    show();
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parent() && event->type() == QEvent::Hide)
        hide();
    return false;
}
