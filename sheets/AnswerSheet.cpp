#include "sheets/AnswerSheet.h"

#include "exam/ExamCatalogue.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace {

const QColor sheetGrey(192, 192, 192);

struct FramePlace
{
    const char *name;
    int left;
    int top;
    int height;
};

// General windows: the right-hand frame holds the first half of the questions.
constexpr FramePlace generalFrames[] = {{"Frame1", 2520, 1080, 7935}, {"Frame2", 0, 1080, 7935}};
constexpr FramePlace zabantFrame{"Frame1", 360, 1920, 5775};
constexpr FramePlace specializedFrame{"Frame1", 360, 960, 7935};

constexpr int frameWidth = 2535;
constexpr int rowPitch = 480;
constexpr int firstRowTop = 720;
// Left edge of the box of choice c (1..4): choice 1 rightmost.
constexpr int choiceLeft[] = {1560, 1080, 600, 120};

void setGrey(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, sheetGrey);
    w->setPalette(p);
    w->setAutoFillBackground(true);
}

QGroupBox *makeFrame(QWidget *window, const FramePlace &place)
{
    auto *frame = new QGroupBox(QStringLiteral("   پاسخنامه   "), window);
    frame->setObjectName(QString::fromLatin1(place.name));
    frame->setGeometry(Twips::rect(place.left, place.top, frameWidth, place.height));
    frame->setFont(Fonts::exam(8.25));
    frame->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    setGrey(frame);
    Controls::label(frame, "HeaderLabel", 240, 240, 2055, 255,
                    QStringLiteral("الف    ب      ج      د   "),
                    {9, true, Qt::AlignLeft | Qt::AlignTop});
    return frame;
}

} // namespace

ChoiceBox::ChoiceBox(int number, QWidget *frame)
    : QCheckBox(QStringLiteral("Check1"), frame)
{
    setObjectName(QStringLiteral("Check%1").arg(number));
    setLayoutDirection(Qt::LeftToRight);
    setFont(Fonts::exam(8.25));
    // A button fills with its Button colour by default; the box shares the sheet's grey.
    setBackgroundRole(QPalette::Window);
    setGrey(this);
}

void ChoiceBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.rect = style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, this);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = option.rect.adjusted(-2, -2, 2, 2);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool ChoiceBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

AnswerSheet::AnswerSheet(QWidget *window, const Subject &subject)
{
    QList<QGroupBox *> frames;
    if (subject.section == Section::General) {
        for (const FramePlace &place : generalFrames)
            frames << makeFrame(window, place);
    } else {
        frames << makeFrame(window, subject.window == "zabant" ? zabantFrame : specializedFrame);
    }
    const int rowsPerFrame = subject.questionCount / static_cast<int>(frames.size());

    for (int i = 0; i < subject.questionCount; ++i) {
        QGroupBox *frame = frames[i / rowsPerFrame];
        const int top = firstRowTop + rowPitch * (i % rowsPerFrame);
        const int number = subject.firstQuestion + i;
        Controls::label(frame, QStringLiteral("NumberLabel%1").arg(number), 2040, top,
                        number >= 100 ? 495 : 375, 255, QStringLiteral("( %1").arg(number),
                        {9.75, false, Qt::AlignLeft | Qt::AlignTop});
        for (int choice = 1; choice <= 4; ++choice) {
            auto *box = new ChoiceBox(4 * i + choice, frame);
            box->setGeometry(Twips::rect(choiceLeft[choice - 1], top, 255, 375));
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
    if (question < 1 || choice < 1 || choice > 4)
        return false;
    return isBoxMarked(4 * (question - 1) + choice);
}
