#include "exam/Figures.h"

#include <QLocale>

QString withLocaleDecimalPoint(QString figure)
{
    const QString separator = QLocale().decimalPoint();
    if (separator != QLatin1String("."))
        figure.replace(QLatin1Char('.'), separator);
    return figure;
}
