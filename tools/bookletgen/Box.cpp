/*
 * Stacks child boxes into one compound Box whose painter draws each child at its precomputed
 * offset, and formats layout messages as file:line: with an optional question prefix.
 */
#include "Box.h"

namespace booklet {

Box stackBoxes(const QList<Box> &boxes, int gap)
{
    QList<int> offsets;
    int y = 0;
    for (const Box &box : boxes) {
        // There is no gap before the first box: heights 10 and 20 with gap 3 give offsets 0 and 13
        // and a height of 33.
        if (!offsets.isEmpty())
            y += gap;
        offsets.append(y);
        y += box.height;
    }
    return Box{y, [boxes, offsets](QPainter &painter, int top) {
                   for (qsizetype i = 0; i < boxes.size(); ++i)
                       boxes[i].paint(painter, top + offsets[i]);
               }};
}

void LayoutErrors::add(int line, const QString &message)
{
    const QString where = m_question > 0 ? QStringLiteral("question %1: ").arg(m_question) : QString();
    m_messages.append(QStringLiteral("%1:%2: %3%4").arg(m_fileName).arg(line).arg(where, message));
}

} // namespace booklet
