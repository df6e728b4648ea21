// DellSpace, DelrSpace, DnSpace, DelSpace, Delagain: per-line functions.
#include "reflow/replace_passes.h"
#include "reflow/tidy.h"
#include "text/lines.h"

namespace moravel {

using namespace reflow;

std::u16string DellSpace(std::u16string_view text)
{
    std::u16string out;
    for (auto line : splitLineViews(text)) {
        out += trimLeft(line);
        out += u"\r\n";
    }
    return out;
}

std::u16string DelrSpace(std::u16string_view text)
{
    std::u16string out;
    for (auto line : splitLineViews(text)) {
        out += trimRight(line);
        out += u"\r\n";
    }
    return out;
}

std::u16string DelSpace(std::u16string_view text)
{
    std::u16string out;
    for (auto line : splitLineViews(text)) {
        if (trimView(line).empty())
            continue;
        out += line;
        out += u"\r\n";
    }
    return out;
}

std::u16string DnSpace(std::u16string_view text)
{
    std::u16string t(text);
    protectWordSpaces(t);
    std::u16string out;
    for (auto line : splitLineViews(t)) {
        if (trimView(line).empty()) {
            out += line;
            out += u"\r\n";
            continue;
        }
        std::size_t lead = 0;
        while (isSpace(line[lead]))
            ++lead;
        std::size_t trail = 0;
        while (isSpace(line[line.size() - 1 - trail]))
            ++trail;
        out.append(lead, u' ');
        out += replaceAll(line.substr(lead, line.size() - lead - trail), u" ", u"", CompareMode::Text);
        out.append(trail, u' ');
        out += u"\r\n";
    }
    restoreWordSpaces(out);
    return out;
}

std::u16string Delagain(std::u16string_view text)
{
    auto lines = splitLineViews(text);
    if (lines.empty())
        return {};
    std::u16string out(lines[0]);
    out += u"\r\n";
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == lines[i - 1])
            continue;
        out += lines[i];
        if (i + 1 < lines.size())
            out += u"\r\n";
    }
    return out;
}

}  // namespace moravel
