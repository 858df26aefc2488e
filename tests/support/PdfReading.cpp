/*
 * Compares text extracted from a PDF with the text that was printed. `plain()` folds both sides to
 * one comparable form, and `readsAs()` tries the expected text from each starting point of the
 * extracted one.
 */
#include "PdfReading.h"

QString plain(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (c.isSpace() || c.category() == QChar::Other_Format || c.category() == QChar::Mark_NonSpacing)
            continue;
        switch (c.unicode()) {
        case 0x06CC: case 0x0649: c = QChar(0x064A); break; // yeh
        case 0x06A9: c = QChar(0x0643); break;               // kaf
        case 0x06D5: case 0x06C0: c = QChar(0x0647); break; // heh
        }
        out += c;
    }
    return out;
}

bool readsAs(const QString &extracted, const QString &expected)
{
    const QString want = plain(expected);
    const QString text = plain(extracted);
    qsizetype letters = 0;
    for (const QChar c : want)
        letters += c.isLetter() ? 1 : 0;
    for (qsizetype start = 0; start < text.size(); ++start) {
        qsizetype at = start;
        qsizetype missing = 0;
        qsizetype j = 0;
        // A letter of `want` that does not match the text at `at` counts as missing and consumes
        // no text; any other mismatch ends this start. With 8 letters expected, as many as 4 may
        // be missing.
        for (; j < want.size() && missing <= letters / 2; ++j) {
            if (at < text.size() && text[at] == want[j])
                ++at;
            else if (want[j].isLetter())
                ++missing;
            else
                break;
        }
        // `at > start` requires that at least one character actually matched.
        if (j == want.size() && missing <= letters / 2 && at > start)
            return true;
    }
    return false;
}
