#include "sheets/ReviewMode.h"

#include "exam/ExamCatalogue.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"
#include "report/Review.h"
#include "sheets/AnswerSheet.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr int rowPitch = 480;
constexpr int boxHeight = 375;
// The question number's left edge in its frame: the score stands between it and the boxes.
constexpr int numberLeft = 2040;
// The counts sit under the title when the title is at the top of the window, else over it.
constexpr int countsWidth = 2880;
constexpr int countsHeight = 330;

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

        auto *score = new QLabel(reviewScoreText(review.score), this);
        score->setObjectName(QStringLiteral("Score%1").arg(review.question));
        score->setFont(Fonts::exam(8.25, true));
        score->setAlignment(Qt::AlignCenter | Qt::AlignAbsolute);
        score->setLayoutDirection(Qt::LeftToRight);
        score->setAttribute(Qt::WA_TransparentForMouseEvents);
        QPalette p = score->palette();
        p.setColor(QPalette::WindowText, review.score > 0 ? keyGreen : review.score < 0 ? wrongRed : blankGrey);
        score->setPalette(p);
        const int left = squareOf(boxes.first()).right() + 3;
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
            const QRect square = squareOf(m_boxes[c - 1]).adjusted(-2, -2, 2, 2);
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
    // The row lies beside the boxes in their frame.
    QRect squareOf(const ChoiceBox *box) const { return box->squareIn(parentWidget()).translated(-pos()); }

    QuestionReview m_review;
    QList<ChoiceBox *> m_boxes;
    std::function<void(int)> m_onQuestion;
};

} // namespace

ReviewMode::ReviewMode(QWidget *window, AnswerSheet &sheet, const SubjectReview &review, const Places &places,
                       QList<QPushButton *> replaced, std::function<void(int)> onQuestion)
    : m_replaced(replaced.begin(), replaced.end())
{
    sheet.freeze();
    const Subject &subject = *review.subject;
    for (const QuestionReview &question : review.questions) {
        QList<ChoiceBox *> boxes;
        for (int c = 1; c <= 4; ++c)
            boxes << sheet.box(subject.boxOf(question.question, c));
        m_widgets << new ResultRow(boxes.first()->parentWidget(), question, boxes, onQuestion);
    }

    const Controls::Look buttonLook{8.25, false, Qt::AlignCenter, {},
                                    SystemColors::color(SystemColors::buttonHighlight)};
    for (QPushButton *b : replaced)
        b->hide();
    const QRect &b = places.back;
    m_back = Controls::button(window, "Command10", b.x(), b.y(), b.width(), b.height(),
                              QStringLiteral("بازگشت به کارنامه"), buttonLook);
    connect(m_back, &QPushButton::clicked, this, &ReviewMode::backRequested);
    const QRect &p = places.print;
    QPushButton *print = Controls::button(window, "Command11", p.x(), p.y(), p.width(), p.height(),
                                          QStringLiteral("چاپ مرور پاسخ ها"), buttonLook);
    connect(print, &QPushButton::clicked, this, &ReviewMode::printRequested);
    QWidget::setTabOrder(m_back, print);

    const QRect &t = places.title;
    const bool titleOnTop = t.y() < places.back.y();
    const int top = titleOnTop ? t.y() + t.height() : t.y() - countsHeight;
    QLabel *counts = Controls::label(window, "Label22", std::max(0, t.x() + t.width() / 2 - countsWidth / 2), top,
                                     countsWidth, countsHeight, reviewCountsText(review),
                                     {8.25, true, Qt::AlignHCenter | Qt::AlignVCenter});
    m_widgets << m_back << print << counts;
    for (QWidget *w : std::as_const(m_widgets))
        w->show();
    m_back->setFocus();
}

// Back may be inside its own click here: Qt guards its click against that.
ReviewMode::~ReviewMode()
{
    for (const QPointer<QWidget> &w : std::as_const(m_widgets))
        delete w.data();
    for (const QPointer<QPushButton> &b : std::as_const(m_replaced))
        if (b)
            b->show();
}
