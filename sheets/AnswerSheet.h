#pragma once

#include "platform/Controls.h"

#include <QList>

#include <functional>

class QGroupBox;
class QWidget;
struct Subject;
struct SubjectReview;

// One choice box of an answer sheet. It keeps the caption "Check1" like every box, but
// the box is too narrow for it, so only the square is drawn.
class ChoiceBox : public Controls::SquareCheckBox
{
    Q_OBJECT
public:
    ChoiceBox(int number, QWidget *frame);

    // A frozen box keeps its mark whatever input reaches it: clicks, Space, any action.
    void freeze() { m_frozen = true; }
    bool isFrozen() const { return m_frozen; }

protected:
    void nextCheckState() override;

private:
    bool m_frozen = false;
};

// The answer grid of one subject window: four boxes per question, Check1..Check4n,
// box k standing for question (k-1)/4+1 of the window and choice (k-1)%4+1.
// The sheet only holds marks; it judges nothing and never writes a box itself.
class AnswerSheet
{
public:
    AnswerSheet(QWidget *window, const Subject &subject);

    int boxCount() const { return static_cast<int>(m_boxes.size()); }
    // Box numbered from 1; false outside 1..boxCount().
    bool isBoxMarked(int box) const;
    // Question of the window counted from 1, choice 1..4.
    bool isMarked(int question, int choice) const;

    // The review after the exam: every box frozen as it stands, and each question's row
    // shows the key, the wrong marks and its score. A click on a row asks for its question
    // (exam-wide number). Runs once; the exam's controls keep their places.
    void showReview(const SubjectReview &review, const std::function<void(int question)> &onQuestion);
    bool isInReview() const { return m_inReview; }

private:
    QList<ChoiceBox *> m_boxes;
    bool m_inReview = false;
};
