// DellSpace, DelrSpace, DnSpace, DelSpace, Delagain: per-line functions.
// Lines are taken as views one after another and the result grows in one
// string; no list of lines is built.
#include "reflow/reflow_marks.h"
#include "reflow/tidy.h"
#include "text/lines.h"

namespace moravel {

using namespace reflow;

namespace {

// Calls f(line) for every line of s split at CR LF; an empty text has no
// lines, a text ending in CR LF has an empty last one.
template <typename F>
void forEachLine(std::u16string_view s, F&& f)
{
    if (s.empty())
        return;
    std::size_t start = 0;
    for (std::size_t p = s.find(u"\r\n"); p != std::u16string_view::npos; p = s.find(u"\r\n", start)) {
        f(s.substr(start, p - start));
        start = p + 2;
    }
    f(s.substr(start));
}

std::u16string withRoomFor(std::u16string_view s)
{
    std::u16string out;
    out.reserve(s.size() + 2);
    return out;
}

}  // namespace

std::u16string DellSpace(std::u16string_view s)
{
    std::u16string out = withRoomFor(s);
    forEachLine(s, [&](std::u16string_view line) {
        std::size_t b = 0;
        while (b < line.size() && isSpace(line[b]))
            ++b;
        out.append(line.substr(b));
        out.append(u"\r\n");
    });
    return out;
}

std::u16string DelrSpace(std::u16string_view s)
{
    std::u16string out = withRoomFor(s);
    forEachLine(s, [&](std::u16string_view line) {
        std::size_t e = line.size();
        while (e > 0 && isSpace(line[e - 1]))
            --e;
        out.append(line.substr(0, e));
        out.append(u"\r\n");
    });
    return out;
}

std::u16string DelSpace(std::u16string_view s)
{
    std::u16string out = withRoomFor(s);
    forEachLine(s, [&](std::u16string_view line) {
        if (trimView(line).empty())
            return;
        out.append(line);
        out.append(u"\r\n");
    });
    return out;
}

// Word spaces (" " before an ASCII letter) are protected for the whole run,
// so they are not removed from the middle and come out as " " again. One
// that ends the leading spaces would stop the leading run, but it comes out
// as the same " " either way, so the leading run simply takes it. A
// word-space mark that was in the input comes out as " " where, once the
// middle's spaces are gone, a letter follows it.
std::u16string DnSpace(std::u16string_view s)
{
    std::u16string out = withRoomFor(s);
    const auto isWordSpace = [](std::u16string_view line, std::size_t i) {
        return line[i] == u' ' && i + 1 < line.size() && isAsciiLetter(line[i + 1]);
    };
    forEachLine(s, [&](std::u16string_view line) {
        if (trimView(line).empty()) {
            out.append(line);
            out.append(u"\r\n");
            return;
        }
        std::size_t b = 0;
        while (isSpace(line[b]))
            ++b;
        std::size_t e = line.size();
        while (isSpace(line[e - 1]))  // a trailing space has no letter after it
            --e;
        out.append(b, u' ');
        char16_t prev = 0;
        for (std::size_t i = b; i < e; ++i) {
            char16_t c = line[i];
            if (isWordSpace(line, i)) {
                c = u' ';
            } else if (isSpace(c)) {
                continue;
            } else if (prev == kWordSpaceMark && isAsciiLetter(c)) {
                out.back() = u' ';
            }
            out.push_back(c);
            prev = c;
        }
        out.append(line.size() - e, u' ');
        out.append(u"\r\n");
    });
    return out;
}

std::u16string Delagain(std::u16string_view s)
{
    std::u16string out = withRoomFor(s);
    bool first = true;
    std::u16string_view prev;
    std::size_t consumed = 0;
    forEachLine(s, [&](std::u16string_view line) {
        consumed += line.size() + 2;
        const bool last = consumed > s.size();
        if (first) {
            out.append(line);
            out.append(u"\r\n");
            first = false;
        } else if (line != prev) {
            out.append(line);
            if (!last)
                out.append(u"\r\n");
        }
        prev = line;
    });
    return out;
}

}  // namespace moravel
