// Names the save dialogs suggest for a text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace moravel {

// Save As: the current file; else a selection of 1 to 19 characters + ext;
// else the first non-blank line among the first `scan` characters, trimmed,
// + ext; else nothing (the dialog keeps its last name). A candidate that is
// not a usable file name (a slash, a control character) is dropped.
std::optional<std::u16string> suggestedSaveName(std::u16string_view currentFile, std::u16string_view selText,
                                                std::u16string_view text, std::u16string_view ext = u".txt",
                                                std::size_t scan = 200);

// Save as HTML: the current file in lower case with every ".txt" turned into
// ".htm"; else as for Save As with ".htm" and the first 100 characters.
std::optional<std::u16string> suggestedHtmlName(std::u16string_view currentFile, std::u16string_view selText,
                                                std::u16string_view text);

bool isUsableFileName(std::u16string_view name);

}  // namespace moravel
