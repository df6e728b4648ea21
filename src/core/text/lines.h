// Line splitting, joining and trimming on the CR LF text model.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace moravel {

inline constexpr std::u16string_view kCrLf = u"\r\n";

// Splits at CR LF. An empty text has no lines; a text ending in CR LF has an
// empty last line. Lone CR and LF stay inside their lines.
std::vector<std::u16string> splitLines(std::u16string_view s);
// Same split, as views into s.
std::vector<std::u16string_view> splitLineViews(std::u16string_view s);
// Splits at every occurrence of a non-empty separator (exact comparison);
// always at least one piece.
std::vector<std::u16string> splitOn(std::u16string_view s, std::u16string_view sep);
std::u16string joinLines(const std::vector<std::u16string>& lines, std::u16string_view sep = kCrLf);

// Trimming removes half-width (U+0020) and ideographic (U+3000) spaces only.
constexpr bool isTrimSpace(char16_t c) { return c == u' ' || c == u'\u3000'; }
std::u16string_view trimView(std::u16string_view s);
std::u16string trim(std::u16string_view s);
std::u16string trimLeft(std::u16string_view s);
std::u16string trimRight(std::u16string_view s);

// Every CR LF, lone CR and lone LF becomes CR LF.
std::u16string normalizeLineBreaks(std::u16string_view s);

}  // namespace moravel
