#pragma once

#include <QAccessible>
#include <QString>

#include <functional>

struct BookletEntry;

// The texts that screen readers speak for our controls: standard Persian, Persian digits.
namespace AccessibleText {

// 31 -> "۳۱"
QString persianNumber(int n);
// "پرسش ۳۱، گزینه ب"
QString choiceBox(int examQuestion, int choice);
// "زمان باقیمانده: ۱ ساعت و ۳۹ دقیقه و ۵۹ ثانیه", from the figures a clock shows;
// a zero part is left out.
QString timeLeft(int hours, int minutes, int seconds);
// "پرسش ۴۶ از پرسش‌های ۳۱ تا ۶۰": where a booklet of questions first..last stands.
QString questionOf(int question, int first, int last);
// What a screen reader speaks of a booklet entry: "پرسش ۳۱" and the stem, then each option
// on a line of its own; a passage as "متن: " and its text.
QString bookletEntry(const BookletEntry &entry);
// The text trimmed, ending with a full stop unless it ends with punctuation already: pieces
// of a window joined into one description read as sentences.
QString sentence(const QString &text);
// True for text in Latin letters and none of the Persian script: in this program, English.
bool isEnglish(const QString &text);
// The run of one language around the character at offset, as a BCP 47 tag ("fa", "en"),
// with its bounds [start, end): Latin letters are English, every other letter Persian, and
// digits, spaces and marks belong to the run they follow (at the start, to the one after).
QString languageAt(const QString &text, int offset, int *start, int *end);

// Tells screen readers about an event on the object (or on its child, from 0). Qt delivers
// it only while a screen reader listens; a listener, set by tests, hears every one.
void announce(QObject *object, QAccessible::Event event, int child = -1);
using Listener = std::function<void(QObject *object, QAccessible::Event event, int child)>;
void setListener(Listener listener);

} // namespace AccessibleText
