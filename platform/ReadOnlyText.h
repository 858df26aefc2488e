#pragma once

#include <QAccessibleTextInterface>
#include <QPoint>
#include <QRect>

// What every read-only text we hand to screen readers answers alike: no selection, the caret
// at the start, no place per character. A subclass gives the text and its attributes.
class ReadOnlyTextInterface : public QAccessibleTextInterface
{
public:
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}
};
