// The date and time as the system writes a date-time value: the Chinese
// (zh_CN) short date followed by the long time without its zone.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

namespace moravel::app {

QString dateTimeText(const QDateTime& t);
// The Chinese (zh_CN) short date alone.
QString shortDateText(const QDate& d);

}  // namespace moravel::app
