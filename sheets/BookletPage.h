#pragma once

#include "sheets/BookletText.h"

#include <QFrame>

// Frame3 of a booklet viewer. On screen it is the plain frame that clips the picture; to the
// keyboard and to screen readers it is the list of the booklet's passages and questions,
// read from the text built in beside the picture. Up and Down (Home, End) move between
// them; each move is spoken and asks the viewer to bring the entry into view.
class BookletPage : public QFrame
{
    Q_OBJECT
public:
    BookletPage(QWidget *parent, QList<BookletEntry> entries);

    const QList<BookletEntry> &entries() const { return m_entries; }
    int indexOfQuestion(int number) const;
    // The entry the keyboard stands on, 0 until the candidate moves.
    int current() const { return m_current; }
    // Stands on the entry, speaks it when the page has the focus and asks to show it.
    void setCurrent(int index);

signals:
    void entryChosen(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void announce();

    QList<BookletEntry> m_entries;
    int m_current = 0;
};
