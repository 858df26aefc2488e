/*
 * Writes figures with their sign as plain text and swaps the decimal point for the current
 * locale's separator; the integer form strips the sign and passes it to the string form.
 */
#include "exam/Figures.h"

#include <QLocale>

QString signedFigure(const QString &digits, bool negative, bool plus)
{
    if (negative)
        return QChar(0x2212) + digits;
    return plus ? QLatin1Char('+') + digits : digits;
}

QString signedFigure(qint64 value, bool plus)
{
    return signedFigure(QString::number(value < 0 ? -value : value), value < 0, plus && value > 0);
}

QString withLocaleDecimalPoint(QString figure)
{
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String("."))
        figure.replace(QLatin1Char('.'), separator);
    return figure;
}
