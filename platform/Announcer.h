#pragma once

#include <QLabel>

// Speaks a line to screen readers wherever the keyboard stands, without moving it. It is a
// label of no size with the notification role, shown anew for each line: screen readers
// present a notification as it appears, whichever widget has the focus. It hides with its
// window, so showing the window again repeats nothing.
class Announcer : public QLabel
{
    Q_OBJECT
public:
    explicit Announcer(QWidget *window);

    void say(const QString &text);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
