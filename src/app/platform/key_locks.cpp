/*
 * Reads a lock key's state from the brightness files of the kernel LED devices whose names end in
 * "::" plus the given name.
 */
#include "platform/key_locks.h"

#include <QDir>
#include <QFile>

namespace moravel::app {

std::optional<bool> keyboardLock(std::string_view name)
{
    const QDir leds(QStringLiteral("/sys/class/leds"));
    const QString suffix = QStringLiteral("::") + QString::fromLatin1(name.data(), qsizetype(name.size()));
    // Stays empty until a matching device yields a non-empty value; then any value but "0" makes
    // it true, so "0" and "1" from two keyboards give true.
    std::optional<bool> result;
    for (const QString& entry : leds.entryList(QDir::Dirs | QDir::System | QDir::NoDotAndDotDot)) {
        if (!entry.endsWith(suffix))
            continue;
        QFile f(leds.filePath(entry) + QStringLiteral("/brightness"));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray v = f.read(16).trimmed();
        if (v.isEmpty())
            continue;
        // Several keyboards: any one lit counts.
        result = result.value_or(false) || v != "0";
    }
    return result;
}

}  // namespace moravel::app
