/*
 * Formats a date-time as the zh_CN short date, one space, then the time as H:mm:ss, such as
 * 9:05:07.
 */
#include "date_time_text.h"

#include <QLocale>

namespace moravel::app {

QString dateTimeText(const QDateTime& t)
{
    const QLocale zh(QLocale::Chinese, QLocale::China);
    return zh.toString(t.date(), QLocale::ShortFormat) + QLatin1Char(' ') + t.time().toString(QStringLiteral("H:mm:ss"));
}

}  // namespace moravel::app
