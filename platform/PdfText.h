#pragma once

#include <QFont>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// Qt's PDF writer maps a glyph back to text only through its font's character map, so the
// contextual forms of Persian letters come back from copy or search as presentation forms
// or as nothing at all ("می‌شود" reads "یشود"). mendPdfText rewrites the ToUnicode map of
// each embedded font in a PDF Qt wrote: every glyph the shaper draws for a letter, in any of
// its forms or as a ligature, maps back to the letters it stands for; the rest of the file
// stays as it was. False, and the file untouched, when it is not a PDF this can read.
// `texts` are the texts printed: the shaper, run over them, tells which letters each glyph
// came from.
bool mendPdfText(const QString &file, const QList<QFont> &fonts, const QStringList &texts);

// The letters each glyph the font draws for these texts stands for, in right-to-left runs;
// a glyph drawn for different letters (the Persian and the Arabic yeh share their middle
// forms) reads as the letters it was drawn for most often.
QHash<quint32, QString> glyphTexts(const QFont &font, const QStringList &texts);
