#include "report/ReportCardWindow.h"

#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int rowTops[] = {1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400, 6240};

} // namespace

ReportCardWindow::ReportCardWindow()
    : ExamWindow("karname", Placement::Centred, 7950, 7800)
{
    setWindowTitle(QStringLiteral("نمرات خام به دست آمده"));
    setBackground(SystemColors::color(SystemColors::inactiveCaptionText));

    const Controls::Look buttonLook{8.25, false, Qt::AlignCenter, {}, QColor(192, 192, 255)};
    QPushButton *print = Controls::button(this, "Command1", 4560, 6960, 1815, 495,
                                          QStringLiteral("چاپ کارنامه"), buttonLook);
    QPushButton *exit =
        Controls::button(this, "Command2", 1560, 6960, 1815, 495, QStringLiteral("خروج"), buttonLook);
    connect(print, &QPushButton::clicked, this, &ReportCardWindow::printPressed);
    connect(exit, &QPushButton::clicked, this, &ReportCardWindow::exitPressed);

    for (int i = 0; i < 9; ++i) {
        auto *box = new QLineEdit(QStringLiteral("سفيد"), this);
        box->setObjectName(QString("Text%1").arg(i + 1));
        box->setGeometry(Twips::rect(1440, rowTops[i], 615, 285));
        box->setFont(Fonts::exam(8.25));
        box->setMaxLength(4);
    }
    print->setFocus();
}

void ReportCardWindow::load(const BoxReader &isBoxMarked)
{
    if (m_loaded)
        return;
    m_loaded = true;
    m_tallies = markAnswerSheets(isBoxMarked);
    const ReportCard card = computeReport(m_tallies);
    for (int i = 0; i < 9; ++i)
        findChild<QLineEdit *>(QString("Text%1").arg(i + 1))->setText(card.texts[static_cast<std::size_t>(i)]);
}
