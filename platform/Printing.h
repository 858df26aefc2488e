#pragma once

#include <QList>

#include <functional>

class QPrinter;
class QWidget;
struct SubjectReview;

// Prints the image of a window's client area on one page of the given printer, scaled
// to fit the page with its proportions kept. False if the printer could not be used.
bool printWidget(QWidget *w, QPrinter &printer);

// Prints the review of the subjects as Persian text, right to left: per subject its
// title and counts, then one line per question (number, the candidate's marks, the key,
// the score); pages numbered, and a subject's heading always on the page of its first
// rows. False if the printer could not be used.
bool printReview(const QList<SubjectReview> &reviews, QPrinter &printer);

// Runs the print on the system's default printer; false, with nothing shown, when
// there is none or the job fails.
bool printOnDefaultPrinter(const std::function<bool(QPrinter &)> &print);
