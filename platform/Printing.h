#pragma once

class QPrinter;
class QWidget;

// Prints the image of a window's client area on one page of the given printer, scaled
// to fit the page with its proportions kept. False if the printer could not be used.
bool printWidget(QWidget *w, QPrinter &printer);
