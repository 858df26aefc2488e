/*
 * Keeps one flag per answer box, numbered from 1; a box outside the range reads as unmarked, and
 * setting fails on it or once the sheet is frozen.
 */
#include "exam/Marks.h"

Marks::Marks(int boxCount)
    : m_boxes(static_cast<std::size_t>(boxCount > 0 ? boxCount : 0), false)
{
}

bool Marks::isMarked(int box) const
{
    return box >= 1 && box <= boxCount() && m_boxes[static_cast<std::size_t>(box - 1)];
}

bool Marks::set(int box, bool marked)
{
    if (m_frozen || box < 1 || box > boxCount())
        return false;
    m_boxes[static_cast<std::size_t>(box - 1)] = marked;
    return true;
}
