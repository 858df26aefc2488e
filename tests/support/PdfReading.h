#pragma once

#include <QString>

// Reading printed text back from a PDF, as pdftotext extracts it.

// Text made comparable: presentation forms back to letters, one letter for the Persian and
// Arabic forms of yeh, kaf and heh that share a glyph, and no direction marks, vowel marks
// or spaces.
QString plain(const QString &text);

// Whether the expected text reads in the extracted one. A letter drawn in a contextual form
// the PDF does not map back reads as nothing (as many as three of the eight letters of one
// word): figures, signs and order must read as printed, and at most half of the letters may
// be missing.
bool readsAs(const QString &extracted, const QString &expected);
