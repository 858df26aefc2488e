#pragma once

#include <QList>
#include <QString>

#include <array>

// The text of one booklet, built into the program beside its picture
// (:/booklets/<window>.questions.tsv): its passages and questions in reading order.
struct BookletEntry
{
    int number = 0; // exam-wide question number; 0 for a passage
    QString stem;   // or the passage's text
    std::array<QString, 4> options;
    QString explanation; // why the key is right, for the review; empty for a passage

    bool isQuestion() const { return number > 0; }
    // What a screen reader speaks: "پرسش ۳۱" and the stem, then each option on a line of its own.
    QString spokenText() const;
};

QList<BookletEntry> readBookletText(const QString &window);
