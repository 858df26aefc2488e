/*
 * Draws the two printed analysis pages on a PrintSheet, with sizes in millimetres turned into
 * printer pixels through sheet.mm. Page 0 gives the weakest-topics sentence and lays whole
 * subjects into two right-to-left topic columns. Page 1 stacks one chart-and-table block per
 * section, then the pace note and the answer-change sentence. The painter is saved and restored
 * around each page.
 */
#include "report/AnalysisPrint.h"

#include "exam/ExamCatalogue.h"
#include "platform/Fonts.h"
#include "platform/ScoreColours.h"
#include "report/PaceChart.h"
#include "report/PrintPalette.h"
#include "report/PrintSheet.h"

#include <QPainter>

#include <algorithm>

namespace {

using namespace PrintPalette;

constexpr double rowHeight = 5.6;
constexpr double topicWidth = 40;
constexpr double figureWidth = 9.6;
constexpr double gutter = 6;

// One column of the topic table: a heading row, then per subject its title and its topics.
void topicColumn(PrintSheet &sheet, double right, double width, double y, const QList<TopicResult> &topics)
{
    const QFont body = Fonts::printed(8.5);
    const QFont bold = Fonts::printed(8.5, true);
    const QFont small = Fonts::printed(7.5, true);
    const double height = sheet.mm(rowHeight);
    auto cells = [&](double top, const QStringList &texts, const QFont &font, const QList<QColor> &colours) {
        double r = right;
        for (qsizetype c = 0; c < texts.size(); ++c) {
            // Cells run from right to left. The topic cell takes what five figure columns leave: a
            // width of 87 mm gives a 39 mm topic cell. Colours missing from the list default to
            // ink.
            const double w = sheet.mm(c == 0 ? width - 5 * figureWidth : figureWidth);
            sheet.text(QRectF(r - w, top, w, height), texts[c], font, colours.value(c, ink),
                       c == 0 ? Qt::AlignRight : Qt::AlignHCenter);
            r -= w;
        }
    };
    const double left = right - sheet.mm(width);
    cells(y, topicColumns(), small, {muted, muted, muted, muted, muted, muted});
    y += height;
    sheet.rule(left, right, y, accent, 0.3);
    const Subject *current = nullptr;
    for (const TopicResult &t : topics) {
        // A band row with the subject's title is drawn whenever the subject pointer changes from
        // the previous topic's, so the topics must arrive grouped by subject.
        if (t.subject != current) {
            current = t.subject;
            sheet.fill(QRectF(left, y, right - left, height), band);
            sheet.text(QRectF(left, y, right - left - sheet.mm(1), height), current->title, bold, accent);
            y += height;
        }
        cells(y,
              {t.topic, QString::number(t.questions), QString::number(t.right), QString::number(t.wrong),
               QString::number(t.blank), analysisPercentText(t.percentage)},
              body, {ink, ink, ink, ink, ink, t.percentage < 0 ? ScoreColours::wrongRed : ink});
        y += height;
        sheet.rule(left, right, y, hairline, 0.15);
    }
}

void topicsPage(PrintSheet &sheet, const QRectF &frame, const RunAnalysis &analysis)
{
    double y = sheet.heading(frame, frame.top(), QStringLiteral("تحلیل آزمون: نتیجه هر مبحث"));
    const QRectF sentence(frame.left(), y, frame.width(), sheet.mm(12));
    sheet.paragraph(sentence, weakestSentence(analysis.weakest), Fonts::printed(9.5), ink);
    y = sentence.bottom() + sheet.mm(3);

    // Whole subjects in two columns, the first (at the right) taking half the rows or just over.
    QList<QList<TopicResult>> bySubject;
    // Splits the topics into runs of the same subject; each run needs its topics plus one heading
    // row.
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
    // Column width in the units sheet.mm takes: the frame's width through sheet.unit, less the
    // gutter, halved.
    const double width = (frame.width() / sheet.unit - gutter) / 2;
    topicColumn(sheet, frame.right(), width, y, first);
    // The second column sits to the left of the first, one column width plus the gutter further
    // in.
    topicColumn(sheet, frame.right() - sheet.mm(width + gutter), width, y, second);
}

// A section's chart with its figures every five minutes under it.
double paceBlock(PrintSheet &sheet, const QRectF &frame, double y, const SectionPace &pace)
{
    const ExamCatalogue &catalogue = ExamCatalogue::instance();
    sheet.text(QRectF(frame.left(), y, frame.width(), sheet.mm(7)),
               QStringLiteral("%1: %2 سوال در %3 دقیقه")
                   .arg(sectionName(pace.section))
                   .arg(catalogue.questionCount(pace.section))
                   .arg(catalogue.minutesAllowed(pace.section)),
               Fonts::printed(10, true), ink);
    y += sheet.mm(7);
    const QRectF chart(frame.left(), y, frame.width(), sheet.mm(62));
    // A pixel of the screen is a 96th of an inch.
    PaceChart::draw(sheet.painter, chart, pace, sheet.mm(25.4 / 96), Fonts::printed(7.5));
    y = chart.bottom() + sheet.mm(1);

    // The minutes left to right, as on the chart; the rows' names at the right.
    const QList<int> marks = pace.fiveMinuteMarks();
    const double nameWidth = sheet.mm(20);
    const double height = sheet.mm(5.2);
    // With no marks the width is 0 and the loop draws no figures, so nothing divides by zero.
    const double cellWidth = marks.isEmpty() ? 0 : (frame.width() - nameWidth) / marks.size();
    const QFont font = Fonts::printed(8);
    const QFont bold = Fonts::printed(8, true);
    for (int row = 0; row < 2; ++row) {
        if (row == 1)
            sheet.fill(QRectF(frame.left(), y, frame.width(), height), band);
        sheet.text(QRectF(frame.right() - nameWidth, y, nameWidth, height),
                   paceRows()[row], bold, muted);
        for (qsizetype c = 0; c < marks.size(); ++c) {
            // Row 0 prints the minute marks and row 1 the answered count at each mark, so
            // answeredByMinute must have an entry at every mark.
            const int value = row == 0 ? marks[c] : pace.answeredByMinute[marks[c]];
            sheet.text(QRectF(frame.left() + c * cellWidth, y, cellWidth, height), QString::number(value), font,
                       row == 0 ? muted : ink, Qt::AlignHCenter);
        }
        y += height;
    }
    // Returns the y below the block plus 5 mm, where the next block starts.
    return y + sheet.mm(5);
}

void pacePage(PrintSheet &sheet, const QRectF &frame, const RunAnalysis &analysis)
{
    double y = sheet.heading(frame, frame.top(), QStringLiteral("تحلیل آزمون: روند پاسخ‌دهی"));
    for (const SectionPace &pace : analysis.pace)
        y = paceBlock(sheet, frame, y, pace);
    sheet.paragraph(QRectF(frame.left(), y, frame.width(), sheet.mm(10)), paceNote(), Fonts::printed(8.5), muted);
    // The note's box is 10 mm tall but 14 mm are skipped, which leaves 4 mm above the next
    // heading.
    y += sheet.mm(14);
    y = sheet.heading(frame, y, QStringLiteral("تغییر پاسخ‌ها"));
    sheet.paragraph(QRectF(frame.left(), y, frame.width(), sheet.mm(12)), answerChangesSentence(analysis.changes),
                    Fonts::printed(9.5), ink);
}

} // namespace

void AnalysisPrint::drawPage(PrintSheet &sheet, const QRectF &frame, const RunAnalysis &analysis, int page)
{
    sheet.painter.save();
    // Any page other than 0 draws the pace page.
    if (page == 0)
        topicsPage(sheet, frame, analysis);
    else
        pacePage(sheet, frame, analysis);
    sheet.painter.restore();
}
