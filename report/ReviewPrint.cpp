#include "report/ReviewPrint.h"

#include "exam/ExamCatalogue.h"
#include "platform/Fonts.h"
#include "report/Review.h"

#include <QPainter>
#include <QPrinter>

namespace {

// Columns of a question line, from the right edge, as shares of the page width.
struct ReviewColumn
{
    const char *heading;
    double width;
    bool persian; // laid out right to left; figures read left to right
};

const ReviewColumn reviewColumns[] = {
    {"سوال", 0.16, false},
    {"پاسخ شما", 0.34, true},
    {"کليد", 0.2, true},
    {"نمره", 0.16, false},
};

QString columnText(const QuestionReview &q, int column)
{
    switch (column) {
    case 0:
        return QString::number(q.question);
    case 1:
        return reviewMarksText(q);
    case 2:
        return Subject::choiceLetter(q.key);
    default:
        return reviewScoreText(q.score);
    }
}

void drawCell(QPainter &painter, const QRect &cell, const QString &text, bool persian)
{
    painter.setLayoutDirection(persian ? Qt::RightToLeft : Qt::LeftToRight);
    painter.drawText(cell, Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter, text);
}

} // namespace

bool printReview(const ReviewPrintout &printout, QPrinter &printer)
{
    const QList<SubjectReview> &reviews = printout.reviews;
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    const QFont body = Fonts::printed(11);
    const QFont bold = Fonts::printed(11, true);
    const QFont heading = Fonts::printed(14, true);
    const QRect page = painter.viewport();
    painter.setFont(body);
    const int lineHeight = static_cast<int>(painter.fontMetrics().height() * 1.6);
    const int margin = lineHeight;
    const QRect text = page.adjusted(margin, margin, -margin, -margin);
    // The document's title above the lines and the page number below them.
    const QRect lines = text.adjusted(0, 2 * lineHeight, 0, -2 * lineHeight);
    const QList<ReviewPage> pages = paginateReview(reviews, lines.height() / lineHeight);

    for (qsizetype n = 0; n < pages.size(); ++n) {
        if (n > 0 && !printer.newPage())
            return false;
        painter.setFont(heading);
        drawCell(painter, QRect(text.left(), text.top(), text.width(), lineHeight),
                 QStringLiteral("مرور پاسخنامه با کليد"), true);
        painter.setFont(body);
        painter.setLayoutDirection(Qt::RightToLeft);
        painter.drawText(QRect(text.left(), text.bottom() - lineHeight, text.width(), lineHeight),
                         Qt::AlignHCenter | Qt::AlignVCenter,
                         QStringLiteral("صفحه %1 از %2").arg(n + 1).arg(pages.size()));

        int y = lines.top();
        for (const ReviewLine &line : pages[n]) {
            const SubjectReview &review = reviews[line.subject];
            const QRect row(text.left(), y, text.width(), lineHeight);
            switch (line.kind) {
            case ReviewLine::Kind::Heading:
                painter.setFont(heading);
                drawCell(painter, row, review.subject->title, true);
                break;
            case ReviewLine::Kind::Counts:
                painter.setFont(body);
                drawCell(painter, row, reviewCountsText(review), true);
                break;
            case ReviewLine::Kind::Columns:
            case ReviewLine::Kind::Question: {
                const bool columns = line.kind == ReviewLine::Kind::Columns;
                painter.setFont(columns ? bold : body);
                int right = row.right();
                for (int c = 0; c < 4; ++c) {
                    const int width = static_cast<int>(text.width() * reviewColumns[c].width);
                    const QRect cell(right - width + 1, y, width - lineHeight / 2, lineHeight);
                    if (columns)
                        drawCell(painter, cell, QString::fromUtf8(reviewColumns[c].heading), true);
                    else
                        drawCell(painter, cell, columnText(review.questions[line.question], c),
                                 reviewColumns[c].persian);
                    right -= width;
                }
                if (columns)
                    painter.drawLine(row.left() + static_cast<int>(text.width() * 0.14), row.bottom(),
                                     row.right(), row.bottom());
                break;
            }
            }
            y += lineHeight;
        }
    }
    return painter.end();
}

