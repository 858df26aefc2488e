#include "flow/YesNoDialog.h"

#include "platform/Controls.h"
#include "platform/Publisher.h"

#include <QLabel>
#include <QPushButton>

namespace {

QString questionOf(const QString &name)
{
    if (name == "form20")
        return QStringLiteral("آيا شما واقعا قصد خروج از آزمون را داريد؟");
    if (name == "exit2")
        return QStringLiteral("آيا آزمون عمومي شما به پايان رسيد؟");
    return QStringLiteral("آيا آزمون تخصصي شما به پايان رسيد؟");
}

} // namespace

YesNoDialog::YesNoDialog(const QString &name)
    : ExamWindow(name, Placement::Centred, 4710, 2475)
{
    setWindowTitle(publisherAddress());
    setBackground(QColor(224, 224, 224));

    QLabel *question = Controls::label(this, "Label1", name == "form20" ? 840 : 1080, 720, 3015, 615,
                                       questionOf(name),
                                       {8.25, false, Qt::AlignHCenter | Qt::AlignTop, QColor(64, 64, 64)});
    question->setWordWrap(true);

    m_no = Controls::button(this, "Command3", 960, 1440, 1095, 375, QStringLiteral("خير"));
    QPushButton *yesButton =
        Controls::button(this, "Command1", 2640, 1440, 1095, 375, QStringLiteral("بله"));
    // No comes first in the tab order, so it holds the focus.
    setTabOrder(m_no, yesButton);
    m_no->setFocus();

    connect(m_no, &QPushButton::clicked, this, &QWidget::hide);
    connect(yesButton, &QPushButton::clicked, this, &YesNoDialog::yes);
}

void YesNoDialog::prepareToShow() { m_no->setFocus(); }
