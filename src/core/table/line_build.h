// Small string helpers shared by the table commands.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "table/column_cut.h"

namespace moravel::table_detail {

inline std::u16string repeat(std::u16string_view s, long long n)
{
    std::u16string out;
    if (n <= 0)
        return out;
    out.reserve(s.size() * std::size_t(n));
    for (long long i = 0; i < n; ++i)
        out += s;
    return out;
}

// Every occurrence of the character `from` replaced by `to`.
inline std::u16string replaced(std::u16string_view s, char16_t from, std::u16string_view to)
{
    std::u16string out;
    out.reserve(s.size());
    for (char16_t c : s) {
        if (c == from)
            out += to;
        else
            out += c;
    }
    return out;
}
inline std::u16string replaced(std::u16string_view s, char16_t from, char16_t to)
{
    return replaced(s, from, std::u16string_view(&to, 1));
}

// Concatenation of views.
inline std::u16string cat(std::initializer_list<std::u16string_view> parts)
{
    std::size_t n = 0;
    for (auto p : parts)
        n += p.size();
    std::u16string out;
    out.reserve(n);
    for (auto p : parts)
        out += p;
    return out;
}

// Joins lines with CR LF, none after the last.
inline std::u16string joinCrLf(const std::vector<std::u16string>& lines)
{
    std::size_t n = 0;
    for (const auto& l : lines)
        n += l.size() + 2;
    std::u16string out;
    out.reserve(n);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            out += u"\r\n";
        out += lines[i];
    }
    return out;
}

inline bool isOneOf(std::u16string_view s, std::initializer_list<char16_t> chars)
{
    if (s.size() != 1)
        return false;
    for (char16_t c : chars)
        if (s[0] == c)
            return true;
    return false;
}

// Thrown by a command body that finds the selection has a shape it leaves
// alone.
struct LeaveUnchanged {};
[[noreturn]] inline void leaveUnchanged() { throw LeaveUnchanged{}; }

// Runs a command body; a cut inside a character, a negative count or a
// shape the command leaves alone gives the input back unchanged.
template <class F>
std::u16string orUnchanged(std::u16string_view input, F&& body)
{
    try {
        return body();
    } catch (const ColumnCutError&) {
        return std::u16string(input);
    } catch (const LeaveUnchanged&) {
        return std::u16string(input);
    }
}

}  // namespace moravel::table_detail
