// Replace all and the regular-expression Replace over a text that arrives
// in pieces (see PieceStream), where the result of a piece cannot depend on
// text far from it: the functions return no stream otherwise, and the
// caller runs the whole-text function instead.
#pragma once

#include <memory>
#include <stdexcept>
#include <string_view>

#include "edit/find_replace.h"
#include "edit/regex_search.h"
#include "text/piece_stream.h"

namespace moravel {

// replaceAllPlain's result in pieces: one by one always (each code unit
// maps on its own); otherwise when one pass of replacements is final, that
// is when the replacement holds the find text (a single pass by the rule)
// or when no replacement can take part in a new occurrence. The refusals
// are not streams: check replaceAllPlain on an empty text first.
std::unique_ptr<PieceStream> replaceAllStream(std::u16string_view typedFind, std::u16string_view typedReplace,
                                              const ReplaceAllOptions& options);

// Thrown by a regular-expression stream when a stretch exceeds the engine's
// limits; what() is the dialog's message in UTF-8.
class RegexRefused : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// regexReplace's result in pieces, for a pattern that can match neither a
// line break nor an empty string and looks at nothing around its match (no
// anchors, word boundaries, lookaround, back references or dot), and a
// replacement without $` and $': such a match never spans a line break, so
// the text is cut at line breaks. The engine's time budget applies to each
// stretch. No stream for any other pattern or for an invalid one.
std::unique_ptr<PieceStream> regexReplaceStream(std::u16string_view pattern, std::u16string_view replacement,
                                                const RegexOptions& options);

}  // namespace moravel
