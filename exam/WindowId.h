/*
 * Generates the WindowId enum and parallel constexpr tables from the one list in Windows.def: each
 * table re-includes it with the three macros redefined, so every table has one entry per
 * enumerator in the same order. The enumerators keep their default values 0, 1, 2, ..., which
 * indexOf uses to index the tables.
 */
#pragma once

#include <QString>

#include <array>
#include <cstddef>

// The windows of a run as a type: one enumerator per line of Windows.def, in its order.
enum class WindowId {
#define EXAM_WINDOW(name, placement) name,
#define EXAM_SUBJECT_WINDOW(name) name,
#define EXAM_DIALOG(name, question, left) name,
#include "exam/Windows.def"
#undef EXAM_WINDOW
#undef EXAM_SUBJECT_WINDOW
#undef EXAM_DIALOG
};

namespace Windows {

// The length is counted by the preprocessor: each line of the list expands to +1, so three lines
// give 0 +1 +1 +1.
inline constexpr std::array<WindowId, 0
#define EXAM_WINDOW(name, placement) +1
#define EXAM_SUBJECT_WINDOW(name) +1
#define EXAM_DIALOG(name, question, left) +1
#include "exam/Windows.def"
#undef EXAM_WINDOW
#undef EXAM_SUBJECT_WINDOW
#undef EXAM_DIALOG
                            >
    all{{
#define EXAM_WINDOW(name, placement) WindowId::name,
#define EXAM_SUBJECT_WINDOW(name) WindowId::name,
#define EXAM_DIALOG(name, question, left) WindowId::name,
#include "exam/Windows.def"
#undef EXAM_WINDOW
#undef EXAM_SUBJECT_WINDOW
#undef EXAM_DIALOG
    }};

inline constexpr std::size_t count = all.size();

constexpr std::size_t indexOf(WindowId id) { return static_cast<std::size_t>(id); }

// The object name: the enumerator's own spelling.
inline constexpr std::array<const char *, count> names{{
#define EXAM_WINDOW(name, placement) #name,
#define EXAM_SUBJECT_WINDOW(name) #name,
#define EXAM_DIALOG(name, question, left) #name,
#include "exam/Windows.def"
#undef EXAM_WINDOW
#undef EXAM_SUBJECT_WINDOW
#undef EXAM_DIALOG
}};

constexpr const char *name(WindowId id) { return names[indexOf(id)]; }
inline QString objectName(WindowId id) { return QString::fromLatin1(name(id)); }

inline constexpr std::array<bool, count> subjectWindows{{
#define EXAM_WINDOW(name, placement) false,
#define EXAM_SUBJECT_WINDOW(name) true,
#define EXAM_DIALOG(name, question, left) false,
#include "exam/Windows.def"
#undef EXAM_WINDOW
#undef EXAM_SUBJECT_WINDOW
#undef EXAM_DIALOG
}};

constexpr bool isSubjectWindow(WindowId id) { return subjectWindows[indexOf(id)]; }

// Counted at compile time by a lambda called on the spot: the number of true entries in
// subjectWindows.
inline constexpr std::size_t subjectCount = [] {
    std::size_t n = 0;
    for (const bool subject : subjectWindows)
        n += subject ? 1 : 0;
    return n;
}();

} // namespace Windows
