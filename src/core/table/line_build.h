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

// Builds the result of a command line by line in one string: lines are
// separated by CR LF, none after the last. One buffer for the whole result
// keeps long tables from costing an allocation per line.
class LineBuilder {
public:
    explicit LineBuilder(std::size_t reserveUnits) { out_.reserve(reserveUnits); }
    // Starts the next line (a CR LF before every line but the first).
    LineBuilder& line()
    {
        if (started_)
            out_ += u"\r\n";
        started_ = true;
        return *this;
    }
    LineBuilder& operator<<(std::u16string_view v)
    {
        out_ += v;
        return *this;
    }
    LineBuilder& operator<<(char16_t c)
    {
        out_ += c;
        return *this;
    }
    // Appends v with every character passed through map (which returns the
    // replacement text of one character).
    template <class Map>
    LineBuilder& mapped(std::u16string_view v, Map&& map)
    {
        for (char16_t c : v)
            out_ += map(c);
        return *this;
    }
    LineBuilder& repeated(std::u16string_view v, long long n)
    {
        for (long long i = 0; i < n; ++i)
            out_ += v;
        return *this;
    }
    std::u16string take() { return std::move(out_); }

private:
    std::u16string out_;
    bool started_ = false;
};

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
