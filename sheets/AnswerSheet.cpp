#include "sheets/AnswerSheet.h"

#include "exam/ExamCatalogue.h"
#include "exam/ExamRun.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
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
using SheetGeometry::boxHeight;
using SheetGeometry::firstRowTop;
using SheetGeometry::numberLeft;
using SheetGeometry::rowPitch;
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

    ColumnHeader *columnHeader = nullptr;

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

        if (columnHeader)
            drawColumnLetters(painter, *columnHeader);
    }

private:
    void drawColumnLetters(QPainter &painter, const QLabel &header) const
    {
        // The first four boxes of the frame are its first row, choices 1 to 4.
        const auto boxes = findChildren<ChoiceBox *>(Qt::FindDirectChildrenOnly);
        const QStringList letters = header.text().simplified().split(QLatin1Char(' '));
        painter.setFont(header.font());
        painter.setPen(header.palette().color(QPalette::WindowText));
        const int count = std::min({4, static_cast<int>(letters.size()), static_cast<int>(boxes.size())});
        for (int choice = 1; choice <= count; ++choice) {
            const int centre = boxes[choice - 1]->squareIn(this).center().x();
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
    frame->columnHeader = header;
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
    : SquareCheckBox(QStringLiteral("Check1"), frame)
{
    setObjectName(QStringLiteral("Check%1").arg(number));
    setLayoutDirection(Qt::LeftToRight);
    setFont(Fonts::exam(8.25));
    // A button fills with its Button colour by default; the box shares the sheet's grey.
    setBackgroundRole(QPalette::Window);
    setGrey(this);
}

AnswerSheet::AnswerSheet(QWidget *window, const Subject &subject, ExamRun &run)
    : m_subject(subject)
    , m_run(run)
{
    QList<QGroupBox *> &frames = m_frames;
    switch (subject.layout.sheet) {
    case SubjectLayout::Sheet::TwoFrames:
        for (const FramePlace &place : generalFrames)
            frames << makeFrame(window, place);
        break;
    case SubjectLayout::Sheet::OneFrame: frames << makeFrame(window, specializedFrame); break;
    case SubjectLayout::Sheet::OneFrameLower: frames << makeFrame(window, zabantFrame); break;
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
            const int k = subject.boxOf(number, choice);
            auto *box = new ChoiceBox(k, frame);
            box->setGeometry(Twips::rect(choiceLeft[choice - 1], top, 255, boxHeight));
            // Every way a box changes (click, Space, click(), toggle(), setChecked(), an
            // accessibility action) ends in toggled.
            QObject::connect(box, &QAbstractButton::toggled, box, [this, k](bool checked) { boxToggled(k, checked); });
            m_boxes.append(box);
        }
    }
}

bool AnswerSheet::isMarked(int question, int choice) const
{
    if (question < 1 || choice < 1 || choice > 4)
        return false;
    return isBoxMarked(m_subject.boxOf(m_subject.firstQuestion + question - 1, choice));
}

const Marks &AnswerSheet::marks() const { return m_run.marks(m_subject); }

void AnswerSheet::boxToggled(int box, bool checked)
{
    if (m_run.setMark(m_subject, box, checked))
        return;
    // Refused: the box shows the marks again, without a second round through here.
    ChoiceBox *b = m_boxes[box - 1];
    const QSignalBlocker quiet(b);
    b->setChecked(marks().isMarked(box));
}

#include "AnswerSheet.moc"
