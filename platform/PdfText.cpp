#include "platform/PdfText.h"

#include <QBuffer>
#include <QFile>
#include <QGlyphRun>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>
#include <QTextLayout>
#include <QtEndian>

#include <hb.h>
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <memory>

namespace {

// --- the file's objects, through qpdf -------------------------------------------------

// A PDF read by qpdf from bytes that must outlive it. Damage is not repaired: a file qpdf
// cannot read as it stands is not one to rewrite. qpdf says so by throwing.
std::unique_ptr<QPDF> readPdf(const QByteArray &bytes)
{
    auto pdf = std::make_unique<QPDF>();
    pdf->setSuppressWarnings(true);
    pdf->setAttemptRecovery(false);
    pdf->processMemoryFile("printed PDF", bytes.constData(), static_cast<size_t>(bytes.size()));
    return pdf;
}

QByteArray bytesOf(const std::shared_ptr<Buffer> &buffer)
{
    return QByteArray(reinterpret_cast<const char *>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
}

// A dictionary's value, or null when the object is no dictionary.
QPDFObjectHandle valueOf(QPDFObjectHandle dictionary, const char *key)
{
    return dictionary.isDictionary() ? dictionary.getKey(key) : QPDFObjectHandle::newNull();
}

// --- the embedded TrueType fonts --------------------------------------------------------

// Each glyph of a TrueType font by its outline and advance: what identifies a glyph in a
// subset Qt wrote, whatever number the subset gave it.
QList<QByteArray> glyphKeys(const QByteArray &font)
{
    auto u16 = [&](qsizetype at) { return at + 2 <= font.size() ? qFromBigEndian<quint16>(font.constData() + at) : 0; };
    auto u32 = [&](qsizetype at) { return at + 4 <= font.size() ? qFromBigEndian<quint32>(font.constData() + at) : 0u; };
    QHash<QByteArray, std::pair<qsizetype, qsizetype>> tables;
    const int count = u16(4);
    for (int t = 0; t < count; ++t) {
        const qsizetype record = 12 + 16 * t;
        tables.insert(font.mid(record, 4), {u32(record + 8), u32(record + 12)});
    }
    for (const char *needed : {"head", "loca", "glyf", "maxp", "hhea", "hmtx"})
        if (!tables.contains(needed))
            return {};
    const bool longOffsets = u16(tables["head"].first + 50) == 1;
    const int glyphs = u16(tables["maxp"].first + 4);
    const int metrics = std::max<int>(1, u16(tables["hhea"].first + 34));
    const qsizetype loca = tables["loca"].first;
    const qsizetype glyf = tables["glyf"].first;
    const qsizetype hmtx = tables["hmtx"].first;
    QList<QByteArray> keys;
    for (int g = 0; g < glyphs; ++g) {
        const qsizetype from = longOffsets ? u32(loca + 4 * g) : 2 * qsizetype(u16(loca + 2 * g));
        const qsizetype to = longOffsets ? u32(loca + 4 * (g + 1)) : 2 * qsizetype(u16(loca + 2 * (g + 1)));
        const quint16 advance = u16(hmtx + 4 * std::min(g, metrics - 1));
        QByteArray key(2, '\0');
        qToBigEndian(advance, key.data());
        keys.append(key + font.mid(glyf + from, std::max<qsizetype>(0, to - from)));
    }
    return keys;
}

struct EmbeddedFont
{
    QPDFObjectHandle toUnicode;
    QPDFObjectHandle descendant;
    QList<QByteArray> keys; // by character id
};

// The composite fonts with a TrueType file and a ToUnicode map, as Qt embeds them.
QList<EmbeddedFont> embeddedFonts(QPDF &pdf)
{
    QList<EmbeddedFont> fonts;
    for (QPDFObjectHandle &object : pdf.getAllObjects()) {
        if (!object.isDictionaryOfType("/Font", "/Type0"))
            continue;
        EmbeddedFont font;
        font.toUnicode = object.getKey("/ToUnicode");
        QPDFObjectHandle descendants = object.getKey("/DescendantFonts");
        font.descendant = descendants.isArray() ? descendants.getArrayItem(0) : QPDFObjectHandle::newNull();
        QPDFObjectHandle file = valueOf(valueOf(font.descendant, "/FontDescriptor"), "/FontFile2");
        if (!font.toUnicode.isStream() || !font.descendant.isDictionary() || !file.isStream())
            continue;
        font.keys = glyphKeys(bytesOf(file.getStreamData()));
        if (!font.keys.isEmpty())
            fonts.append(font);
    }
    return fonts;
}

// The outline of each glyph of the font as Qt embeds it, by glyph index: every glyph printed
// once into a PDF of its own, where the subset numbers them in the order they were drawn.
QHash<QByteArray, quint32> keysOfFont(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray maxp = raw.fontTable("maxp");
    if (maxp.size() < 6)
        return {};
    const int count = qFromBigEndian<quint16>(maxp.constData() + 4);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        QList<quint32> indexes;
        QList<QPointF> positions;
        for (int g = 1; g < count; ++g) {
            indexes << static_cast<quint32>(g);
            positions << QPointF(10 * (g % 50), 10 * (g / 50));
        }
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(indexes);
        run.setPositions(positions);
        painter.drawGlyphRun(QPointF(10, 10), run);
    }
    const std::unique_ptr<QPDF> pdf = readPdf(buffer.data());
    const QList<EmbeddedFont> fonts = embeddedFonts(*pdf);
    if (fonts.size() != 1 || fonts.first().keys.size() != count)
        return {};
    QHash<QByteArray, quint32> byKey;
    for (int g = count - 1; g >= 1; --g) // the lowest index wins among equal outlines
        byKey.insert(fonts.first().keys[g], static_cast<quint32>(g));
    return byKey;
}

// A ToUnicode map's "first last <text>" and "first last [<text> ...]" ranges and "id <text>"
// pairs. A CMap is written in the syntax of a content stream, so qpdf's parser reads it: the
// entries are the operands of endbfrange and endbfchar.
QHash<int, QString> readToUnicode(QPDFObjectHandle cmap)
{
    class Entries : public QPDFObjectHandle::ParserCallbacks
    {
    public:
        QHash<int, QString> map;

    private:
        std::vector<QPDFObjectHandle> m_operands;

        static int code(QPDFObjectHandle string)
        {
            int value = 0;
            for (const char byte : string.getStringValue())
                value = value << 8 | static_cast<unsigned char>(byte);
            return value;
        }
        static QString text(QPDFObjectHandle string)
        {
            const std::string utf16 = string.getStringValue();
            return QStringDecoder(QStringConverter::Utf16BE)(QByteArrayView(utf16.data(), qsizetype(utf16.size())));
        }
        void handleObject(QPDFObjectHandle object) override
        {
            if (!object.isOperator()) {
                m_operands.push_back(object);
                return;
            }
            const std::string op = object.getOperatorValue();
            if (op == "endbfchar") {
                for (size_t i = 0; i + 1 < m_operands.size(); i += 2)
                    if (m_operands[i].isString() && m_operands[i + 1].isString())
                        map.insert(code(m_operands[i]), text(m_operands[i + 1]));
            } else if (op == "endbfrange") {
                for (size_t i = 0; i + 2 < m_operands.size(); i += 3) {
                    QPDFObjectHandle target = m_operands[i + 2];
                    if (!m_operands[i].isString() || !m_operands[i + 1].isString())
                        continue;
                    const int first = code(m_operands[i]);
                    const int last = code(m_operands[i + 1]);
                    if (target.isArray()) {
                        int id = first;
                        for (QPDFObjectHandle item : target.aitems())
                            if (id <= last && item.isString())
                                map.insert(id++, text(item));
                    } else if (target.isString()) {
                        // The last unit counts up through the range.
                        QString start = text(target);
                        for (int id = first; id <= last && !start.isEmpty(); ++id) {
                            map.insert(id, start);
                            start.back() = QChar(start.back().unicode() + 1);
                        }
                    }
                }
            }
            m_operands.clear();
        }
        void handleEOF() override {}
    };
    Entries entries;
    QPDFObjectHandle::parseContentStream(cmap, &entries);
    return entries.map;
}

QByteArray writeToUnicode(const QMap<int, QString> &map)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                     "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    QList<std::pair<int, QString>> entries;
    for (auto it = map.begin(); it != map.end(); ++it)
        if (!it.value().isEmpty())
            entries.append({it.key(), it.value()});
    // At most a hundred to a block.
    for (qsizetype from = 0; from < entries.size(); from += 100) {
        const qsizetype count = std::min<qsizetype>(100, entries.size() - from);
        out += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = from; i < from + count; ++i) {
            QByteArray utf16;
            for (QChar c : entries[i].second) {
                QByteArray unit(2, '\0');
                qToBigEndian<quint16>(c.unicode(), unit.data());
                utf16 += unit;
            }
            out += "<" + QByteArray::number(entries[i].first, 16).toUpper().rightJustified(4, '0') + "> <" +
                   utf16.toHex().toUpper() + ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return out;
}

// Every glyph a little wider in the font's table of widths. Qt places each glyph on its own,
// so nothing moves on the page; but Qt rounds the widths to whole thousandths of an em, and
// a reader that finds a hair's gap between two glyphs of one word, drawn right to left, reads
// a space into the word ("ال ف"). Slightly overlapping glyphs read as one word.
// A right-to-left letter more: the shaper's kerning can open a gap of a few hundredths of an
// em inside a word (after "آ"); the space between words stays far wider.
void widenWidths(QPDFObjectHandle descendant, const QSet<int> &letters)
{
    QPDFObjectHandle widths = descendant.getKey("/W");
    if (!widths.isArray())
        return;
    auto widened = [&letters](QPDFObjectHandle width, int cid) {
        const int extra = letters.contains(cid) ? 80 : 2; // thousandths of an em
        return width.isInteger() ? QPDFObjectHandle::newInteger(width.getIntValue() + extra)
                                 : QPDFObjectHandle::newReal(width.getNumericValue() + extra, 3);
    };
    // Runs of "first [width ...]" and "first last width".
    std::vector<QPDFObjectHandle> items = widths.getArrayAsVector();
    std::vector<QPDFObjectHandle> out;
    for (size_t i = 0; i < items.size();) {
        if (!items[i].isInteger())
            return;
        const int first = items[i].getIntValueAsInt();
        if (i + 1 < items.size() && items[i + 1].isArray()) {
            std::vector<QPDFObjectHandle> run;
            int cid = first;
            for (QPDFObjectHandle width : items[i + 1].aitems()) {
                if (!width.isNumber())
                    return;
                run.push_back(widened(width, cid++));
            }
            out.insert(out.end(), {items[i], QPDFObjectHandle::newArray(run)});
            i += 2;
        } else if (i + 2 < items.size() && items[i + 1].isInteger() && items[i + 2].isNumber()) {
            out.insert(out.end(), {items[i], items[i + 1], widened(items[i + 2], first)});
            i += 3;
        } else {
            return;
        }
    }
    descendant.replaceKey("/W", QPDFObjectHandle::newArray(out));
}

bool isPresentationForm(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0xFB50 && u <= 0xFDFF) || (u >= 0xFE70 && u <= 0xFEFF);
}

} // namespace

QHash<quint32, QString> glyphTexts(const QFont &font, const QStringList &texts)
{
    QRawFont raw = QRawFont::fromFont(font);
    auto table = [](hb_face_t *, hb_tag_t tag, void *data) -> hb_blob_t * {
        const char name[4] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag)};
        auto *bytes = new QByteArray(static_cast<QRawFont *>(data)->fontTable(name));
        return hb_blob_create(bytes->constData(), static_cast<unsigned>(bytes->size()), HB_MEMORY_MODE_READONLY,
                              bytes, [](void *b) { delete static_cast<QByteArray *>(b); });
    };
    hb_face_t *face = hb_face_create_for_tables(table, &raw, nullptr);
    hb_font_t *hbFont = hb_font_create(face);
    hb_buffer_t *buffer = hb_buffer_create();

    // Each right-to-left run on its own, as Qt itemizes it: what a letter looks like depends
    // on its neighbours in the run only.
    auto arabic = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 0x0600 && u <= 0x06FF) || (u >= 0xFB50 && u <= 0xFEFF) || u == 0x200C || u == 0x200D;
    };
    QHash<quint32, QHash<QString, int>> votes;
    for (const QString &text : texts) {
        for (qsizetype start = 0; start < text.size();) {
            if (!arabic(text[start])) {
                ++start;
                continue;
            }
            qsizetype end = start;
            while (end < text.size() && arabic(text[end]))
                ++end;
            const QString run = text.mid(start, end - start);
            start = end;
            hb_buffer_clear_contents(buffer);
            hb_buffer_set_cluster_level(buffer, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
            hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t *>(run.utf16()), static_cast<int>(run.size()),
                                0, static_cast<int>(run.size()));
            hb_buffer_set_direction(buffer, HB_DIRECTION_RTL);
            hb_buffer_set_script(buffer, HB_SCRIPT_ARABIC);
            hb_buffer_set_language(buffer, hb_language_from_string("fa", -1));
            hb_shape(hbFont, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t *glyphs = hb_buffer_get_glyph_infos(buffer, &count);
            // Right to left: a glyph's letters run from its cluster to the next cluster up.
            QList<unsigned> clusters;
            for (unsigned i = 0; i < count; ++i)
                clusters << glyphs[i].cluster;
            std::sort(clusters.begin(), clusters.end());
            clusters.erase(std::unique(clusters.begin(), clusters.end()), clusters.end());
            for (unsigned i = 0; i < count; ++i) {
                // A letter drawn as more than one glyph reads from its first only.
                if (i + 1 < count && glyphs[i + 1].cluster == glyphs[i].cluster)
                    continue;
                const qsizetype at = clusters.indexOf(glyphs[i].cluster);
                const unsigned next = at + 1 < clusters.size() ? clusters[at + 1] : static_cast<unsigned>(run.size());
                QString letters = run.mid(glyphs[i].cluster, next - glyphs[i].cluster);
                letters.remove(QChar(0x200C)).remove(QChar(0x200D));
                if (letters.isEmpty())
                    continue;
                // Readers turn a right-to-left word around letter by letter, a ligature's
                // letters with it: they are written the other way round to come back right.
                std::reverse(letters.begin(), letters.end());
                ++votes[glyphs[i].codepoint][letters];
            }
        }
    }
    hb_buffer_destroy(buffer);
    hb_font_destroy(hbFont);
    hb_face_destroy(face);

    QHash<quint32, QString> result;
    for (auto it = votes.begin(); it != votes.end(); ++it) {
        const auto best = std::max_element(it.value().begin(), it.value().end());
        result.insert(it.key(), best.key());
    }
    return result;
}

bool mendPdfText(const QString &file, const QList<QFont> &fonts, const QStringList &texts)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = in.readAll();
    in.close();

    struct Known
    {
        QHash<QByteArray, quint32> keys;
        QHash<quint32, QString> letters;
    };
    try {
        const std::unique_ptr<QPDF> pdf = readPdf(bytes);
        QList<Known> known;
        for (const QFont &font : fonts)
            known.append({keysOfFont(font), glyphTexts(font, texts)});

        bool changed = false;
        for (EmbeddedFont &embedded : embeddedFonts(*pdf)) {
            // The font whose outlines these are: the one that knows most of them.
            const Known *source = nullptr;
            qsizetype best = 0;
            for (const Known &k : known) {
                const qsizetype found = std::count_if(embedded.keys.begin() + 1, embedded.keys.end(),
                                                      [&](const QByteArray &key) { return k.keys.contains(key); });
                if (found > best) {
                    best = found;
                    source = &k;
                }
            }
            if (!source)
                continue;
            const QHash<int, QString> fromQt = readToUnicode(embedded.toUnicode);
            QMap<int, QString> map;
            for (auto it = fromQt.begin(); it != fromQt.end(); ++it)
                map.insert(it.key(), it.value());
            for (int cid = 1; cid < embedded.keys.size(); ++cid) {
                // The shaper's letters where it drew the glyph for right-to-left text; else what
                // the font's own character map gives, presentation forms taken back to letters.
                const auto glyph = source->keys.constFind(embedded.keys[cid]);
                const QString written = map.value(cid);
                if (glyph != source->keys.constEnd() && source->letters.contains(*glyph))
                    map[cid] = source->letters[*glyph];
                else if (written == QStringLiteral("\t")) // the space's glyph, found first under the tab
                    map[cid] = QStringLiteral(" ");
                else if (std::any_of(written.begin(), written.end(), isPresentationForm))
                    map[cid] = written.normalized(QString::NormalizationForm_KC);
            }
            QSet<int> letters;
            for (auto it = map.begin(); it != map.end(); ++it)
                if (std::any_of(it.value().begin(), it.value().end(),
                                [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; }))
                    letters.insert(it.key());
            widenWidths(embedded.descendant, letters);
            const QByteArray cmap = writeToUnicode(map);
            // No filter: the writer compresses it as it compresses every stream.
            embedded.toUnicode.replaceStreamData(cmap.toStdString(), QPDFObjectHandle::newNull(),
                                                 QPDFObjectHandle::newNull());
            changed = true;
        }
        if (!changed)
            return false;
        QPDFWriter writer(*pdf);
        writer.setOutputMemory();
        writer.write();
        QSaveFile out(file);
        if (!out.open(QIODevice::WriteOnly))
            return false;
        out.write(bytesOf(writer.getBufferSharedPointer()));
        return out.commit();
    } catch (const std::exception &) {
        return false; // qpdf could not read or write it; the file stays as it was
    }
}
