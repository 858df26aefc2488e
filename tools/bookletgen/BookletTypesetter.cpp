/*
 * Turns a parsed booklet source into one tall picture. typeset() first checks the source against
 * its format (name, direction, unbroken question numbers) and checks every character against the
 * faces the process has. It then builds one Box per item, whether question, passage or page rule,
 * and calls place() to give each a top row. place() stacks the boxes, reports an overflow against
 * bottomLimit() or else spreads the spare height over the gaps, and fills both placement lists.
 * render(), renderPreview() and layoutReport() only read m_items, the placements and the heights
 * that typeset() filled, and all problems collect in m_errors.
 */
#include "BookletTypesetter.h"

#include <QFontDatabase>
#include <QJsonArray>
#include <QRawFont>

#include <algorithm>
#include <cmath>

namespace booklet {

namespace {

// Layout pixels: the content column is inset sideMargin on each side of visibleWidth, the first
// item starts at row topMargin, and the last must end bottomMargin above usableHeight.
constexpr int sideMargin = 14;
constexpr int topMargin = 14;
constexpr int bottomMargin = 6;

// In visual order: a right-to-left reader meets the number first, then the dash.
QString numberLabel(int number, bool rightToLeft)
{
    // Number 7 gives "7." left to right and "- 7" right to left; labelBox then draws the string
    // left to right exactly as given.
    return rightToLeft ? QStringLiteral("- %1").arg(number) : QStringLiteral("%1.").arg(number);
}

// Every face of every family the process has: with the generator's own fontconfig, the fonts
// it carries and nothing else.
const QList<QRawFont> &knownFaces()
{
    // Built once, on the first call, and kept for the life of the process; a face is kept only
    // when QRawFont can load it. NoFontMerging asks for the face itself, not for a merged
    // fallback, so supportsCharacter answers for that face alone.
    static const QList<QRawFont> faces = [] {
        QList<QRawFont> result;
        for (const QString &family : QFontDatabase::families()) {
            for (const QString &style : QFontDatabase::styles(family)) {
                QFont font = QFontDatabase::font(family, style, 12);
                font.setStyleStrategy(QFont::NoFontMerging);
                const QRawFont raw = QRawFont::fromFont(font);
                if (raw.isValid())
                    result.append(raw);
            }
        }
        return result;
    }();
    return faces;
}

// Isolates, joiners and direction marks draw nothing, whichever font is asked.
bool drawsNothing(char32_t c)
{
    // Characters below U+0020 and Unicode format (Cf) characters are skipped by checkGlyphs, so no
    // face needs to have them.
    return c < 0x20 || QChar::category(c) == QChar::Other_Format;
}

} // namespace

// With visibleWidth 400 the content column m_page starts at x 14 and is 372 px wide.
BookletTypesetter::BookletTypesetter(const BookletFormat &format, const BookletSource &source,
                                     const FontFamilies &fonts, const QString &figuresDir)
    : m_format(format), m_source(source), m_page{sideMargin, format.visibleWidth - 2 * sideMargin},
      m_errors(source.fileName)
{
    // Body, bold and mono all take source.size as a pixel size; the monospace hint lets Qt pick a
    // fixed-pitch face if the mono family cannot be found.
    QFont body(fonts.text);
    body.setPixelSize(source.size);
    QFont bold = body;
    bold.setWeight(QFont::Bold);
    QFont mono(fonts.mono);
    mono.setStyleHint(QFont::Monospace);
    mono.setPixelSize(source.size);
    m_style = TypeStyle{body, bold, mono,
                        source.direction == Direction::RightToLeft ? Qt::RightToLeft : Qt::LeftToRight, figuresDir};
}

int BookletTypesetter::bottomLimit() const
{
    return m_format.usableHeight - bottomMargin;
}

bool BookletTypesetter::typeset()
{
    // Mismatches found here are only recorded, and layout goes on, so one run reports every
    // problem in the file.
    checkQuestions();
    for (const Item &item : m_source.items) {
        if (const auto *question = std::get_if<Question>(&item)) {
            // While a question is built, every message gets its number as a prefix; resetting it
            // to 0 afterwards keeps passage and rule messages unprefixed.
            m_errors.setQuestion(question->number);
            checkGlyphs(question->stem);
            for (const QString &option : question->options)
                checkGlyphs(option, question->line);
            // Each PlacedItem starts with top 0; place() sets the real row once every box and its
            // height are known.
            m_items.append(PlacedItem{questionBox(*question), question->number, question->line, 0, false});
            m_errors.setQuestion(0);
        } else if (const auto *passage = std::get_if<Passage>(&item)) {
            checkGlyphs(passage->blocks);
            m_items.append(
                PlacedItem{contentBox(passage->blocks, m_page, m_style, true, m_errors), 0, passage->line, 0, false});
        } else {
            // Anything that is neither a Question nor a Passage is taken to be a PageBreak;
            // std::get throws if the item holds some other alternative.
            m_items.append(PlacedItem{pageRule(), 0, std::get<PageBreak>(item).line, 0, true});
        }
    }
    place();
    return errors().isEmpty();
}

void BookletTypesetter::checkQuestions()
{
    const QString window = QString::fromLatin1(m_format.window);
    if (m_source.name != window)
        m_errors.add(1, QStringLiteral("the file says @booklet %1 but it is the source of %2").arg(m_source.name, window));
    const Direction expected = m_format.direction;
    if (m_source.direction != expected)
        m_errors.add(1, QStringLiteral("%1 must be @direction %2")
                            .arg(window, expected == Direction::RightToLeft ? u"rtl" : u"ltr"));
    int next = m_format.firstQuestion;
    for (const Question *question : m_source.questions()) {
        if (question->number != next) {
            m_errors.add(question->line, QStringLiteral("found question %1 where question %2 should come (%3 holds "
                                                        "%4 to %5 in order)")
                                             .arg(question->number)
                                             .arg(next)
                                             .arg(window)
                                             .arg(m_format.firstQuestion)
                                             .arg(m_format.lastQuestion));
            // One message is enough: after a gap or a swap, every later number would mismatch as
            // well.
            return;
        }
        ++next;
    }
    if (next <= m_format.lastQuestion)
        m_errors.add(1, QStringLiteral("questions %1 to %2 are missing at the end").arg(next).arg(m_format.lastQuestion));
}

// Code line i is reported at the block's line + i + 1, the same numbering codeBox uses. Figures
// draw no text, so they are not checked.
void BookletTypesetter::checkGlyphs(const QList<ContentBlock> &blocks)
{
    for (const ContentBlock &block : blocks) {
        if (const auto *paragraph = std::get_if<Paragraph>(&block)) {
            checkGlyphs(paragraph->text, paragraph->line);
        } else if (const auto *code = std::get_if<CodeBlock>(&block)) {
            for (qsizetype i = 0; i < code->lines.size(); ++i)
                checkGlyphs(code->lines[i], code->line + static_cast<int>(i) + 1);
        }
    }
}

// A character no carried font has would be drawn by whatever font the machine offers, or as a
// box: the build stops instead.
void BookletTypesetter::checkGlyphs(const QString &text, int line)
{
    // Each missing character is reported once per string, however often it occurs.
    QList<char32_t> reported;
    for (const char32_t c : text.toUcs4()) {
        if (drawsNothing(c) || reported.contains(c))
            continue;
        const auto &faces = knownFaces();
        if (std::none_of(faces.begin(), faces.end(), [c](const QRawFont &face) { return face.supportsCharacter(c); })) {
            reported.append(c);
            // The code has at least four upper-case hex digits, so é gives 00E9 and 0x1F600 gives
            // 1F600.
            const QString code = QStringLiteral("%1").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
            m_errors.add(line, QStringLiteral("the character \"%1\" (U+%2) is in none of the fonts the build carries")
                                   .arg(QString::fromUcs4(&c, 1), code));
        }
    }
}

// The number sits in its own column on the start side, with the stem and options beside it; right
// to left mirrors the two columns.
Box BookletTypesetter::questionBox(const Question &question)
{
    const bool rtl = m_style.rightToLeft();
    const int size = m_style.size();
    // Every question indents its body by the widest number, so the bodies line up.
    const int indent = naturalWidth(numberLabel(188, rtl), m_style.bold, Qt::LeftToRight) + size / 2;
    const Column body{rtl ? m_page.x : m_page.x + indent, m_page.width - indent};
    const Column number{rtl ? m_page.x + m_page.width - indent : m_page.x, indent};

    QList<Box> parts;
    // A question with an empty stem is only its options.
    if (!question.stem.isEmpty())
        parts.append(contentBox(question.stem, body, m_style, false, m_errors));
    parts.append(optionsBox(question.options, body, m_style, question.line, m_errors));
    // 0.2 em separates stem from options: 3 px at size 15.
    const Box content = stackBoxes(parts, static_cast<int>(std::lround(size * 0.2)));
    const Box label = labelBox(numberLabel(question.number, rtl), m_style.bold, number, rtl);
    // Label and content share one top row, so the number lines up with the first line of the stem
    // or options; the box is as tall as the taller of the two.
    return Box{std::max(content.height, label.height), [content, label](QPainter &painter, int top) {
                   label.paint(painter, top);
                   content.paint(painter, top);
               }};
}

Box BookletTypesetter::pageRule() const
{
    const int left = m_page.x;
    const int right = m_page.x + m_page.width;
    // The line is drawn at top + 0.5 so that a 1 px pen covers exactly one pixel row instead of
    // smearing over two.
    return Box{1, [left, right](QPainter &painter, int top) {
                   painter.save();
                   painter.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 1));
                   painter.drawLine(QPointF(left, top + 0.5), QPointF(right, top + 0.5));
                   painter.restore();
               }};
}

void BookletTypesetter::place()
{
    // The first pass stacks items at their natural heights with a gap of half the font size (7 px
    // at size 14); m_naturalHeight includes the top margin.
    const int baseGap = static_cast<int>(std::lround(m_style.size() * 0.5));
    int y = topMargin;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (i > 0)
            y += baseGap;
        m_items[i].top = y;
        y += m_items[i].box.height;
    }
    m_naturalHeight = y;

    const int spare = bottomLimit() - m_naturalHeight;
    if (spare < 0) {
        // The first item to end below the limit; the message points at its source line.
        const PlacedItem *culprit = &m_items.last();
        for (const PlacedItem &item : m_items) {
            if (item.top + item.box.height > bottomLimit()) {
                culprit = &item;
                break;
            }
        }
        const QString first = culprit->questionNumber > 0
                                  ? QStringLiteral("question %1 is the first").arg(culprit->questionNumber)
                                  : QStringLiteral("the text at this line is the first");
        m_errors.add(culprit->line, QStringLiteral("%1 does not fit: the content needs %2 px but only %3 px are "
                                                   "usable (%4 px too tall); %5 to end below row %3")
                                        .arg(QString::fromLatin1(m_format.window))
                                        .arg(m_naturalHeight)
                                        .arg(bottomLimit())
                                        .arg(-spare)
                                        .arg(first));
    } else if (m_items.size() > 1) {
        // Even shares of the spare height; the leftover pixels go to the first gaps.
        const auto gaps = static_cast<int>(m_items.size() - 1);
        // Each item moves down by every share above it, so shift accumulates. With spare 10 and 4
        // gaps the shares are 3, 3, 2, 2, so the shifts are 3, 6, 8, 10, and the last item ends
        // exactly at bottomLimit(). A single item gets no gap and keeps its top.
        int shift = 0;
        for (int i = 1; i <= gaps; ++i) {
            shift += spare / gaps + (i <= spare % gaps ? 1 : 0);
            m_items[i].top += shift;
        }
    }

    // Both lists are rebuilt from scratch. Rules are left out; entry placements keep passages with
    // number 0, while m_placements holds questions only.
    m_placements.clear();
    m_entryPlacements.clear();
    for (const PlacedItem &item : m_items) {
        if (item.rule)
            continue;
        const QuestionPlacement placement{item.questionNumber, item.top, item.top + item.box.height};
        m_entryPlacements.append(placement);
        if (item.questionNumber > 0)
            m_placements.append(placement);
    }
}

QImage BookletTypesetter::render(int scale) const
{
    QImage image(m_format.width * scale, m_format.height * scale, QImage::Format_RGB32);
    // The dots per metre are pictureDotsPerInch × scale divided by 0.0254 m per inch, so the
    // file's stated resolution grows with scale.
    const int dotsPerMeter = qRound(pictureDotsPerInch * scale / 0.0254);
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    // The painter then works in layout pixels and scales everything it draws.
    image.setDevicePixelRatio(scale);
    {
        // The painter lives in its own scope, so it is ended before the image's ratio is reset and
        // the image is returned.
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing |
                               QPainter::SmoothPixmapTransform);
        painter.setPen(Qt::black);
        for (const PlacedItem &item : m_items)
            item.box.paint(painter, item.top);
    }
    // Reset so callers see the full pixel size as the image's size.
    image.setDevicePixelRatio(1);
    return image;
}

QImage BookletTypesetter::renderPreview() const
{
    // If the content overflows, the preview grows to m_naturalHeight plus topMargin, so the
    // overflowing part shows too.
    const int height = std::max(m_format.height, m_naturalHeight + topMargin);
    QImage image(m_format.width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // Tints the strip right of visibleWidth and the band below usableHeight, the parts the viewer
    // does not show.
    painter.fillRect(QRect(m_format.visibleWidth, 0, m_format.width - m_format.visibleWidth, height),
                     QColor(0xff, 0xdd, 0xdd));
    painter.fillRect(QRect(0, m_format.usableHeight, m_format.width, height - m_format.usableHeight),
                     QColor(0xff, 0xdd, 0xdd));
    painter.setPen(Qt::black);
    for (const PlacedItem &item : m_items)
        item.box.paint(painter, item.top);
    painter.setPen(QPen(Qt::red, 1, Qt::DashLine));
    painter.drawLine(0, m_format.usableHeight, m_format.width, m_format.usableHeight);
    return image;
}

// The report covers questions only; passages appear only in entryPlacements().
QJsonObject BookletTypesetter::layoutReport() const
{
    QJsonArray questions;
    for (const QuestionPlacement &placement : m_placements)
        questions.append(QJsonObject{{"number", placement.number}, {"top", placement.top}, {"bottom", placement.bottom}});
    return QJsonObject{
        {"booklet", QString::fromLatin1(m_format.window)},
        {"imageWidth", m_format.width},
        {"imageHeight", m_format.height},
        {"pageWidth", m_format.visibleWidth},
        {"contentLeft", m_page.x},
        {"contentRight", m_page.x + m_page.width},
        {"usableHeight", m_format.usableHeight},
        {"naturalHeight", m_naturalHeight},
        {"questions", questions},
    };
}

} // namespace booklet
