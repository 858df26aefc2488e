#pragma once

#include <QList>
#include <QString>

#include <array>

// The table of one booklet, built into the program beside its picture
// (:/booklets/<window>.questions.tsv): its passages and questions in reading order, where
// each starts in the picture, and what a screen reader and the review read of it. The
// generator writes it; the format is described in tools/bookletgen/BookletText.h.
struct BookletEntry
{
    int number = 0; // exam-wide question number; 0 for a passage
    int top = 0;    // the picture row (1x) where the entry starts
    QString stem;   // or the passage's text
    std::array<QString, 4> options;
    QString explanation; // why the key is right, for the review; empty for a passage
    QString topic;       // the question's topic, one of its subject's; empty for a passage

    bool isQuestion() const { return number > 0; }
};

QList<BookletEntry> readBookletText(const QString &window);
// The entries of a table's text; empty when any record is malformed, since tops read in part
// would send the viewer to the wrong rows.
QList<BookletEntry> parseBookletTable(const QString &table);
