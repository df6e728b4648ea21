// Regular-expression find and replace with ECMAScript-style patterns and
// replacement strings, on PCRE2's 16-bit library.
//
// Patterns work on characters: a surrogate pair is one character to `.`,
// classes and quantifiers, so no match begins or ends between its halves
// (offsets and lengths still count UTF-16 units). A lone surrogate in the
// text matches nothing, not even `[^x]`; matching goes on around it. In a
// pattern, `\uHHHH\uLLLL` (the escapes of a pair) is that one character,
// and a lone surrogate, typed or escaped, is an error. Letters of any
// script match their other case when case is ignored. The compile options
// make PCRE2 read patterns as ECMAScript does otherwise: `\uhhhh` escapes,
// back references to unset groups match empty, `[]` and
// `[^]`, `$` at the very end only without multi-line; `.`, `\s`, `\S`, `\v`
// and the identity escapes of letters are rewritten to ECMAScript's
// meaning. In multi-line mode CR LF, CR and LF each count as one line
// break for `^` and `$`.
//
// No pattern can hang: each match runs under PCRE2's match, depth and heap
// limits (and the JIT's stack), and a whole Execute or Replace under a
// time budget; running out of any of them ends the call with TooComplex and
// no result.
#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <span>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace moravel {

struct RegexOptions {
    bool ignoreCase = false;
    bool global = false;     // all matches, not only the first
    bool multiline = false;
    // The longest an Execute or Replace may take in all.
    std::chrono::milliseconds budget{3000};
};

enum class RegexStatus { Ok, InvalidPattern, TooComplex };

struct RegexMatch {
    std::size_t offset = 0;  // 0-based, in code units
    std::size_t length = 0;
    bool operator==(const RegexMatch&) const = default;
};

struct RegexExecuteResult {
    RegexStatus status = RegexStatus::Ok;
    std::vector<RegexMatch> matches;
    std::u16string message;  // for a failure: what the dialog shows
};

struct RegexReplaceResult {
    RegexStatus status = RegexStatus::Ok;
    std::u16string text;      // the whole new text (when Ok)
    std::size_t replaced = 0;  // matches replaced
    std::u16string message;
};

// Execute: every match from the left (global), or the first. A zero-length
// match is kept and the search goes on one character further (both units
// of a surrogate pair).
RegexExecuteResult regexExecute(std::u16string_view text, std::u16string_view pattern, const RegexOptions& options);
// Execute without holding the matches: `onMatch` gets each in order. On a
// failure (after which the matches given are void) `message` (when given)
// receives what the dialog shows.
RegexStatus regexForEachMatch(std::u16string_view text, std::u16string_view pattern, const RegexOptions& options,
                              const std::function<void(const RegexMatch&)>& onMatch,
                              std::u16string* message = nullptr);

// Replace: the text with every match (global) or the first replaced by the
// expansion of `replacement`.
RegexReplaceResult regexReplace(std::u16string_view text, std::u16string_view pattern,
                                std::u16string_view replacement, const RegexOptions& options);

// One capture of a match: `set` is false for a group that took no part.
struct RegexCapture {
    std::size_t offset = 0;
    std::size_t length = 0;
    bool set = false;
};

// Expands an ECMAScript replacement string for one match. `captures[0]` is
// the whole match, `captures[n]` group n. `$$` is a dollar, `$&` the match,
// `` $` `` and `$'` the subject before and after it, `$n` and `$nn` group n
// (two digits when that group exists, else one digit and a literal digit),
// an unset group gives nothing, and `$<name>` a named group when the
// pattern has names. Every other `$` stays as typed.
std::u16string expandReplacement(std::u16string_view replacement, std::u16string_view subject,
                                 std::span<const RegexCapture> captures,
                                 std::span<const std::pair<std::u16string, std::size_t>> names = {});

// The length expandReplacement would give, counted without building it
// (saturating at SIZE_MAX).
std::size_t expandedReplacementSize(std::u16string_view replacement, std::u16string_view subject,
                                    std::span<const RegexCapture> captures,
                                    std::span<const std::pair<std::u16string, std::size_t>> names = {});

// The pattern as handed to PCRE2 (exposed for tests).
std::u16string translatePattern(std::u16string_view pattern);

// The messages the dialog shows.
std::u16string regexTooComplexMessage();

}  // namespace moravel
