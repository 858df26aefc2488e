#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>

class AnswerSheet;
class Announcer;
class BookletViewer;
class QPushButton;
class QWidget;
struct Subject;

// The keyboard of a subject window beyond Qt's own keys. The answer sheet is one stop in
// the Tab order that remembers its box; inside it Up and Down move between questions and
// Left and Right between choices, in the sheet's right-to-left order (choice 1 is the
// rightmost box, so Left goes on to the next choice). Page Up and Page Down page the
// booklet from anywhere in the window without moving the focus, and a screen reader hears
// the question that comes to the top.
class SheetKeyboard : public QObject
{
    Q_OBJECT
public:
    // After the sheet, the booklet and its scroll bar, Tab goes on through `buttons` in order.
    SheetKeyboard(QWidget *window, const Subject &subject, const AnswerSheet &sheet, BookletViewer &viewer,
                  const QList<QPushButton *> &buttons, Announcer &announcer);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The box an arrow leads to from box k (1-based), or k where the sheet ends.
    int arrowTarget(int k, int key) const;

    // Boxes are watched while their window is torn down, so they are held and looked up
    // as plain widgets and objects, never as buttons.
    QList<QPointer<QWidget>> m_boxes;
    QHash<const QObject *, int> m_numbers;
    int m_current = 1;
};

// Names every box of the sheet for screen readers ("پرسش ۳۱، گزینه ب") and its frames, and
// gives the booklet its language.
void describeSheet(const AnswerSheet &sheet, BookletViewer &viewer, const Subject &subject);
// The question whose text stands at the top of the booklet's frame: the last to start at or
// above its top edge, the first question while the booklet shows what comes before it.
int questionAtTop(const BookletViewer &viewer, const Subject &subject);
