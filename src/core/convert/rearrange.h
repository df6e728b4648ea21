// Line and block rearrangement: mirror lines, reverse their order, fold one
// column of lines into two and unfold two into one. Lines are split at CR LF.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace moravel {

// Every line written backwards, lines kept in order, joined by CR LF (no
// break after the last). A surrogate pair stays in its order.
std::u16string left2right(std::u16string_view text);

// The lines from the last to the first, joined by CR LF.
std::u16string up2down(std::u16string_view text);

// The first half of the lines as the left column, the second half as the
// right, each pair joined by one ideographic space; every output line ends
// in CR LF. Empty for an empty text, a text without CR LF, or one that
// begins with CR LF.
std::u16string hang2l(std::u16string_view text);

// The width question of l2hang.
inline constexpr std::u16string_view kL2hangWidthPrompt = u"请输入左列宽度，默认为每行的一半";
inline constexpr std::u16string_view kL2hangWidthTitle = u"输入左列宽度";

// The default answer of the width question: the length of the first line
// divided by 2, rounded down, as a decimal number.
std::u16string l2hangDefaultWidth(std::u16string_view text);

// Splits every line into a left and a right part and writes all left parts,
// then all right parts, each followed by CR LF. `widthAnswer` is the answer
// to the width question (nullopt when cancelled). An empty or cancelled
// answer, or a number equal to the default, cuts each line at its own half;
// any other answer is read as a whole number w (leading number; not a
// number: 0; negative: 0) and cuts every line after w characters, the right
// part losing its leading spaces. A cut never separates the two halves of a
// surrogate pair. Empty text gives an empty result (the question is not
// asked).
std::u16string l2hang(std::u16string_view text, const std::optional<std::u16string>& widthAnswer);

}  // namespace moravel
