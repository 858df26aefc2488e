#include "flow/StartWindow.h"

#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Publisher.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

StartWindow::StartWindow()
    : ExamWindow("Form1", Placement::Centred, 10065, 7140)
{
    setWindowTitle(publisherAddress());
    setBackground(SystemColors::color(SystemColors::infoBackground));

    Controls::label(this, "Label9", 1080, 4680, 8295, 375,
                    QStringLiteral("من کليه جوانب را در نظر گرفته و آماده شروع آزمون هستم"),
                    {8.25, false, Qt::AlignRight | Qt::AlignTop,
                     SystemColors::color(SystemColors::darkShadow3d)});

    m_agree = new QCheckBox(this);
    m_agree->setObjectName("Check1");
    m_agree->setGeometry(Twips::rect(9480, 4680, 255, 195));

    m_start = Controls::button(this, "Command1", 1800, 5280, 6615, 855,
                               QStringLiteral("شروع آزمون عمومي"), {12});
    m_start->setEnabled(false);

    // Only a change made by the user counts: a click or the space key.
    connect(m_agree, &QCheckBox::clicked, this,
            [this](bool ticked) { m_start->setEnabled(ticked); });
    connect(m_start, &QPushButton::clicked, this, &StartWindow::startPressed);

    Controls::label(this, "Label11", 8760, 6840, 975, 255, "ver  1.0.0.0");
}
