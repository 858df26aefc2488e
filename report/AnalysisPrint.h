#pragma once

#include "exam/RunAnalysis.h"

#include <QRectF>

class PrintSheet;

// The analysis in the printed review, on the pages after its summary: the weakest topics and
// every subject's topics in two columns, then the pace of each section as a chart with its
// figures every five minutes, and the answer changes. Vector drawing, text as text.
namespace AnalysisPrint {

// The pages it takes, whatever the run: the topics fill one, the pace another.
constexpr int pageCount = 2;

// Draws page `page` (0 or 1) inside the frame, in the printer's pixels.
void drawPage(PrintSheet &sheet, const QRectF &frame, const RunAnalysis &analysis, int page);

} // namespace AnalysisPrint
