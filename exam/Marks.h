#pragma once

#include <vector>

// The candidate's marks on one subject's answer sheet, box k (from 1) as the sheet numbers
// them. A plain value: the sheet writes it on every change, from whatever path, and shows
// it; marking, the review and screen readers read it, never the boxes. Frozen marks refuse
// every change, for good.
class Marks
{
public:
    explicit Marks(int boxCount);

    int boxCount() const { return static_cast<int>(m_boxes.size()); }
    // False outside 1..boxCount().
    bool isMarked(int box) const;
    // False, and nothing changes, when frozen or outside 1..boxCount().
    bool set(int box, bool marked);

    void freeze() { m_frozen = true; }
    bool isFrozen() const { return m_frozen; }

    bool operator==(const Marks &) const = default;

private:
    std::vector<bool> m_boxes;
    bool m_frozen = false;
};
