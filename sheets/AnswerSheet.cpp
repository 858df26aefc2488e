#include "sheets/AnswerSheet.h"

#include "exam/ExamCatalogue.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include "report/Review.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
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
constexpr int boxHeight = 375;
constexpr int numberLeft = 2040;
// Left edge of the box of choice c (1..4): choice 1 rightmost.
constexpr int choiceLeft[] = {1560, 1080, 600, 120};

void setGrey(QWidget *w)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, sheetGrey);
    w->setPalette(p);
    w->setAutoFillBackground(true);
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
        const int squareCentre = box->square().center().x();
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

const QColor keyGreen(0, 128, 0);
const QColor wrongRed(204, 0, 0);
const QColor blankGrey(64, 64, 64);

// One question's row in the review: a green square round the key's box, a red one round
// each wrongly marked box, and the score between the boxes and the number. It lies over
// the row, so a click anywhere on it (the number included) asks for the question.
class ResultRow : public QWidget
{
public:
    ResultRow(QWidget *frame, const QuestionReview &review, const QList<ChoiceBox *> &boxes,
              std::function<void(int)> onQuestion)
        : QWidget(frame)
        , m_review(review)
        , m_boxes(boxes)
        , m_onQuestion(std::move(onQuestion))
    {
        setObjectName(QStringLiteral("Result%1").arg(review.question));
        setCursor(Qt::PointingHandCursor);
        setToolTip(QStringLiteral("نمايش اين سوال در دفترچه"));
        const QRect first = boxes.first()->geometry();
        setGeometry(0, first.top() - Twips::px(rowPitch - boxHeight) / 2, frame->width(),
                    Twips::px(rowPitch));

        // The score stands in the gap between the first choice's square and the number.
        auto *score = new QLabel(reviewScoreText(review.score), this);
        score->setObjectName(QStringLiteral("Score%1").arg(review.question));
        score->setFont(Fonts::exam(8.25, true));
        score->setAlignment(Qt::AlignCenter | Qt::AlignAbsolute);
        score->setLayoutDirection(Qt::LeftToRight);
        score->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette p = score->palette();
        p.setColor(QPalette::WindowText, review.score > 0 ? keyGreen : review.score < 0 ? wrongRed : blankGrey);
        score->setPalette(p);
        const ChoiceBox *box1 = boxes.first();
        const int left = box1->geometry().left() + box1->square().right() + 3;
        score->setGeometry(left, 0, Twips::px(numberLeft) - left, height());
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        for (int c = 1; c <= 4; ++c) {
            const bool marked = m_review.marked[static_cast<std::size_t>(c - 1)];
            const bool key = c == m_review.key;
            if (!key && !marked)
                continue;
            const ChoiceBox *box = m_boxes[c - 1];
            const QRect square = box->square().translated(box->geometry().topLeft() - pos()).adjusted(-2, -2, 2, 2);
            painter.setPen(QPen(key ? keyGreen : wrongRed, 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(QRectF(square).adjusted(0.5, 0.5, -0.5, -0.5));
        }
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_onQuestion(m_review.question);
    }
    void mousePressEvent(QMouseEvent *event) override { event->accept(); }

private:
    QuestionReview m_review;
    QList<ChoiceBox *> m_boxes;
    std::function<void(int)> m_onQuestion;
};

} // namespace

ChoiceBox::ChoiceBox(int number, QWidget *frame)
    : SquareCheckBox(QStringLiteral("Check1"), frame)
{
    setObjectName(QStringLiteral("Check%1").arg(number));
    setLayoutDirection(Qt::LeftToRight);
    setFont(Fonts::exam(8.25));
    // A button fills with its Button colour by default; the box shares the sheet's grey.
    setBackgroundRole(QPalette::Window);
    setGrey(this);
}

void ChoiceBox::nextCheckState()
{
    if (!m_frozen)
        QCheckBox::nextCheckState();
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
        Controls::label(frame, QStringLiteral("NumberLabel%1").arg(number), numberLeft, top,
                        number >= 100 ? 495 : 375, 255, QStringLiteral("( %1").arg(number),
                        {9.75, false, Qt::AlignLeft | Qt::AlignTop});
        for (int choice = 1; choice <= 4; ++choice) {
            auto *box = new ChoiceBox(4 * i + choice, frame);
            box->setGeometry(Twips::rect(choiceLeft[choice - 1], top, 255, boxHeight));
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

void AnswerSheet::showReview(const SubjectReview &review, const std::function<void(int)> &onQuestion)
{
    if (m_inReview)
        return;
    m_inReview = true;
    for (ChoiceBox *box : std::as_const(m_boxes))
        box->freeze();
    for (const QuestionReview &question : review.questions) {
        const int first = 4 * (question.question - review.subject->firstQuestion);
        const QList<ChoiceBox *> boxes = m_boxes.mid(first, 4);
        auto *row = new ResultRow(boxes.first()->parentWidget(), question, boxes, onQuestion);
        row->show();
    }
}

#include "AnswerSheet.moc"
