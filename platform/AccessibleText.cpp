/*
 * Builds the Persian phrases screen readers speak for exam controls, with every number passed
 * through persianNumber, and splits mixed text into runs of English and Persian so a reader can
 * ask a text's language at an offset. announce is the one path by which events reach Qt's
 * accessibility layer. A listener kept in a function-local static hears each event first, even
 * while no reader is running.
 */
#include "platform/AccessibleText.h"

#include "exam/BookletText.h"
#include "exam/ExamCatalogue.h"

#include <QStringList>

#include <algorithm>

QString AccessibleText::bookletEntry(const BookletEntry &entry)
{
    // A passage has no options, so only its text follows the prefix; a question always takes
    // exactly four options, so options must hold at least four entries.
    if (!entry.isQuestion())
        return QStringLiteral("متن: ") + entry.stem;
    QStringList lines{QStringLiteral("پرسش %1: %2").arg(persianNumber(entry.number), entry.stem)};
    for (int c = 1; c <= 4; ++c)
        lines << QStringLiteral("گزینه %1: %2").arg(Subject::choiceLetter(c), entry.options[c - 1]);
    return lines.join(u'\n');
}

QString AccessibleText::persianNumber(int n)
{
    QString text = QString::number(n);
    // Only digits change: each digit d becomes the code point 0x06F0 + d, and a minus sign stays
    // as it is.
    for (QChar &c : text)
        if (c.isDigit())
            c = QChar(0x06F0 + c.digitValue());
    return text;
}

QString AccessibleText::choiceBox(int examQuestion, int choice)
{
    return QStringLiteral("پرسش %1، گزینه %2").arg(persianNumber(examQuestion), Subject::choiceLetter(choice));
}

QString AccessibleText::timeLeft(int hours, int minutes, int seconds)
{
    QStringList parts;
    if (hours != 0)
        parts << QStringLiteral("%1 ساعت").arg(persianNumber(hours));
    if (minutes != 0)
        parts << QStringLiteral("%1 دقیقه").arg(persianNumber(minutes));
    // Seconds are also spoken when every part is zero, so (0, 0, 0) still gives a seconds phrase;
    // (1, 0, 5) gives hours and seconds joined, with minutes left out.
    if (seconds != 0 || parts.isEmpty())
        parts << QStringLiteral("%1 ثانیه").arg(persianNumber(seconds));
    return QStringLiteral("زمان باقیمانده: ") + parts.join(QStringLiteral(" و "));
}

QString AccessibleText::questionOf(int question, int first, int last)
{
    return QStringLiteral("پرسش %1 از پرسش‌های %2 تا %3")
        .arg(persianNumber(question), persianNumber(first), persianNumber(last));
}

QString AccessibleText::sentence(const QString &text)
{
    QString s = text.trimmed();
    // Empty or all-space text stays empty rather than becoming a lone full stop.
    if (!s.isEmpty() && !s.back().isPunct())
        s += QLatin1Char('.');
    return s;
}

bool AccessibleText::isEnglish(const QString &text)
{
    bool latin = false;
    for (const QChar c : text) {
        // One Arabic-script character anywhere makes the text not English, even after Latin
        // letters; text with no Latin letter, such as digits only, is not English either.
        if (c.script() == QChar::Script_Arabic)
            return false;
        latin = latin || (c.isLetter() && c.script() == QChar::Script_Latin);
    }
    return latin;
}

namespace {

// 1 for English, 2 for Persian, 0 for a character of no language.
int languageOfChar(QChar c)
{
    if (!c.isLetter())
        return 0;
    return c.script() == QChar::Script_Latin ? 1 : 2;
}

} // namespace

QString AccessibleText::languageAt(const QString &text, int offset, int *start, int *end)
{
    const int size = static_cast<int>(text.size());
    // Clamping moves an offset past the end onto the last character; for empty text no runs entry
    // is read and the bounds come out as [0, 0).
    offset = std::clamp(offset, 0, std::max(0, size - 1));
    // Each character's language: its own, else that of the letters before it, else after.
    QList<int> runs(size, 0);
    int last = 0;
    // Forward pass: a letter takes its own language, and a non-letter takes that of the nearest
    // letter before it; leading non-letters stay 0. For "12 ab" this gives 0,0,0,1,1.
    for (int i = 0; i < size; ++i)
        runs[i] = last = languageOfChar(text[i]) ? languageOfChar(text[i]) : last;
    // Backward pass: leading zeros take the first letter after them, so "12 ab" becomes all 1, one
    // English run [0, 5); with no letter at all, next stays 2 and the text is Persian.
    int next = 2;
    for (int i = size - 1; i >= 0; --i) {
        if (runs[i] == 0)
            runs[i] = next;
        next = runs[i];
    }
    const int language = size ? runs[offset] : 2;
    int s = offset, e = offset;
    // The run grows both ways while neighbours share the language; end is exclusive.
    while (s > 0 && runs[s - 1] == language)
        --s;
    while (e < size && runs[e] == language)
        ++e;
    *start = s;
    *end = e;
    return language == 1 ? QStringLiteral("en") : QStringLiteral("fa");
}

namespace {

AccessibleText::Listener &listener()
{
    static AccessibleText::Listener l;
    return l;
}

} // namespace

void AccessibleText::announce(QObject *object, QAccessible::Event event, int child)
{
    // The listener hears the event before Qt does, whether or not a reader is active.
    if (listener())
        listener()(object, event, child);
    QAccessibleEvent e(object, event);
    // A negative child means the event concerns the object itself.
    if (child >= 0)
        e.setChild(child);
    QAccessible::updateAccessibility(&e);
}

void AccessibleText::setListener(Listener l) { listener() = std::move(l); }
