// The date and time as the system writes a date-time value: the Chinese
// (zh_CN) short date followed by the long time without its zone.
#pragma once

#include <QDateTime>
#include <QString>

namespace moravel::app {

QString dateTimeText(const QDateTime& t);

}  // namespace moravel::app
