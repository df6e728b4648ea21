// QString <-> std::u16string without changing a code unit.
#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace moravel::app {

inline QString toQString(std::u16string_view s)
{
    return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

inline std::u16string toU16(const QString& s)
{
    return std::u16string(reinterpret_cast<const char16_t*>(s.constData()), static_cast<std::size_t>(s.size()));
}

// Shorthand for literal texts in the window code.
inline QString qs(std::u16string_view s) { return toQString(s); }

}  // namespace moravel::app
