#pragma once

#include <functional>

class QPrinter;
class QWidget;

// Prints the image of a window's client area on one page of the given printer, scaled
// to fit the page with its proportions kept. False if the printer could not be used.
bool printWidget(QWidget *w, QPrinter &printer);

// Runs the print on the system's default printer; false, with nothing shown, when
// there is none or the job fails.
bool printOnDefaultPrinter(const std::function<bool(QPrinter &)> &print);
