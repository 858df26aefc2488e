#pragma once

#include "exam/BookletText.h"

#include <QFrame>
#include <QLabel>
#include <QPointer>

// Frame3 of a booklet viewer. On screen it is the plain frame that clips the picture; to the
// keyboard and to screen readers it is the list of the booklet's passages and questions,
// read from the text built in beside the picture. Up and Down (Home, End) move between
// them; each move is spoken and asks the viewer to bring the entry into view. Coming in,
// the reader hears the entry in view.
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
    // Stands on the entry and speaks it when the page has the focus, leaving the view as it is.
    void standOn(int index);
    // Picture1, which the viewer lays in the page.
    void setPicture(QLabel *picture) { m_picture = picture; }
    QLabel *picture() const { return m_picture; }
    // The viewer tells the page which row of the picture (1x) stands at its top edge.
    void setRowAtTop(int row) { m_rowAtTop = row; }
    // The entry a reader coming in should meet: the one stood on while its start is in view,
    // else the last to start at or above the top edge (the first while none has).
    int entryInView() const;
    // The last entry (or question, when `questionsOnly`) to start at or above the top edge;
    // -1 while none has.
    int lastEntryAtTop(bool questionsOnly = false) const;

signals:
    void entryChosen(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    void announce();

    QList<BookletEntry> m_entries;
    QPointer<QLabel> m_picture;
    int m_current = 0;
    int m_rowAtTop = 0;
};
