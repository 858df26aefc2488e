/*
 * Prints the candidate's review in three parts. First comes a summary page: the raw percentages as
 * a bar chart, the level, and a per-subject table of counts and time on screen. Then come the
 * analysis pages, then each subject's questions against the key with their wrapped explanations.
 * printReview sets margins inside the printer's printable area. SubjectPages wraps every
 * explanation once, so the heights it hands paginateReview are the same heights it advances by
 * while drawing. The page total is known before anything is drawn, so every footer can read "page
 * n of total". For a PDF file, the explanation texts collected on the sheet go to mendPdfText
 * after painting ends.
 */
#include "report/ReviewPrint.h"

#include "exam/ExamCatalogue.h"
#include "exam/Figures.h"
#include "exam/Review.h"
#include "exam/ReviewPages.h"
#include "exam/ReviewText.h"
#include "exam/TextRuns.h"
#include "platform/Fonts.h"
#include "platform/PdfText.h"
#include "platform/ScoreColours.h"
#include "report/AnalysisPrint.h"
#include "report/PrintPalette.h"
#include "report/PrintSheet.h"
#include "report/ReportLook.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <span>
#include <vector>

namespace {

using namespace PrintPalette;

// This title heads the summary page and the small header of every subject page.
QString documentTitle() { return QStringLiteral("مرور پاسخنامه با کليد"); }
// What a PDF reader shows as the document's title and a print queue as the job's name; a
// PDF printer names its file after it.
QString documentName() { return QStringLiteral("مرور آزمون — پاسخنامهٔ تشریحی"); }

// The columns of a question row, from the right edge, in millimetres.
struct Column
{
    QString heading;
    double width;
};
// drawColumnHeadings and drawRow both walk this table from the frame's right edge, so changing a
// width moves the heading and its cells together.
const Column questionColumns[] = {
    {QStringLiteral("سوال"), 15},
    {QStringLiteral("پاسخ شما"), 34},
    {QStringLiteral("کليد"), 20},
    {QStringLiteral("نمره"), 16},
};


struct Typefaces
{
    QFont title = Fonts::printed(20, true);
    QFont subtitle = Fonts::printed(10.5);
    QFont section = PrintSheet::headingFont();
    QFont subject = Fonts::printed(14, true);
    QFont body = Fonts::printed(10);
    QFont bodyBold = Fonts::printed(10, true);
    QFont level = Fonts::printed(18, true);
    QFont small = Fonts::printed(8.5);
    QFont smallBold = Fonts::printed(8.5, true);
    QFont explanation = Fonts::printed(8.75);
};

// --- the first page ------------------------------------------------------------------------

// The eight raw percentages: a row's name at the right, its figure beside it with the
// decimal points under one another, and its bar from a zero line, growing leftwards, or
// rightwards in red when negative.
double percentageChart(PrintSheet &sheet, const Typefaces &fonts, const QRectF &frame, double y, const ReportCard &card)
{
    const std::span<const ReportRow> rows = ExamCatalogue::instance().percentageRows();
    const double rowHeight = sheet.mm(8);
    const double labelWidth = sheet.mm(46);
    const QFontMetricsF figures(fonts.body, sheet.painter.device());
    // Splits a figure into its integer part, including any U+2212, and the rest (separator and
    // decimals). With a dot separator, "−12.50" splits into "−12" and ".50".
    auto split = [](const QString &text) {
        qsizetype point = 0;
        while (point < text.size() && (text[point].isDigit() || text[point] == QChar(0x2212)))
            ++point;
        return std::pair{text.left(point), text.mid(point)};
    };
    // The widest integer part and the widest fractional part across all rows fix one column for
    // the decimal points at pointX, so every row's point lines up.
    double wholeWidth = 0;
    double fractionWidth = 0;
    std::array<QString, percentageRowCount> texts;
    for (std::size_t r = 0; r < rows.size(); ++r)
        texts[r] = reviewPercentText(card.percentages[r]);
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto [whole, fraction] = split(texts[r]);
        wholeWidth = std::max(wholeWidth, figures.horizontalAdvance(whole));
        fractionWidth = std::max(fractionWidth, figures.horizontalAdvance(fraction));
    }
    // From the right, the row holds the label, a 2 mm gap, the figures, an 8 mm gap, and then the
    // bar area, which ends 4 mm inside the frame's left edge.
    const double figuresRight = frame.right() - labelWidth - sheet.mm(2);
    const double pointX = figuresRight - fractionWidth;
    const double barRight = pointX - wholeWidth - sheet.mm(8);
    const double barLeft = frame.left() + sheet.mm(4);
    const double span = highestPercentage - lowestPercentage;
    // zero is the bar area's position for 0%, left of barRight by the share of the range below
    // zero. Were the range −25 to 100, zero would sit a fifth of the width left of barRight, and
    // the highest value would reach barLeft.
    const double zero = barRight - (barRight - barLeft) * (-lowestPercentage / span);
    auto xOf = [&](double percentage) {
        const double p = std::clamp(percentage, lowestPercentage, highestPercentage);
        return zero - (barRight - barLeft) * (p / span);
    };

    // The grid behind the bars, the zero line darker, and the scale under them.
    const double bottom = y + rowHeight * static_cast<double>(rows.size());
    // Tick 0 gets the muted pen and a thicker line. Each tick's label sits in a 16 mm box centred
    // under it and is laid out left to right, so a sign leads the number.
    for (int tick : {-25, 0, 25, 50, 75, 100}) {
        const double x = xOf(tick);
        sheet.painter.setPen(QPen(tick == 0 ? muted : hairline, sheet.mm(tick == 0 ? 0.35 : 0.15)));
        sheet.painter.drawLine(QPointF(x, y), QPointF(x, bottom + sheet.mm(1)));
        sheet.text(QRectF(x - sheet.mm(8), bottom + sheet.mm(1), sheet.mm(16), sheet.mm(5)), signedFigure(tick), fonts.small,
                   muted, Qt::AlignHCenter, Qt::LeftToRight);
    }

    for (std::size_t r = 0; r < rows.size(); ++r) {
        const double percentage = card.percentages[r];
        const QColor colour = percentage < 0 ? ScoreColours::wrongRed : ink;
        sheet.text(QRectF(frame.right() - labelWidth, y, labelWidth, rowHeight), rows[r].label.trimmed(),
                   fonts.body, ink);
        // The figure's box starts where its integer part must begin for its decimal point to land
        // at pointX, and left alignment keeps it there.
        const double start = pointX - figures.horizontalAdvance(split(texts[r]).first);
        sheet.text(QRectF(start, y, figuresRight - start + sheet.mm(1), rowHeight), texts[r], fonts.body, colour,
                   Qt::AlignLeft, Qt::LeftToRight);
        const double thickness = sheet.mm(4.6);
        const double end = xOf(percentage);
        // A bar within half a unit of zero is not drawn, so a 0% row shows no sliver.
        if (std::abs(end - zero) > 0.5) {
            const QRectF bar(std::min(zero, end), y + (rowHeight - thickness) / 2, std::abs(end - zero), thickness);
            sheet.fill(bar, percentage < 0 ? ScoreColours::wrongRed : ReportLook::barBlue, 0.6);
        }
        y += rowHeight;
    }
    // The 8 mm below the last row holds the scale labels, which are drawn from bottom + 1 mm.
    return bottom + sheet.mm(8);
}

double levelBox(PrintSheet &sheet, const Typefaces &fonts, const QRectF &frame, double y, const ReportCard &card)
{
    const QRectF box(frame.left(), y, frame.width(), sheet.mm(15));
    sheet.fill(box, band, 2);
    const QRectF inner = box.adjusted(sheet.mm(6), 0, -sheet.mm(6), 0);
    sheet.text(inner, ExamCatalogue::instance().levelRow().label.trimmed(), fonts.section, accent);
    // The label and the level share one inset rect. The label keeps the text call's default
    // alignment, while the figure is pushed left and read left to right.
    sheet.text(inner, reviewLevelText(card.level), fonts.level, accent, Qt::AlignLeft, Qt::LeftToRight);
    return box.bottom() + sheet.mm(8);
}

// Per subject: its counts and how long its window was on screen, with the totals.
double timeTable(PrintSheet &sheet, const Typefaces &fonts, const QRectF &frame, double y, const ReviewPrintout &printout)
{
    const double rowHeight = sheet.mm(7);
    // The first four columns, from the right, have fixed widths. The fifth, the time, takes
    // whatever is left up to the frame's left edge.
    const double widths[] = {sheet.mm(58), sheet.mm(20), sheet.mm(20), sheet.mm(20)};
    const QString headings[] = {QStringLiteral("درس"), QStringLiteral("درست"), QStringLiteral("نادرست"),
                                QStringLiteral("بي پاسخ"), QStringLiteral("زمان در صفحه درس")};
    auto drawRow = [&](const QStringList &cells, const QFont &font, const QColor &colour) {
        double right = frame.right() - sheet.mm(2);
        for (int c = 0; c < 5; ++c) {
            const double width = c < 4 ? widths[c] : right - frame.left();
            const Qt::Alignment align = c == 0 || c == 4 ? Qt::AlignRight : Qt::AlignHCenter;
            sheet.text(QRectF(right - width, y, width, rowHeight), cells[c], font, colour, align);
            right -= width;
        }
        y += rowHeight;
    };
    drawRow(QStringList(std::begin(headings), std::end(headings)), fonts.smallBold, muted);
    sheet.rule(frame.left(), frame.right(), y, accent, 0.3);

    // Time is summed in milliseconds and formatted once, so the total loses nothing to each row's
    // truncation to whole seconds.
    int rights = 0, wrongs = 0, blanks = 0;
    qint64 total = 0;
    for (qsizetype i = 0; i < printout.reviews.size(); ++i) {
        const SubjectReview &review = printout.reviews[i];
        const qint64 ms = printout.timeOnScreenMs.value(review.subject->window);
        // Odd rows get the band behind them. It is filled before the row's text so that it does
        // not cover it.
        if (i % 2 == 1)
            sheet.fill(QRectF(frame.left(), y, frame.width(), rowHeight), band);
        drawRow({review.subject->title, QString::number(review.right), QString::number(review.wrong),
                 QString::number(review.unanswered), reviewDurationText(ms)},
                fonts.body, ink);
        rights += review.right;
        wrongs += review.wrong;
        blanks += review.unanswered;
        total += ms;
    }
    sheet.rule(frame.left(), frame.right(), y, accent, 0.3);
    drawRow({QStringLiteral("جمع"), QString::number(rights), QString::number(wrongs), QString::number(blanks),
             reviewDurationText(total)},
            fonts.bodyBold, ink);
    return y + sheet.mm(4);
}

void drawSummary(PrintSheet &sheet, const Typefaces &fonts, const QRectF &frame, const ReviewPrintout &printout)
{
    // Each helper takes the current y and returns where the next section starts, so the order of
    // calls here is the page's order from top to bottom.
    double y = frame.top();
    sheet.text(QRectF(frame.left(), y, frame.width(), sheet.mm(12)), documentTitle(), fonts.title, accent);
    y += sheet.mm(12);
    sheet.text(QRectF(frame.left(), y, frame.width(), sheet.mm(7)),
               QStringLiteral("آزمون آزمايشي کارداني به کارشناسي ناپيوسته نرم افزار"), fonts.subtitle, muted);
    y += sheet.mm(7);
    sheet.rule(frame.left(), frame.right(), y + sheet.mm(2), accent, 0.6);
    y += sheet.mm(8);

    y = sheet.heading(frame, y, QStringLiteral("درصد خام هر درس"));
    y = percentageChart(sheet, fonts, frame, y, printout.card);
    y = levelBox(sheet, fonts, frame, y, printout.card);
    y = sheet.heading(frame, y, QStringLiteral("نتيجه و زمان هر درس"));
    y = timeTable(sheet, fonts, frame, y, printout);
    // How the scores read.
    sheet.text(QRectF(frame.left(), y, frame.width(), sheet.mm(6)),
               QStringLiteral("هر پاسخ درست %1، هر پاسخ نادرست %2 و هر سوال بي پاسخ %3 نمره دارد؛ در صفحه‌هاي "
                              "بعد پاسخ هر سوال با کليد و توضيح آن آمده است.")
                   .arg(reviewScoreText(Score::right), reviewScoreText(Score::wrong), reviewScoreText(Score::blank)),
               fonts.small, muted);
}

// --- the subjects ------------------------------------------------------------------------

// A question's explanation, wrapped to the page's width, right to left.
struct Explanation
{
    std::unique_ptr<QTextLayout> layout;
    int pitch = 0; // from one line's top to the next
};

Explanation wrapExplanation(const QString &text, const QFont &font, QPaintDevice *device, double width)
{
    // Closer than the font's own line height, which leaves room for stacked vowel marks
    // that the explanations hardly use.
    Explanation e;
    // The pitch is in device units: 1.45 times the point size, converted at 72 points per inch.
    // For example, 8.75 pt at 600 dpi gives ceil(105.7) = 106.
    e.pitch = static_cast<int>(std::ceil(font.pointSizeF() * 1.45 * device->logicalDpiY() / 72));
    e.layout = std::make_unique<QTextLayout>(keepRunsWhole(text), font, device);
    QTextOption option(Qt::AlignRight | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    // Words wrap at word boundaries where they can, but a run with no break point is cut anywhere
    // rather than overflowing the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    e.layout->setTextOption(option);
    e.layout->beginLayout();
    double y = 0;
    // Each line gets the full width and a top at a multiple of pitch. drawEntry subtracts that
    // position again when it draws the line.
    for (QTextLine line = e.layout->createLine(); line.isValid(); line = e.layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += e.pitch;
    }
    e.layout->endLayout();
    return e;
}

class SubjectPages
{
public:
    SubjectPages(PrintSheet &sheet, const Typefaces &fonts, const QRectF &frame, const ReviewPrintout &printout)
        : m_sheet(sheet)
        , m_fonts(fonts)
        , m_frame(frame)
        , m_printout(printout)
    {
        // Every explanation is wrapped here, before pagination, so measuring and drawing read the
        // same layouts. Their texts also join sheet.printed in subject and question order. Each
        // explanation is inset by explanationInset on both sides.
        const double width = frame.width() - 2 * sheet.mm(explanationInset);
        for (const SubjectReview &review : printout.reviews) {
            std::vector<Explanation> wrapped;
            for (const QuestionReview &q : review.questions) {
                wrapped.push_back(wrapExplanation(printout.explanations.value(q.question), fonts.explanation,
                                                  sheet.painter.device(), width));
                sheet.printed << wrapped.back().layout->text();
            }
            m_explanations.push_back(std::move(wrapped));
        }
    }

    ReviewMeasure measure() const
    {
        ReviewMeasure m;
        // px rounds each height up to a whole device unit. The heading height is the same sum that
        // draw advances by.
        m.heading = px(headingGap + titleHeight + countsHeight + columnsHeight);
        m.continued = px(countsHeight + columnsHeight);
        // The lambda holds this object's pointer, so the measure is usable only while this
        // SubjectPages lives.
        m.entryLines = [this](int s, int q) { return entryLines(s, q); };
        return m;
    }

    // Draws a page's blocks from the top of the frame.
    void draw(const ReviewPage &page) const
    {
        double y = m_frame.top();
        for (qsizetype i = 0; i < page.size(); ++i) {
            const ReviewBlock &block = page[i];
            const SubjectReview &review = m_printout.reviews[block.subject];
            switch (block.kind) {
            case ReviewBlock::Kind::Heading:
                // No gap above a heading at the top of a page.
                if (i == 0)
                    y -= m_sheet.mm(headingGap);
                drawHeading(review, y);
                // After the subtraction for a top-of-page heading, y still advances by the full
                // heading. The blocks below therefore sit headingGap higher than pagination
                // reserved, never lower.
                y += px(headingGap + titleHeight + countsHeight + columnsHeight);
                break;
            case ReviewBlock::Kind::Continued:
                // A continued page repeats only the subject's title with a suffix and the column
                // headings, in the height that the measure counts as continued.
                m_sheet.text(QRectF(m_frame.left(), y, m_frame.width(), m_sheet.mm(countsHeight)),
                             review.subject->title + QStringLiteral(" (ادامه)"), m_fonts.smallBold, muted);
                drawColumnHeadings(y + m_sheet.mm(countsHeight));
                y += px(countsHeight + columnsHeight);
                break;
            case ReviewBlock::Kind::Entry:
                y = drawEntry(block, y);
                break;
            }
        }
    }

private:
    static constexpr double headingGap = 5;
    static constexpr double titleHeight = 10;
    static constexpr double countsHeight = 6;
    static constexpr double columnsHeight = 7.5;
    static constexpr double rowHeight = 5.4;
    static constexpr double rowGap = 0.6;
    static constexpr double entryGap = 2.0;
    static constexpr double explanationInset = 2;

    // Rounds up, so a sum of px heights is never smaller than the millimetres it stands for.
    int px(double millimetres) const { return static_cast<int>(std::ceil(m_sheet.mm(millimetres))); }

    QList<int> entryLines(int s, int q) const
    {
        const Explanation &e = m_explanations[s][q];
        // The row with its gap is the first height, then comes one pitch per wrapped line. The
        // entry gap goes onto whichever height is last, so an entry split across pages carries the
        // gap only at its end.
        QList<int> lines{px(rowHeight + rowGap)};
        // An empty explanation adds no lines, whatever lineCount the layout reports for it.
        if (!e.layout->text().isEmpty())
            for (int l = 0; l < e.layout->lineCount(); ++l)
                lines << e.pitch;
        lines.last() += px(entryGap);
        return lines;
    }

    void drawHeading(const SubjectReview &review, double y) const
    {
        // Draws three parts that match the heights measure() sums: the title with the time on
        // screen at its left, the counts with the question range, and the column headings.
        y += m_sheet.mm(headingGap);
        const QRectF title(m_frame.left(), y, m_frame.width(), m_sheet.mm(titleHeight));
        m_sheet.text(title, review.subject->title, m_fonts.subject, accent);
        m_sheet.text(title, reviewTimeText(m_printout.timeOnScreenMs.value(review.subject->window)), m_fonts.body,
                     muted, Qt::AlignLeft);
        y += m_sheet.mm(titleHeight);
        const QRectF counts(m_frame.left(), y, m_frame.width(), m_sheet.mm(countsHeight));
        m_sheet.text(counts, reviewCountsText(review), m_fonts.body, ink);
        m_sheet.text(counts,
                     QStringLiteral("سوال %1 تا %2")
                         .arg(review.subject->firstQuestion)
                         .arg(review.subject->lastQuestion()),
                     m_fonts.body, muted, Qt::AlignLeft);
        drawColumnHeadings(y + m_sheet.mm(countsHeight));
    }

    void drawColumnHeadings(double y) const
    {
        // The headings take 1 mm less than columnsHeight, which leaves that millimetre below their
        // rule.
        const double height = m_sheet.mm(columnsHeight - 1);
        double right = m_frame.right();
        for (const Column &c : questionColumns) {
            const double width = m_sheet.mm(c.width);
            m_sheet.text(QRectF(right - width, y, width, height), c.heading, m_fonts.smallBold, muted,
                         Qt::AlignHCenter);
            right -= width;
        }
        m_sheet.rule(m_frame.left(), m_frame.right(), y + height, accent, 0.4);
    }

    double drawEntry(const ReviewBlock &block, double y) const
    {
        const SubjectReview &review = m_printout.reviews[block.subject];
        const QuestionReview &q = review.questions[block.question];
        const Explanation &e = m_explanations[block.subject][block.question];
        // Recomputes the heights that pagination used, so each line moves y by exactly what was
        // reserved for it. Index 0 is the row, and index l from 1 onward is layout line l − 1.
        const QList<int> lines = entryLines(block.subject, block.question);
        for (int l = block.firstLine; l < block.firstLine + block.lines; ++l) {
            if (l == 0) {
                drawRow(q, y);
            } else {
                const QTextLine line = e.layout->lineAt(l - 1);
                // QTextLine::draw adds the line's own position, which wrapping set to a multiple
                // of pitch. Subtracting line.y() puts this line's top at y, whichever page it
                // lands on.
                const QPointF at(m_frame.left() + m_sheet.mm(explanationInset), y - line.y());
                m_sheet.painter.setPen(ink);
                line.draw(&m_sheet.painter, at);
            }
            y += lines[l];
        }
        return y;
    }

    void drawRow(const QuestionReview &q, double y) const
    {
        const QRectF row(m_frame.left(), y, m_frame.width(), m_sheet.mm(rowHeight));
        m_sheet.fill(row, band, 1);
        const QString cells[] = {QString::number(q.question), reviewMarksText(q), Subject::choiceLetter(q.key),
                                 reviewScoreText(q.score)};
        double right = row.right();
        for (int c = 0; c < 4; ++c) {
            const double width = m_sheet.mm(questionColumns[c].width);
            const QRectF cell(right - width, y, width, row.height());
            // The number and the score are bold and drawn left to right, so the score keeps its
            // sign in front, and the score's colour comes from its value.
            if (c == 0)
                m_sheet.text(cell, cells[c], m_fonts.bodyBold, accent, Qt::AlignHCenter, Qt::LeftToRight);
            else if (c == 3)
                m_sheet.text(cell, cells[c], m_fonts.bodyBold, ScoreColours::of(q.score), Qt::AlignHCenter,
                             Qt::LeftToRight);
            else
                m_sheet.text(cell, cells[c], m_fonts.body, ink, Qt::AlignHCenter);
            right -= width;
        }
    }

    PrintSheet &m_sheet;
    const Typefaces &m_fonts;
    const QRectF m_frame;
    const ReviewPrintout &m_printout;
    std::vector<std::vector<Explanation>> m_explanations;
};

} // namespace

bool printReview(const ReviewPrintout &printout, QPrinter &printer)
{
    // Named before painting begins, so the PDF's title and the print job carry the name.
    printer.setDocName(documentName());
    QPainter painter;
    // If painting cannot start on the printer, nothing is printed and the function returns false.
    if (!painter.begin(&printer))
        return false;
    painter.setRenderHint(QPainter::Antialiasing);
    const int dpi = printer.resolution();
    PrintSheet sheet(painter, dpi);
    const Typefaces fonts;

    // The same margins on paper whatever the printer cannot reach: the painter starts at the
    // printable area's corner.
    const QPageLayout layout = printer.pageLayout();
    const QRect full = layout.fullRectPixels(dpi);
    const QRect printable = layout.paintRectPixels(dpi);
    // Example: a 14 mm margin with a printable area that starts 5 mm in puts the page 9 mm from
    // the painter's origin. The intersection trims anything the printer cannot reach.
    const QRectF page = QRectF(full).adjusted(sheet.mm(14), sheet.mm(12), -sheet.mm(14), -sheet.mm(10))
                            .translated(-printable.topLeft())
                            .intersected(QRectF(QPointF(0, 0), QSizeF(printable.size())));
    const double headerHeight = sheet.mm(8);
    const double footerHeight = sheet.mm(7);
    // Subject pages fill the body, between an 8 mm header band and a 7 mm footer band. The summary
    // and analysis pages use the page minus only the footer.
    const QRectF body = page.adjusted(0, headerHeight, 0, -footerHeight);

    // Built before pagination, because its wrapped explanations supply the entry heights.
    SubjectPages subjects(sheet, fonts, body, printout);
    const QList<ReviewPage> pages =
        paginateReview(printout.reviews, subjects.measure(), static_cast<int>(body.height()));
    // One summary page and the analysis pages precede the subject pages. For example, 2 analysis
    // pages and 5 subject pages make 8 in all.
    const qsizetype pageCount = pages.size() + 1 + AnalysisPrint::pageCount;

    auto footer = [&](qsizetype n) {
        sheet.text(QRectF(page.left(), page.bottom() - sheet.mm(5), page.width(), sheet.mm(5)),
                   QStringLiteral("صفحه %1 از %2").arg(n).arg(pageCount), fonts.small, muted, Qt::AlignHCenter);
    };
    drawSummary(sheet, fonts, page.adjusted(0, 0, 0, -footerHeight), printout);
    footer(1);
    // The analysis pages take page numbers 2 onward.
    for (int n = 0; n < AnalysisPrint::pageCount; ++n) {
        if (!printer.newPage())
            return false;
        AnalysisPrint::drawPage(sheet, page.adjusted(0, 0, 0, -footerHeight), printout.analysis, n);
        footer(n + 2);
    }
    // Each subject page gets a small header (the title over a hairline), then its blocks from the
    // body's top, and a footer numbered after the analysis pages.
    for (qsizetype n = 0; n < pages.size(); ++n) {
        if (!printer.newPage())
            return false;
        const QRectF header(page.left(), page.top(), page.width(), sheet.mm(6));
        sheet.text(header, documentTitle(), fonts.small, muted);
        sheet.rule(page.left(), page.right(), header.bottom(), hairline, 0.25);
        subjects.draw(pages[n]);
        footer(n + 2 + AnalysisPrint::pageCount);
    }
    // Ending the painter completes the output, and a failure here also returns false.
    if (!painter.end())
        return false;
    // A PDF saved for the candidate reads back, in copy and search, as printed.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        mendPdfText(printer.outputFileName(), {fonts.body, fonts.bodyBold}, sheet.printed);
    return true;
}
