#include "sheets/AnswerSheet.h"

#include "exam/ExamCatalogue.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QCheckBox>
#include <QGroupBox>

namespace {

const QColor sheetGrey(192, 192, 192);

struct FramePlace
{
    int left;
    int top;
    int height;
};

QGroupBox *makeFrame(QWidget *window, const QString &name, FramePlace place)
{
    auto *frame = new QGroupBox(QStringLiteral("   پاسخنامه   "), window);
    frame->setObjectName(name);
    frame->setGeometry(Twips::rect(place.left, place.top, 2535, place.height));
    frame->setFont(Fonts::exam(8.25));
    frame->setAlignment(Qt::AlignRight);
    QPalette p = frame->palette();
    p.setColor(QPalette::Window, sheetGrey);
    frame->setPalette(p);
    frame->setAutoFillBackground(true);
    Controls::label(frame, "Label" + name.right(1) + "H", 240, 240, 2055, 255,
                    QStringLiteral("الف    ب      ج      د   "),
                    {9, true, Qt::AlignRight | Qt::AlignTop});
    return frame;
}

} // namespace

AnswerSheet::AnswerSheet(QWidget *window, const Subject &subject)
{
    const bool general = subject.section == Section::General;
    const int rowsPerFrame = general ? subject.questionCount / 2 : subject.questionCount;

    QList<QGroupBox *> frames;
    if (general) {
        frames << makeFrame(window, "Frame1", {2520, 1080, 7935})
               << makeFrame(window, "Frame2", {0, 1080, 7935});
    } else if (subject.window == "zabant") {
        frames << makeFrame(window, "Frame1", {360, 1920, 5775});
    } else {
        frames << makeFrame(window, "Frame1", {360, 960, 7935});
    }

    for (int i = 0; i < subject.questionCount; ++i) {
        QGroupBox *frame = frames[i / rowsPerFrame];
        const int row = i % rowsPerFrame;
        const int top = 720 + 480 * row;
        const int number = subject.firstQuestion + i;
        Controls::label(frame, QString("Label%1").arg(number), 2040, top, number >= 100 ? 495 : 375,
                        255, QString("( %1").arg(number), {9.75, false, Qt::AlignLeft | Qt::AlignTop});
        for (int choice = 1; choice <= 4; ++choice) {
            auto *box = new QCheckBox(QStringLiteral("Check1"), frame);
            box->setObjectName(QString("Check%1").arg(4 * i + choice));
            // Choice 1 is the rightmost box of the row.
            box->setGeometry(Twips::rect(1560 - 480 * (choice - 1), top, 255, 375));
            box->setLayoutDirection(Qt::LeftToRight);
            m_boxes.append(box);
        }
    }
}

bool AnswerSheet::isBoxMarked(int box) const
{
    if (box < 1 || box > boxCount())
        return false;
    return m_boxes[box - 1]->isChecked();
}

bool AnswerSheet::isMarked(int question, int choice) const
{
    if (choice < 1 || choice > 4)
        return false;
    return isBoxMarked(4 * (question - 1) + choice);
}
