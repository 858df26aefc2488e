#include "report/AnalysisPrint.h"

#include "exam/ExamCatalogue.h"
#include "platform/Fonts.h"
#include "platform/ScoreColours.h"
#include "report/PrintPalette.h"
#include "report/PaceChart.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>

namespace {

using namespace PrintPalette;

// Millimetres on the painter's device.
class Paper
{
public:
    explicit Paper(QPainter &p)
        : painter(p)
        , unit(p.device()->logicalDpiX() / 25.4)
    {}

    QPainter &painter;
    const double unit;

    double mm(double millimetres) const { return millimetres * unit; }

    void text(const QRectF &box, const QString &s, const QFont &font, const QColor &colour,
              Qt::Alignment align = Qt::AlignRight, int flags = 0)
    {
        painter.setFont(font);
        painter.setPen(colour);
        painter.setLayoutDirection(Qt::RightToLeft);
        painter.drawText(box, static_cast<int>(align | Qt::AlignAbsolute | Qt::AlignVCenter) | flags, s);
    }

    void rule(double left, double right, double y, const QColor &colour, double width)
    {
        painter.setPen(QPen(colour, mm(width)));
        painter.drawLine(QPointF(left, y), QPointF(right, y));
    }

    void fill(const QRectF &box, const QColor &colour)
    {
        painter.fillRect(box, colour);
    }

    double heading(const QRectF &frame, double y, const QString &title)
    {
        const QRectF line(frame.left(), y, frame.width(), mm(8));
        text(line, title, Fonts::printed(12.5, true), accent);
        rule(frame.left(), frame.right(), line.bottom(), hairline, 0.25);
        return line.bottom() + mm(3);
    }
};

QString sectionName(Section section)
{
    return section == Section::General ? QStringLiteral("آزمون عمومی") : QStringLiteral("آزمون تخصصی");
}

// A figure that keeps its sign in front inside right-to-left text.
QString figure(const QString &text) { return QChar(0x200E) + text; }

constexpr double rowHeight = 5.6;
constexpr double topicWidth = 40;
constexpr double figureWidth = 9.6;
constexpr double gutter = 6;

// One column of the topic table: a heading row, then per subject its title and its topics.
void topicColumn(Paper &paper, double right, double width, double y, const QList<TopicResult> &topics)
{
    const QFont body = Fonts::printed(8.5);
    const QFont bold = Fonts::printed(8.5, true);
    const QFont small = Fonts::printed(7.5, true);
    const double height = paper.mm(rowHeight);
    auto cells = [&](double top, const QStringList &texts, const QFont &font, const QList<QColor> &colours) {
        double r = right;
        for (qsizetype c = 0; c < texts.size(); ++c) {
            const double w = paper.mm(c == 0 ? width - 5 * figureWidth : figureWidth);
            paper.text(QRectF(r - w, top, w, height), texts[c], font, colours.value(c, ink),
                       c == 0 ? Qt::AlignRight : Qt::AlignHCenter);
            r -= w;
        }
    };
    const double left = right - paper.mm(width);
    cells(y, {QStringLiteral("مبحث"), QStringLiteral("سوال"), QStringLiteral("درست"), QStringLiteral("نادرست"),
              QStringLiteral("بی‌پاسخ"), QStringLiteral("درصد")},
          small, {muted, muted, muted, muted, muted, muted});
    y += height;
    paper.rule(left, right, y, accent, 0.3);
    const Subject *current = nullptr;
    for (const TopicResult &t : topics) {
        if (t.subject != current) {
            current = t.subject;
            paper.fill(QRectF(left, y, right - left, height), band);
            paper.text(QRectF(left, y, right - left - paper.mm(1), height), current->title, bold, accent);
            y += height;
        }
        cells(y,
              {t.topic, QString::number(t.questions), QString::number(t.right), QString::number(t.wrong),
               QString::number(t.blank), figure(analysisPercentText(t.percentage))},
              body, {ink, ink, ink, ink, ink, t.percentage < 0 ? ScoreColours::wrongRed : ink});
        y += height;
        paper.rule(left, right, y, hairline, 0.15);
    }
}

void topicsPage(Paper &paper, const QRectF &frame, const RunAnalysis &analysis)
{
    double y = paper.heading(frame, frame.top(), QStringLiteral("تحلیل آزمون: نتیجه هر مبحث"));
    const QRectF sentence(frame.left(), y, frame.width(), paper.mm(12));
    paper.text(sentence, weakestSentence(analysis.weakest), Fonts::printed(9.5), ink, Qt::AlignRight,
               Qt::TextWordWrap);
    y = sentence.bottom() + paper.mm(3);

    // Whole subjects in two columns, the first (at the right) taking half the rows or just over.
    QList<QList<TopicResult>> bySubject;
    for (const TopicResult &t : analysis.topics) {
        if (bySubject.isEmpty() || bySubject.last().first().subject != t.subject)
            bySubject.append(QList<TopicResult>());
        bySubject.last() << t;
    }
    qsizetype rows = 0;
    for (const QList<TopicResult> &s : bySubject)
        rows += s.size() + 1;
    QList<TopicResult> first, second;
    qsizetype taken = 0;
    for (const QList<TopicResult> &s : bySubject) {
        (taken < (rows + 1) / 2 ? first : second) << s;
        taken += s.size() + 1;
    }
    const double width = (frame.width() / paper.unit - gutter) / 2;
    topicColumn(paper, frame.right(), width, y, first);
    topicColumn(paper, frame.right() - paper.mm(width + gutter), width, y, second);
}

// A section's chart with its figures every five minutes under it.
double paceBlock(Paper &paper, const QRectF &frame, double y, const SectionPace &pace)
{
    const ExamCatalogue &catalogue = ExamCatalogue::instance();
    paper.text(QRectF(frame.left(), y, frame.width(), paper.mm(7)),
               QStringLiteral("%1: %2 سوال در %3 دقیقه")
                   .arg(sectionName(pace.section))
                   .arg(catalogue.questionCount(pace.section))
                   .arg(catalogue.minutesAllowed(pace.section)),
               Fonts::printed(10, true), ink);
    y += paper.mm(7);
    const QRectF chart(frame.left(), y, frame.width(), paper.mm(62));
    // A pixel of the screen is a 96th of an inch.
    PaceChart::draw(paper.painter, chart, pace, paper.mm(25.4 / 96), Fonts::printed(7.5));
    y = chart.bottom() + paper.mm(1);

    // The minutes left to right, as on the chart; the rows' names at the right.
    const QList<int> marks = pace.fiveMinuteMarks();
    const double nameWidth = paper.mm(20);
    const double height = paper.mm(5.2);
    const double cellWidth = marks.isEmpty() ? 0 : (frame.width() - nameWidth) / marks.size();
    const QFont font = Fonts::printed(8);
    const QFont bold = Fonts::printed(8, true);
    for (int row = 0; row < 2; ++row) {
        if (row == 1)
            paper.fill(QRectF(frame.left(), y, frame.width(), height), band);
        paper.text(QRectF(frame.right() - nameWidth, y, nameWidth, height),
                   row == 0 ? QStringLiteral("دقیقه") : QStringLiteral("پاسخ داده"), bold, muted);
        for (qsizetype c = 0; c < marks.size(); ++c) {
            const int value = row == 0 ? marks[c] : pace.answeredByMinute[marks[c]];
            paper.text(QRectF(frame.left() + c * cellWidth, y, cellWidth, height), QString::number(value), font,
                       row == 0 ? muted : ink, Qt::AlignHCenter);
        }
        y += height;
    }
    return y + paper.mm(5);
}

void pacePage(Paper &paper, const QRectF &frame, const RunAnalysis &analysis)
{
    double y = paper.heading(frame, frame.top(), QStringLiteral("تحلیل آزمون: روند پاسخ‌دهی"));
    for (const SectionPace &pace : analysis.pace)
        y = paceBlock(paper, frame, y, pace);
    paper.text(QRectF(frame.left(), y, frame.width(), paper.mm(10)),
               QStringLiteral("محور افقی دقیقه از آغاز هر بخش است و محور عمودی شمار سوال‌هایی که دست کم یک "
                              "گزینه‌شان علامت خورده است؛ خط‌چین سرعت یکنواختی است که درست در پایان وقت به همه "
                              "سوال‌ها می‌رسد."),
               Fonts::printed(8.5), muted, Qt::AlignRight, Qt::TextWordWrap);
    y += paper.mm(14);
    y = paper.heading(frame, y, QStringLiteral("تغییر پاسخ‌ها"));
    paper.text(QRectF(frame.left(), y, frame.width(), paper.mm(12)), answerChangesSentence(analysis.changes),
               Fonts::printed(9.5), ink, Qt::AlignRight, Qt::TextWordWrap);
}

} // namespace

void AnalysisPrint::drawPage(QPainter &painter, const QRectF &frame, const RunAnalysis &analysis, int page)
{
    painter.save();
    Paper paper(painter);
    if (page == 0)
        topicsPage(paper, frame, analysis);
    else
        pacePage(paper, frame, analysis);
    painter.restore();
}
