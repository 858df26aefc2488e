#pragma once

#include "exam/Marks.h"
#include "platform/Controls.h"

#include <QList>

class ExamRun;
class QGroupBox;
class QWidget;
struct Subject;

// The grid of a sheet, in twips: a question's row every rowPitch, its boxes boxHeight tall.
namespace SheetGeometry {
inline constexpr int rowPitch = 480;
inline constexpr int firstRowTop = 720;
inline constexpr int boxHeight = 375;
// The question number's left edge in its frame.
inline constexpr int numberLeft = 2040;
} // namespace SheetGeometry

// One choice box of an answer sheet. It keeps the caption "Check1" like every box, but
// the box is too narrow for it, so only the square is drawn.
class ChoiceBox : public Controls::SquareCheckBox
{
    Q_OBJECT
public:
    ChoiceBox(int number, QWidget *frame);
};

// The answer grid of one subject window: four boxes per question, Check1..Check4n, box k
// standing for a question and choice as Subject numbers them. The boxes show the subject's
// marks in the run and write them on every change, whatever path the change took; marks the
// run refuses (frozen once marked) undo the change on the box at once. The sheet judges nothing.
class AnswerSheet
{
public:
    AnswerSheet(QWidget *window, const Subject &subject, ExamRun &run);

    const Marks &marks() const;
    int boxCount() const { return static_cast<int>(m_boxes.size()); }
    // Box numbered from 1; false outside 1..boxCount().
    bool isBoxMarked(int box) const { return marks().isMarked(box); }
    // Question of the window counted from 1, choice 1..4.
    bool isMarked(int question, int choice) const;
    ChoiceBox *box(int box) const { return m_boxes.value(box - 1); }
    // Frame1, and Frame2 in the general windows: each holds an equal share of the questions.
    const QList<QGroupBox *> &frames() const { return m_frames; }

private:
    void boxToggled(int box, bool checked);

    const Subject &m_subject;
    ExamRun &m_run;
    QList<QGroupBox *> m_frames;
    QList<ChoiceBox *> m_boxes;
};
