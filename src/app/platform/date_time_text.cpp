/*
 * Formats dates in the zh_CN short format whatever the system locale, then appends the time as
 * H:mm:ss.
 */
#include "platform/date_time_text.h"

#include <QLocale>

namespace moravel::app {

QString shortDateText(const QDate& d)
{
    return QLocale(QLocale::Chinese, QLocale::China).toString(d, QLocale::ShortFormat);
}

QString dateTimeText(const QDateTime& t)
{
    return shortDateText(t.date()) + QLatin1Char(' ') + t.time().toString(QStringLiteral("H:mm:ss"));
}

}  // namespace moravel::app
