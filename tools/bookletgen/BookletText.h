#pragma once

#include "BookletSource.h"

#include <QString>

// The booklet as plain text, for screen readers: one record per passage and question, in
// the order of the picture. Records are lines of tab-separated fields:
//   q <TAB> number <TAB> stem <TAB> option 1 <TAB> ... <TAB> option 4
//   p <TAB> passage
// A field's line breaks are written \n, its tabs \t and its backslashes \\. Lines that
// start with # are comments. Code blocks keep their lines; a figure becomes the text of
// its SVG's <desc> or <title>, else a plain word for a figure.
namespace booklet {

QString figureText(const QString &svgPath);
QString bookletTextTable(const BookletSource &source, const QString &figuresDir);

} // namespace booklet
