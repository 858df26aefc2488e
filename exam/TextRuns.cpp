#include "exam/TextRuns.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace {

constexpr char16_t lrm = 0x200E;
constexpr char16_t pdi = 0x2069;
// Longer quotations are sentences: they wrap like the rest.
constexpr qsizetype longestQuotation = 40;

bool opensIsolate(QChar c) { return c.unicode() >= 0x2066 && c.unicode() <= 0x2068; }

// Two words of two or more Latin letters side by side read as an English phrase, not a formula.
bool readsAsProse(QStringView run)
{
    static const QRegularExpression words(
        QStringLiteral("(^|[^A-Za-z0-9_])[A-Za-z]{2,}[ \\x{00A0}][A-Za-z]{2,}($|[^A-Za-z0-9_(])"));
    return words.match(run).hasMatch();
}

} // namespace

QList<std::pair<qsizetype, qsizetype>> unbreakableRuns(const QString &text)
{
    QList<std::pair<qsizetype, qsizetype>> runs;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        qsizetype end = -1;
        bool formula = true;
        if (opensIsolate(c)) {
            int depth = 0;
            for (qsizetype j = i; j < n && end < 0; ++j) {
                if (opensIsolate(text[j]))
                    ++depth;
                else if (text[j] == pdi && --depth == 0)
                    end = j + 1;
            }
        } else if (c == lrm) {
            // A pair of marks closes on the line it opens.
            const qsizetype close = text.indexOf(lrm, i + 1);
            const qsizetype lineEnd = text.indexOf(u'\n', i);
            if (close > i && (lineEnd < 0 || close < lineEnd))
                end = close + 1;
        } else if (c == u'\u00AB') {
            const qsizetype close = text.indexOf(u'\u00BB', i + 1);
            if (close > i && close + 1 - i <= longestQuotation)
                end = close + 1;
            formula = false;
        } else if ((c == u'-' || c == u'+' || c == QChar(0x2212)) && i + 1 < n && text[i + 1].isDigit() &&
                   (i == 0 || !text[i - 1].isLetterOrNumber())) {
            end = i + 1;
            while (end < n && (text[end].isDigit() || text[end] == u'.'))
                ++end;
            formula = false;
        }
        if (end < 0 || (formula && readsAsProse(QStringView(text).mid(i, end - i))))
            continue; // an English sentence wraps; what stands inside it is looked at in turn
        runs.append({i, end});
        i = end - 1;
    }
    return runs;
}

QString keepRunsWhole(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    qsizetype from = 0;
    for (const auto &[start, end] : unbreakableRuns(text)) {
        out += QStringView(text).mid(from, start - from);
        QString run = text.mid(start, end - start);
        run.replace(u' ', QChar(QChar::Nbsp));
        // Lines may still break inside it where no space stands: after a hyphen before a
        // no-break space, between "′" and "(". A word joiner, which draws nothing, holds each
        // such place together.
        QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, run);
        qsizetype done = 0;
        auto onlyMarks = [](QStringView part) {
            return std::all_of(part.begin(), part.end(), [](QChar c) { return c.category() == QChar::Other_Format; });
        };
        for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < run.size(); at = breaks.toNextBoundary()) {
            // Beside the run's own opening or closing mark a break splits nothing that shows.
            if (onlyMarks(QStringView(run).left(at)) || onlyMarks(QStringView(run).mid(at)))
                continue;
            out += QStringView(run).mid(done, at - done);
            out += QChar(0x2060);
            done = at;
        }
        out += QStringView(run).mid(done);
        from = end;
    }
    out += QStringView(text).mid(from);
    return out;
}
