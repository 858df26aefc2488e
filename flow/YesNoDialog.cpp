#include "flow/YesNoDialog.h"

#include "flow/WindowTable.h"
#include "platform/Controls.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

YesNoDialog::YesNoDialog(WindowId id, const DialogFacts &facts, TimeSource &time)
    : ExamWindow(id, 4710, 2475, time)
{
    setRole(Desktop::Role::Dialog);
    setWindowTitle(QString::fromUtf16(facts.question));
    setBackground(QColor(224, 224, 224));

    QLabel *question = Controls::label(this, "Label1", facts.questionLeft, 720, 3015, 615, windowTitle(),
                                       {8.25, false, Qt::AlignHCenter | Qt::AlignTop, QColor(64, 64, 64)});
    question->setWordWrap(true);
    // A screen reader announces the question, as the title bar shows it.
    setAccessibleName(question->text());

    m_no = Controls::button(this, "Command3", 960, 1440, 1095, 375, QStringLiteral("خير"));
    QPushButton *yesButton =
        Controls::button(this, "Command1", 2640, 1440, 1095, 375, QStringLiteral("بله"));
    // No comes first in the tab order, so it holds the focus, and is drawn as the default:
    // Enter presses it.
    setTabOrder(m_no, yesButton);
    m_no->setDefault(true);
    m_no->setFocus();

    connect(m_no, &QPushButton::clicked, this, &QWidget::hide);
    connect(yesButton, &QPushButton::clicked, this, &YesNoDialog::yes);
}

void YesNoDialog::prepareToShow()
{
    m_no->setFocus();
    showFocusMark();
}

void YesNoDialog::showEvent(QShowEvent *event)
{
    // Showing a window clears the mark Qt otherwise draws only once a key moved the focus.
    showFocusMark();
    ExamWindow::showEvent(event);
}

void YesNoDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        m_no->click();
        return;
    }
    ExamWindow::keyPressEvent(event);
}

void YesNoDialog::showFocusMark()
{
    // From the opening, not only once the keyboard was used: it tells what Enter does.
    setAttribute(Qt::WA_KeyboardFocusChange);
    m_no->update();
}
