#include "platform/AccessibleText.h"

#include "exam/ExamCatalogue.h"

#include <QStringList>

QString AccessibleText::persianNumber(int n)
{
    QString text = QString::number(n);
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
    if (!s.isEmpty() && !s.back().isPunct())
        s += QLatin1Char('.');
    return s;
}

bool AccessibleText::isEnglish(const QString &text)
{
    bool latin = false;
    for (const QChar c : text) {
        if (c.script() == QChar::Script_Arabic)
            return false;
        latin = latin || (c.isLetter() && c.script() == QChar::Script_Latin);
    }
    return latin;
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
    if (listener())
        listener()(object, event, child);
    QAccessibleEvent e(object, event);
    if (child >= 0)
        e.setChild(child);
    QAccessible::updateAccessibility(&e);
}

void AccessibleText::setListener(Listener l) { listener() = std::move(l); }
