// The special-delete commands of the Edit menu as pure functions.
//
// Every function takes the whole text (or the selection, where it says so)
// and returns the text that replaces it. Lines are split at CR LF. A
// "character" of an answer or of a line is a code point: a surrogate pair is
// never split, so no command leaves half a character behind.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace moravel {

// The characters of an input-box answer in order, each as its code units
// (one, or two for a surrogate pair).
std::vector<std::u16string> answerCharacters(std::u16string_view answer);

// Every non-overlapping occurrence of `what` (exact comparison, scanning
// from the left) removed; an empty `what` changes nothing.
std::u16string removeEvery(std::u16string_view text, std::u16string_view what);

// Deletion of all characters of a kind by an answer: every occurrence of its
// first character removed, then of its second, and so on. The editor writes
// the text back after each character; this is the text after the last one.
std::u16string removeEachCharacter(std::u16string_view text, std::u16string_view answer);

// The text without what lies before (or from) the caret; a caret past the
// end counts as the end, a caret between the halves of a surrogate pair as
// the start of the pair.
std::u16string removeBeforeCaret(std::u16string_view text, std::size_t caret);
std::u16string removeFromCaret(std::u16string_view text, std::size_t caret);

// The selection with every CR LF removed.
std::u16string removeLineBreaks(std::u16string_view selection);

// The count an input-box answer gives: the number it holds (spaces around it
// allowed, a decimal part rounded half away from zero). nullopt for an answer
// that is not a number; huge answers saturate instead of overflowing.
std::optional<std::int64_t> answerCount(std::u16string_view answer);

// Every line loses its first (`removeLineHeads`) or last (`removeLineTails`)
// `n` characters; a line of `n` characters or fewer becomes empty. The lines
// keep their order and their CR LF breaks (nothing is added after the last
// line). `n` of 0 or less returns the text unchanged.
std::u16string removeLineHeads(std::u16string_view text, std::int64_t n);
std::u16string removeLineTails(std::u16string_view text, std::int64_t n);

}  // namespace moravel
