#pragma once

#include "exam/ReviewPrintout.h"

class QPrinter;

// Prints the review as Persian text, right to left: a first page that sums the run up (the
// eight raw percentages as a bar chart, the level, the time per subject), then per subject
// its title, counts and time, and one entry per question (number, the candidate's marks,
// the key, the score as the screen shows it, and the explanation); pages numbered, and a
// subject's heading always on the page of its first entry. False if the printer could not
// be used.
bool printReview(const ReviewPrintout &printout, QPrinter &printer);
