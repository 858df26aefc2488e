#pragma once

#include <QList>
#include <QString>

#include <utility>

// The spans of a text that a line must not end inside, [start, end): a formula (an isolate,
// LRI, RLI or FSI up to its PDI, or the text between two left-to-right marks on one line)
// unless it reads as an English phrase, a short «quotation», and a sign with its figure.
// The review's explanation panel and its print keep them whole through keepRunsWhole; the
// booklet typesetter breaks its lines by its own rules.
QList<std::pair<qsizetype, qsizetype>> unbreakableRuns(const QString &text);
// The text with the spaces inside those spans made no-break (U+00A0, as wide as a space),
// and a word joiner (U+2060) at every other place a line could break inside them.
QString keepRunsWhole(const QString &text);
