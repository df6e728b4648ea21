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

// The characters read as line breaks in text that comes in: CR LF, a lone
// CR and a lone LF; with AlsoParagraphSeparator also U+2029, which Qt puts
// between the paragraphs of the text it hands over.
enum class LineBreakChars { CrLf, AlsoParagraphSeparator };

// Every line break (by `chars`) becomes CR LF.
std::u16string normalizeLineBreaks(std::u16string_view s, LineBreakChars chars = LineBreakChars::CrLf);
// True when normalizeLineBreaks would give `s` back unchanged: every CR is
// followed by LF, every LF follows a CR (and no U+2029 where it is a
// break). Decided without a branch per character, as most texts pass.
bool hasOnlyCrLfBreaks(std::u16string_view s, LineBreakChars chars = LineBreakChars::CrLf);
// `s` with CR LF breaks: `s` itself when it has no other breaks, so a large
// text read or pasted with CR LF breaks is taken without a copy.
std::u16string toCrLfBreaks(std::u16string s, LineBreakChars chars = LineBreakChars::CrLf);

}  // namespace moravel
