// The one bound on the size of a text: the largest file the editor opens,
// and the largest result any command may build. A command that can make its
// text grow checks its result against it and refuses (throws
// TextTooLarge) before building when the size can be counted beforehand,
// otherwise as soon as the result crosses the bound; the caller reports the
// refusal and leaves its text unchanged.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace moravel {

// Positions in the edit area are 32-bit and a CR LF counts two, so 256 MB
// keeps every position far from overflow.
inline constexpr std::size_t kMaxTextBytes = std::size_t(256) << 20;
// A file at the byte bound decodes to at most this many UTF-16 code units,
// so a result may be as large as the largest file, and no larger.
inline constexpr std::size_t kMaxTextUnits = kMaxTextBytes;

// What the user is told when a command refuses an oversized result.
inline constexpr std::u16string_view kTextTooLargeMessage =
    u"结果太大(超过 268435456 个字符，即能打开的最大文件)，操作未完成，文字没有改变。";
// What the user is told when a command runs out of memory all the same.
inline constexpr std::u16string_view kOutOfMemoryMessage = u"内存不足，操作未完成，文字没有改变。";

// Thrown by a command whose result would exceed kMaxTextUnits; what() is
// the message in English for the command line.
class TextTooLarge : public std::length_error {
public:
    TextTooLarge();
};

[[noreturn]] void throwTextTooLarge();

namespace detail {
// The bound checkTextSize applies: kMaxTextUnits, lowered only by a
// ScopedTextSizeBound.
inline std::size_t textSizeBound = kMaxTextUnits;
}  // namespace detail

// Refuses a result of `units` code units over the bound.
inline void checkTextSize(std::size_t units)
{
    if (units > detail::textSizeBound) [[unlikely]]
        throwTextTooLarge();
}

// Lowers the bound checkTextSize applies while it lives, so that tests reach
// the bound with small texts; the bound is never raised above kMaxTextUnits.
class ScopedTextSizeBound {
public:
    explicit ScopedTextSizeBound(std::size_t units) : saved_(detail::textSizeBound)
    {
        detail::textSizeBound = units < kMaxTextUnits ? units : kMaxTextUnits;
    }
    ~ScopedTextSizeBound() { detail::textSizeBound = saved_; }
    ScopedTextSizeBound(const ScopedTextSizeBound&) = delete;
    ScopedTextSizeBound& operator=(const ScopedTextSizeBound&) = delete;

private:
    std::size_t saved_;
};

// a * b + c for a size counted before building, saturating instead of
// wrapping, so that a huge count is refused rather than passed as small.
inline std::size_t countedSize(std::size_t a, std::size_t b, std::size_t c = 0)
{
    std::size_t product = 0, sum = 0;
    if (__builtin_mul_overflow(a, b, &product) || __builtin_add_overflow(product, c, &sum))
        return std::size_t(-1);
    return sum;
}

}  // namespace moravel
