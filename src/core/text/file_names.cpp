/*
 * Suggests a file name for a text and checks it. The current file wins outright. Otherwise a short
 * selection or the first non-blank line gets the extension, and any candidate isUsableFileName
 * rejects is dropped. suggestedHtmlName reuses this with ".htm".
 */
#include "text/file_names.h"

#include "text/compare.h"
#include "text/lines.h"

namespace moravel {

bool isUsableFileName(std::u16string_view name)
{
    if (name.empty() || name == u"." || name == u"..")
        return false;
    // Refuses control characters below 0x20, DEL and the slash; a backslash or colon still passes.
    for (char16_t c : name)
        if (c < 0x20 || c == u'/' || c == 0x7F)
            return false;
    return true;
}

std::optional<std::u16string> suggestedSaveName(std::u16string_view currentFile, std::u16string_view selText,
                                                std::u16string_view text, std::u16string_view ext,
                                                std::size_t scan)
{
    // Returned unchecked: only derived candidates go through isUsableFileName.
    if (!currentFile.empty())
        return std::u16string(currentFile);
    std::u16string candidate;
    // The size counts UTF-16 units, so a 20-unit selection falls through to the line scan.
    if (!selText.empty() && selText.size() < 20) {
        candidate = std::u16string(selText) + std::u16string(ext);
    } else {
        for (auto line : splitLineViews(text.substr(0, std::min(scan, text.size())))) {
            auto t = trimView(line);
            if (!t.empty()) {
                candidate = std::u16string(t) + std::u16string(ext);
                break;
            }
        }
    }
    if (candidate.empty() || !isUsableFileName(candidate))
        return std::nullopt;
    return candidate;
}

std::optional<std::u16string> suggestedHtmlName(std::u16string_view currentFile, std::u16string_view selText,
                                                std::u16string_view text)
{
    if (!currentFile.empty()) {
        // Only ASCII A to Z are lowered, by adding 32, so ".TXT" also meets the ".txt"
        // replacement.
        std::u16string lower(currentFile);
        for (auto& c : lower)
            if (c >= u'A' && c <= u'Z')
                c = char16_t(c + 32);
        return replaceAll(lower, u".txt", u".htm");
    }
    return suggestedSaveName(currentFile, selText, text, u".htm", 100);
}

}  // namespace moravel
