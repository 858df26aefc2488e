#pragma once

#include "exam/Marks.h"
#include "platform/Controls.h"

#include <QList>

class QGroupBox;
class QWidget;
struct Subject;

// One choice box of an answer sheet. It keeps the caption "Check1" like every box, but
// the box is too narrow for it, so only the square is drawn.
class ChoiceBox : public Controls::SquareCheckBox
{
    Q_OBJECT
public:
    ChoiceBox(int number, QWidget *frame);
};

// The answer grid of one subject window: four boxes per question, Check1..Check4n, box k
// standing for a question and choice as Subject numbers them. The boxes show the sheet's
// marks and write them on every change, whatever path the change took; frozen marks undo
// the change on the box at once. The sheet judges nothing.
class AnswerSheet
{
public:
    AnswerSheet(QWidget *window, const Subject &subject);

    const Marks &marks() const { return m_marks; }
    int boxCount() const { return m_marks.boxCount(); }
    // Box numbered from 1; false outside 1..boxCount().
    bool isBoxMarked(int box) const { return m_marks.isMarked(box); }
    // Question of the window counted from 1, choice 1..4.
    bool isMarked(int question, int choice) const;
    ChoiceBox *box(int box) const { return m_boxes.value(box - 1); }

    // From now on no mark changes.
    void freeze() { m_marks.freeze(); }

private:
    void boxToggled(int box, bool checked);

    Marks m_marks;
    QList<ChoiceBox *> m_boxes;
};
