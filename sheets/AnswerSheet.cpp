#include "sheets/AnswerSheet.h"

#include "exam/ExamCatalogue.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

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

// The square of a choice box, in the box's coordinates: the style's square for a box of the
// unscaled size, scaled with the layout so the sheet keeps its proportions at any size.
QRect squareOf(const QWidget *box, QStyleOptionButton option)
{
    const double scale = Twips::scale();
    option.rect = QRect(QPoint(0, 0), (QSizeF(box->size()) / scale).toSize());
    const QRect square = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
    return {QPoint(qRound(square.left() * scale), qRound(square.top() * scale)),
            QSize(qRound(square.width() * scale), qRound(square.height() * scale))};
}

// The column header keeps its text and place, but the frame draws it: each letter centred
// over its column's squares, which spaces alone cannot do in a proportional font, and the
// leftmost column's letter stands partly outside the label.
class ColumnHeader : public QLabel
{
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent *) override {}
};

// A group frame drawn the classic way: an etched line at half the caption's height, broken
// by the caption at the right, so the line stays clear of the column header below it.
class SheetFrame : public QGroupBox
{
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const QFontMetrics metrics(font());
        const int lineTop = metrics.height() / 2;
        const QRect line = rect().adjusted(0, lineTop, -2, -2);
        painter.setPen(SystemColors::color(SystemColors::buttonShadow));
        painter.drawRect(line);
        painter.setPen(SystemColors::color(SystemColors::buttonHighlight));
        painter.drawRect(line.translated(1, 1));

        const int captionWidth = metrics.horizontalAdvance(title());
        const QRect caption(width() - Twips::px(120) - captionWidth, 0, captionWidth, metrics.height());
        painter.fillRect(caption, palette().color(QPalette::Window));
        painter.setPen(palette().color(QPalette::WindowText));
        painter.drawText(caption, Qt::AlignCenter | Qt::TextDontClip, title());

        if (const auto *header = findChild<ColumnHeader *>())
            drawColumnLetters(painter, *header);
    }

private:
    void drawColumnLetters(QPainter &painter, const QLabel &header) const
    {
        const auto *box = findChild<ChoiceBox *>();
        if (!box)
            return;
        QStyleOptionButton option;
        option.initFrom(box);
        const int squareCentre = squareOf(box, option).center().x();
        const QStringList letters = header.text().simplified().split(QLatin1Char(' '));
        painter.setFont(header.font());
        painter.setPen(header.palette().color(QPalette::WindowText));
        const int count = std::min(4, static_cast<int>(letters.size()));
        for (int choice = 1; choice <= count; ++choice) {
            const int centre = Twips::px(choiceLeft[choice - 1]) + squareCentre;
            const QRect cell(centre - header.width(), header.y(), 2 * header.width(), header.height());
            painter.drawText(cell, Qt::AlignHCenter | Qt::AlignTop, letters[choice - 1]);
        }
    }
};

QGroupBox *makeFrame(QWidget *window, const FramePlace &place)
{
    auto *frame = new SheetFrame(QStringLiteral("   پاسخنامه   "), window);
    frame->setObjectName(QString::fromLatin1(place.name));
    frame->setGeometry(Twips::rect(place.left, place.top, frameWidth, place.height));
    frame->setFont(Fonts::exam(8.25));
    frame->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    setGrey(frame);
    auto *header = new ColumnHeader(QStringLiteral("الف    ب      ج      د   "), frame);
    header->setObjectName("HeaderLabel");
    header->setGeometry(Twips::rect(240, 240, 2055, 255));
    header->setFont(Fonts::exam(9, true));
    header->setAlignment(Qt::AlignLeft | Qt::AlignTop | Qt::AlignAbsolute);
    header->setLayoutDirection(Qt::RightToLeft);
    header->setAttribute(Qt::WA_TransparentForMouseEvents);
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
    // The style draws its square at its own size; the painter scales it with the layout.
    const double scale = Twips::scale();
    const QRect square = squareOf(this, option);
    option.rect = QRect(QPoint(qRound(square.left() / scale), qRound(square.top() / scale)),
                        QSize(qRound(square.width() / scale), qRound(square.height() / scale)));
    painter.scale(scale, scale);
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

#include "AnswerSheet.moc"
