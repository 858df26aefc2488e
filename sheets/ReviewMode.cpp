#include "sheets/ReviewMode.h"

#include "exam/ExamCatalogue.h"
#include "exam/ReviewText.h"
#include "exam/TextRuns.h"
#include "platform/Controls.h"
#include "platform/Fonts.h"
#include "platform/ScoreColours.h"
#include "platform/SystemColors.h"
#include "platform/Twips.h"
#include "platform/AccessibleText.h"
#include "sheets/AnswerSheet.h"
#include "sheets/BookletPage.h"
#include "sheets/BookletViewer.h"

#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTextBrowser>

#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace {

using SheetGeometry::boxHeight;
// The question number's left edge in its frame: the score stands between it and the boxes.
using SheetGeometry::numberLeft;
using SheetGeometry::rowPitch;
// The counts sit under the title when the title is at the top of the window, else over it.
constexpr int countsWidth = 2880;
constexpr int countsHeight = 330;
// The time spent stands beside the counts, after them in reading order.
constexpr int timeWidth = 2520;
// The explanation panel over the foot of the booklet: the selected question stands at the
// booklet's top, above it. It grows with a long explanation, up to what leaves the tallest
// question room above it; the booklet scrolls that much further in review, so that its last
// questions can come up above the panel too.
constexpr int explanationHeight = 2160;
constexpr int tallestExplanation = 3600;

using ScoreColours::keyGreen;
using ScoreColours::wrongRed;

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
        p.setColor(QPalette::WindowText, ScoreColours::of(review.score));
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

ReviewMode::ReviewMode(QWidget *window, AnswerSheet &sheet, BookletViewer &viewer, const SubjectReview &review,
                       qint64 timeOnScreenMs, const Places &places, QList<QPushButton *> replaced)
    : m_replaced(replaced.begin(), replaced.end())
    , m_viewer(viewer)
    , m_sheet(sheet)
    , m_review(review)
{
    const auto onQuestion = [this](int question) { select(question, true); };
    const Subject &subject = *review.subject;
    for (const QuestionReview &question : review.questions) {
        QList<ChoiceBox *> boxes;
        for (int c = 1; c <= 4; ++c) {
            boxes << sheet.box(subject.boxOf(question.question, c));
            // The keyboard on a question's boxes selects it.
            boxes.last()->installEventFilter(this);
        }
        m_widgets << new ResultRow(boxes.first()->parentWidget(), question, boxes, onQuestion);
    }

    const Controls::Look buttonLook = Controls::buttonLook(SystemColors::color(SystemColors::buttonHighlight));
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

    // Counts and time in one row centred on the title, under it when the title is at the top.
    const QRect &t = places.title;
    const bool titleOnTop = t.y() < places.back.y();
    const int top = titleOnTop ? t.y() + t.height() : t.y() - countsHeight;
    const int left = std::max(0, t.x() + t.width() / 2 - (countsWidth + timeWidth) / 2);
    const Controls::Look countsLook{8.25, true, Qt::AlignHCenter | Qt::AlignVCenter};
    QLabel *counts = Controls::label(window, "Label22", left + timeWidth, top, countsWidth, countsHeight,
                                     reviewCountsText(review), countsLook);
    QLabel *time = Controls::label(window, "Label23", left, top, timeWidth, countsHeight,
                                   reviewTimeText(timeOnScreenMs), countsLook);

    const SubjectLayout::Booklet &g = subject.layout.booklet;
    m_explanation = new QTextBrowser(window);
    m_explanation->setObjectName("Text1");
    m_explanation->setGeometry(Twips::rect(g.frameLeft, g.frameTop + g.frameHeight - explanationHeight,
                                           g.frameWidth, explanationHeight));
    viewer.addRoomBelow(tallestExplanation);
    m_explanation->setFont(Fonts::exam(9.75));
    m_explanation->setLayoutDirection(Qt::RightToLeft);
    m_explanation->setFrameShape(QFrame::Box);
    m_explanation->document()->setDocumentMargin(Twips::px(120));
    QPalette paper = m_explanation->palette();
    paper.setColor(QPalette::Base, QColor(255, 255, 240));
    m_explanation->setPalette(paper);
    m_explanation->setFocusPolicy(Qt::StrongFocus);
    // Lines wrap at the panel's width; a formula kept whole never outgrows it.
    m_explanation->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_explanation->hide();
    QWidget::setTabOrder(print, m_explanation);

    m_widgets << m_back << print << counts << time << m_explanation;
    connect(&viewer.page(), &BookletPage::entryChosen, this, [this](int index) {
        const QList<BookletEntry> &entries = m_viewer.page().entries();
        if (index >= 0 && index < entries.size() && entries[index].isQuestion())
            select(entries[index].number, false);
    });
    for (const QPointer<QWidget> &w : std::as_const(m_widgets))
        if (w != m_explanation)
            w->show();
    m_back->setFocus();
}

void ReviewMode::select(int question, bool scroll)
{
    const Subject &subject = *m_review.subject;
    if (question < subject.firstQuestion || question > subject.lastQuestion())
        return;
    if (scroll)
        m_viewer.scrollToQuestion(question);
    if (question == m_selected)
        return;
    m_selected = question;
    const BookletPage &page = m_viewer.page();
    const int index = page.indexOfQuestion(question);
    const QString text = index >= 0 ? page.entries()[index].explanation : QString();
    const QString heading = QStringLiteral("پاسخ تشریحی پرسش %1").arg(question);
    const QString html = QStringLiteral("<div dir=\"rtl\"><b>%1</b><br>%2</div>")
                             .arg(heading.toHtmlEscaped(), keepRunsWhole(text).toHtmlEscaped());
    // Sized first: text poured into a panel too short for it would bring up a scroll bar that
    // narrows its lines and stays.
    fitExplanation(html);
    m_explanation->setHtml(html);
    m_explanation->setAccessibleName(QStringLiteral("پاسخ تشریحی پرسش %1").arg(AccessibleText::persianNumber(question)));
    m_explanation->show();
}

void ReviewMode::fitExplanation(const QString &html)
{
    const SubjectLayout::Booklet &g = m_review.subject->layout.booklet;
    const QRect frame = Twips::rect(g.frameLeft, g.frameTop, g.frameWidth, g.frameHeight);
    const int border = m_explanation->frameWidth();
    QTextDocument measure;
    measure.setDefaultFont(m_explanation->document()->defaultFont());
    measure.setDocumentMargin(m_explanation->document()->documentMargin());
    measure.setHtml(html);
    measure.setTextWidth(frame.width() - 2 * border);
    const int needed = static_cast<int>(std::ceil(measure.size().height())) + 2 * border;
    const int height = std::clamp(needed, Twips::px(explanationHeight), Twips::px(tallestExplanation));
    m_explanation->setGeometry(frame.left(), frame.bottom() + 1 - height, frame.width(), height);
}

bool ReviewMode::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn)
        for (int box = 1; box <= m_sheet.boxCount(); ++box)
            if (m_sheet.box(box) == watched) {
                select(m_review.subject->questionOfBox(box), true);
                break;
            }
    return QObject::eventFilter(watched, event);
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
