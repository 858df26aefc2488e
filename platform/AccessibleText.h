#pragma once

#include <QString>

// The texts that screen readers speak for our controls: standard Persian, Persian digits.
namespace AccessibleText {

// 31 -> "۳۱"
QString persianNumber(int n);
// Choice 1..4 -> "الف", "ب", "ج", "د"
QString choiceLetter(int choice);
// "پرسش ۳۱، گزینه ب"
QString choiceBox(int examQuestion, int choice);
// "زمان باقیمانده: ۱ ساعت و ۳۹ دقیقه و ۵۹ ثانیه", from the figures a clock shows;
// a zero part is left out.
QString timeLeft(int hours, int minutes, int seconds);

} // namespace AccessibleText
