#pragma once

#include <QList>

class QCheckBox;
class QWidget;
struct Subject;

// The answer grid of one subject window: four boxes per question, Check1..Check4n,
// box k standing for question (k-1)/4+1 of the window and choice (k-1)%4+1.
// The sheet only holds marks; it judges nothing.
class AnswerSheet
{
public:
    AnswerSheet(QWidget *window, const Subject &subject);

    int boxCount() const { return static_cast<int>(m_boxes.size()); }
    // Box numbered from 1.
    bool isBoxMarked(int box) const;
    // Question of the window counted from 1, choice 1..4.
    bool isMarked(int question, int choice) const;

private:
    QList<QCheckBox *> m_boxes;
};
