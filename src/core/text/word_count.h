// The word-count figures and message of the File menu.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace moravel {

struct WordCount {
    std::int64_t doubleByte = 0;  // characters two GBK bytes wide
    std::int64_t singleByte = 0;  // one-byte characters, each CR LF counted once
    std::int64_t spaces = 0;      // ASCII spaces
};

WordCount countWords(std::u16string_view text);
// "统计结果： ..." as the message box shows it.
std::u16string wordCountMessage(const WordCount& c);

}  // namespace moravel
