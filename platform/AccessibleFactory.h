#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

class ExamWindow;
class QAbstractSlider;
class QLabel;
class QWidget;

// What screen readers learn about our widgets beyond what Qt gives a plain widget: each
// window says what it is (a question to answer is a dialog, every other window a window),
// each label the language of its text, and a slider may report a position in the exam's
// own terms in place of its raw value. Names and descriptions stay with the widgets
// (setAccessibleName, setAccessibleDescription).
namespace AccessibleFactory {

// Installs the factory once, and a filter that keeps events about windows never shown from
// screen readers. Qt asks the factories installed last first, so this must run after the
// QApplication is made, when Qt's own factory for its widgets is in place.
void install();

// Keeps a subject window active for screen readers while a dialog of its own has the
// keyboard. Called as a dialog shows, so that the filter stands before Qt's bridge, which
// starts once a reader is found.
void filterActivations();

// The label speaks as a notification: screen readers read it out when it appears, wherever
// the keyboard is.
void makeNotification(QLabel *label);

// The role a top-level window of the exam reports: a dialog for the exam's questions.
QAccessible::Role roleOfWindow(const ExamWindow &window);

// The language of a widget's text, as a BCP 47 tag ("fa", "en"): that of the nearest widget,
// itself or a parent, given a locale of its own with setLocale; Persian otherwise.
QString languageOf(const QWidget *widget);

// A position to speak in place of a slider's raw value: the current item of first..last.
struct Position
{
    int current = 0;
    int first = 0;
    int last = 0;
    QString description; // spoken after the value, e.g. "پرسش ۱۲ از پرسش‌های ۱ تا ۳۰"
};
// The slider reports what the source gives, asked at every query (without a source, its own
// value). Its value changes are no longer sent: whoever gives the source speaks the moves.
void setPositionSource(QAbstractSlider *slider, std::function<Position()> source);

} // namespace AccessibleFactory
