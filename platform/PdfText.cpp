#include "platform/PdfText.h"

#include <QBuffer>
#include <QFile>
#include <QGlyphRun>
#include <QMap>
#include <QPainter>
#include <QPdfWriter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSet>
#include <QTextLayout>
#include <QtEndian>

#include <hb.h>

#include <algorithm>
#include <cctype>
#include <optional>

namespace {

// --- the file's objects ----------------------------------------------------------------

// A PDF with a classic cross-reference table, as Qt writes it: each object's bytes, by
// number, in the order they stand in the file.
struct PdfFile
{
    QByteArray head;                  // up to the first object
    QList<int> order;                 // object numbers in file order
    QMap<int, QByteArray> objects;    // number -> "N 0 obj ... endobj\n"
    QByteArray trailer;               // "trailer ... >>\n"
    int size = 0;                     // entries of the table

    static std::optional<PdfFile> read(const QByteArray &bytes)
    {
        const qsizetype startxref = bytes.lastIndexOf("startxref");
        if (startxref < 0)
            return std::nullopt;
        bool ok = false;
        const qsizetype xref = bytes.mid(startxref + 9, 24).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
        if (!ok || !bytes.mid(xref).startsWith("xref"))
            return std::nullopt;
        const qsizetype trailerAt = bytes.indexOf("trailer", xref);
        if (trailerAt < 0)
            return std::nullopt;
        const QList<QByteArray> lines = bytes.mid(xref, trailerAt - xref).split('\n');
        // "xref", "0 N", then N entries "offset generation n|f".
        const QList<QByteArray> section = lines.value(1).trimmed().split(' ');
        PdfFile pdf;
        pdf.size = section.value(1).toInt();
        if (section.value(0) != "0" || pdf.size <= 0 || lines.size() < pdf.size + 2)
            return std::nullopt;
        QList<std::pair<qsizetype, int>> offsets;
        for (int n = 1; n < pdf.size; ++n) {
            const QByteArray entry = lines[n + 2].trimmed();
            if (entry.endsWith('n'))
                offsets.append({entry.left(10).toLongLong(), n});
        }
        std::sort(offsets.begin(), offsets.end());
        if (offsets.isEmpty())
            return std::nullopt;
        pdf.head = bytes.left(offsets.first().first);
        for (qsizetype i = 0; i < offsets.size(); ++i) {
            const qsizetype from = offsets[i].first;
            const qsizetype to = i + 1 < offsets.size() ? offsets[i + 1].first : xref;
            const QByteArray object = bytes.mid(from, to - from);
            if (!object.startsWith(QByteArray::number(offsets[i].second) + " 0 obj"))
                return std::nullopt;
            pdf.order.append(offsets[i].second);
            pdf.objects.insert(offsets[i].second, object);
        }
        const qsizetype trailerEnd = bytes.indexOf("startxref", trailerAt);
        pdf.trailer = bytes.mid(trailerAt, trailerEnd - trailerAt);
        return pdf;
    }

    QByteArray write() const
    {
        QByteArray out = head;
        QMap<int, qsizetype> offsets;
        for (int n : order) {
            offsets.insert(n, out.size());
            out += objects[n];
        }
        const qsizetype xref = out.size();
        out += "xref\n0 " + QByteArray::number(size) + "\n0000000000 65535 f \n";
        for (int n = 1; n < size; ++n)
            out += offsets.contains(n) ? QByteArray::number(offsets[n]).rightJustified(10, '0') + " 00000 n \n"
                                       : QByteArray("0000000000 65535 f \n");
        out += trailer + "startxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        return out;
    }

    QByteArray dictionary(int n) const
    {
        const QByteArray &o = objects.value(n);
        const qsizetype stream = o.indexOf("stream");
        return o.left(stream < 0 ? o.size() : stream);
    }

    static int reference(const QByteArray &dictionary, const char *key)
    {
        static QHash<QByteArray, QRegularExpression> patterns;
        const QByteArray k(key);
        if (!patterns.contains(k))
            patterns.insert(k, QRegularExpression(QStringLiteral("/%1\\s*\\[?\\s*(\\d+)\\s+0\\s+R").arg(QLatin1String(k))));
        const QRegularExpressionMatch m = patterns[k].match(QString::fromLatin1(dictionary));
        return m.hasMatch() ? m.captured(1).toInt() : -1;
    }

    // The stream's bytes, inflated when they are deflated.
    std::optional<QByteArray> stream(int n) const
    {
        const QByteArray &o = objects.value(n);
        const QByteArray dict = dictionary(n);
        qsizetype start = o.indexOf("stream");
        if (start < 0)
            return std::nullopt;
        start += 6;
        if (o.mid(start, 2) == "\r\n")
            start += 2;
        else if (o.at(start) == '\n')
            ++start;
        qsizetype length = -1;
        if (const int ref = reference(dict, "Length"); ref > 0) {
            const QByteArray value = objects.value(ref);
            const QList<QByteArray> parts = value.mid(value.indexOf("obj") + 3).trimmed().split('\n');
            length = parts.value(0).trimmed().toLongLong();
        } else {
            static const QRegularExpression direct(QStringLiteral("/Length\\s+(\\d+)"));
            const QRegularExpressionMatch m = direct.match(QString::fromLatin1(dict));
            if (m.hasMatch())
                length = m.captured(1).toLongLong();
        }
        if (length < 0 || start + length > o.size())
            return std::nullopt;
        const QByteArray data = o.mid(start, length);
        if (!dict.contains("/FlateDecode"))
            return data;
        // qUncompress wants the inflated size in front; it grows a buffer that was too small.
        QByteArray sized(4, '\0');
        qToBigEndian<quint32>(static_cast<quint32>(std::min<qsizetype>(data.size() * 8 + 1024, 64 << 20)),
                              sized.data());
        const QByteArray inflated = qUncompress(sized + data);
        if (inflated.isEmpty())
            return std::nullopt;
        return inflated;
    }
};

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
    int toUnicode = -1;
    int descendant = -1;
    QList<QByteArray> keys; // by character id
};

QList<EmbeddedFont> embeddedFonts(const PdfFile &pdf)
{
    QList<EmbeddedFont> fonts;
    for (int n : pdf.order) {
        const QByteArray dict = pdf.dictionary(n);
        if (!dict.contains("/Subtype /Type0"))
            continue;
        EmbeddedFont font;
        font.toUnicode = PdfFile::reference(dict, "ToUnicode");
        font.descendant = PdfFile::reference(dict, "DescendantFonts");
        const int descriptor = PdfFile::reference(pdf.dictionary(font.descendant), "FontDescriptor");
        const int file = PdfFile::reference(pdf.dictionary(descriptor), "FontFile2");
        if (font.toUnicode < 0 || file < 0)
            continue;
        if (const std::optional<QByteArray> data = pdf.stream(file))
            font.keys = glyphKeys(*data);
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
    const std::optional<PdfFile> pdf = PdfFile::read(buffer.data());
    if (!pdf)
        return {};
    const QList<EmbeddedFont> fonts = embeddedFonts(*pdf);
    if (fonts.size() != 1 || fonts.first().keys.size() != count)
        return {};
    QHash<QByteArray, quint32> byKey;
    for (int g = count - 1; g >= 1; --g) // the lowest index wins among equal outlines
        byKey.insert(fonts.first().keys[g], static_cast<quint32>(g));
    return byKey;
}

// The text of a ToUnicode map as Qt writes it: "<cid> <cid> <text>" and "<cid> <cid> [<text> ...]"
// ranges, and "<cid> <text>" pairs.
QHash<int, QString> readToUnicode(const QByteArray &cmap)
{
    auto text = [](const QByteArray &hex) {
        const QByteArray bytes = QByteArray::fromHex(hex);
        QString s;
        for (qsizetype i = 0; i + 1 < bytes.size(); i += 2)
            s += QChar(qFromBigEndian<quint16>(bytes.constData() + i));
        return s;
    };
    QHash<int, QString> map;
    static const QRegularExpression range(QStringLiteral("<([0-9A-Fa-f]+)>\\s*<([0-9A-Fa-f]+)>\\s*(\\[[^\\]]*\\]|<[0-9A-Fa-f]+>)"));
    static const QRegularExpression item(QStringLiteral("<([0-9A-Fa-f]+)>"));
    const QString s = QString::fromLatin1(cmap);
    for (const QString &block : {QStringLiteral("beginbfrange"), QStringLiteral("beginbfchar")}) {
        qsizetype at = 0;
        const bool ranges = block.endsWith(QLatin1String("range"));
        while ((at = s.indexOf(block, at)) >= 0) {
            const qsizetype end = s.indexOf(ranges ? QStringLiteral("endbfrange") : QStringLiteral("endbfchar"), at);
            const QString body = s.mid(at + block.size(), end - at - block.size());
            at = end;
            if (ranges) {
                for (auto m = range.globalMatch(body); m.hasNext();) {
                    const QRegularExpressionMatch r = m.next();
                    const int first = r.captured(1).toInt(nullptr, 16);
                    const int last = r.captured(2).toInt(nullptr, 16);
                    const QString target = r.captured(3);
                    if (target.startsWith(u'[')) {
                        int cid = first;
                        for (auto t = item.globalMatch(target); t.hasNext() && cid <= last; ++cid)
                            map.insert(cid, text(t.next().captured(1).toLatin1()));
                    } else {
                        QString start = text(target.mid(1, target.size() - 2).toLatin1());
                        for (int cid = first; cid <= last && !start.isEmpty(); ++cid) {
                            map.insert(cid, start);
                            start.back() = QChar(start.back().unicode() + 1);
                        }
                    }
                }
            } else {
                QStringList items;
                for (auto t = item.globalMatch(body); t.hasNext();)
                    items << t.next().captured(1);
                for (qsizetype i = 0; i + 1 < items.size(); i += 2)
                    map.insert(items[i].toInt(nullptr, 16), text(items[i + 1].toLatin1()));
            }
        }
    }
    return map;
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
QByteArray widenedWidths(const QByteArray &object, const QSet<int> &letters)
{
    auto widening = [&letters](int cid) { return letters.contains(cid) ? 80 : 2; }; // thousandths of an em
    const qsizetype start = object.indexOf("/W [");
    if (start < 0)
        return object;
    QByteArray out = object.left(start + 4);
    int depth = 1;
    QList<QByteArray> outer; // numbers at the top level since the last inner array
    int cid = 0;             // the character id of the next width in an inner array
    qsizetype i = start + 4;
    while (i < object.size() && depth > 0) {
        const char c = object[i];
        if (c == '[' || c == ']') {
            depth += c == '[' ? 1 : -1;
            if (depth == 1)
                outer.clear();
            out += c;
            ++i;
        } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
            qsizetype end = i;
            while (end < object.size() && (std::isdigit(static_cast<unsigned char>(object[end])) ||
                                            object[end] == '-' || object[end] == '.'))
                ++end;
            const QByteArray number = object.mid(i, end - i);
            // Inside an inner array every number is a width, from the id before the array on;
            // at the top, "first last width".
            if (depth == 2) {
                out += QByteArray::number(number.toDouble() + widening(cid++));
            } else if (depth == 1 && outer.size() == 2) {
                out += QByteArray::number(number.toDouble() + widening(outer[0].toInt()));
                outer.clear();
            } else {
                out += number;
                if (depth == 1) {
                    outer << number;
                    cid = number.toInt();
                }
            }
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out + object.mid(i);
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
    std::optional<PdfFile> pdf = PdfFile::read(in.readAll());
    in.close();
    if (!pdf)
        return false;

    struct Known
    {
        QHash<QByteArray, quint32> keys;
        QHash<quint32, QString> letters;
    };
    QList<Known> known;
    for (const QFont &font : fonts)
        known.append({keysOfFont(font), glyphTexts(font, texts)});

    bool changed = false;
    for (const EmbeddedFont &embedded : embeddedFonts(*pdf)) {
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
        const std::optional<QByteArray> old = pdf->stream(embedded.toUnicode);
        if (!source || !old)
            continue;
        const QHash<int, QString> fromQt = readToUnicode(*old);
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
            if (std::any_of(it.value().begin(), it.value().end(), [](QChar c) { return c.unicode() >= 0x0600 && c.unicode() <= 0x06FF; }))
                letters.insert(it.key());
        if (embedded.descendant > 0)
            pdf->objects[embedded.descendant] = widenedWidths(pdf->objects[embedded.descendant], letters);
        const QByteArray cmap = writeToUnicode(map);
        pdf->objects[embedded.toUnicode] = QByteArray::number(embedded.toUnicode) + " 0 obj\n<< /Length " +
                                          QByteArray::number(cmap.size()) + " >>\nstream\n" + cmap +
                                          "endstream\nendobj\n";
        changed = true;
    }
    if (!changed)
        return false;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(pdf->write());
    return out.commit();
}
