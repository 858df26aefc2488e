#pragma once

#include <QList>

class QPrinter;
struct SubjectReview;

// Prints the review of the subjects as Persian text, right to left: per subject its
// title and counts, then one line per question (number, the candidate's marks, the key,
// the score); pages numbered, and a subject's heading always on the page of its first
// rows. False if the printer could not be used.
bool printReview(const QList<SubjectReview> &reviews, QPrinter &printer);
