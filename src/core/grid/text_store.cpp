#include "grid/text_store.h"

#include <algorithm>
#include <cstring>

namespace moravel {

namespace {

// Gap left after a load, and the least a full gap grows by; a larger text
// grows it by a fraction of its size so that reallocation stays rare.
constexpr std::int64_t kMinGap = 1 << 12;

}  // namespace

void TextStore::assign(std::u16string text)
{
    const std::int64_t n = std::int64_t(text.size());
    buf_ = std::move(text);
    // A gap only as large as the buffer already allows: growing it here
    // would copy the whole text, while the first edit away from the end
    // moves the text anyway.
    const std::int64_t gap = std::min<std::int64_t>(kMinGap, std::int64_t(buf_.capacity()) - n);
    buf_.resize(std::size_t(n + gap));
    gapStart_ = n;
    gapEnd_ = n + gap;
}

std::u16string TextStore::take()
{
    moveGap(size());
    buf_.resize(std::size_t(gapStart_));
    std::u16string out = std::move(buf_);
    buf_ = std::u16string();
    gapStart_ = gapEnd_ = 0;
    return out;
}

void TextStore::clamp(std::int64_t& pos, std::int64_t& count) const
{
    const std::int64_t n = size();
    pos = std::clamp<std::int64_t>(pos, 0, n);
    count = std::clamp<std::int64_t>(count, 0, n - pos);
}

std::u16string TextStore::range(std::int64_t pos, std::int64_t count) const
{
    clamp(pos, count);
    // Reserved and appended, so the copy is the only write (no clearing).
    std::u16string out;
    out.reserve(std::size_t(count));
    const std::int64_t before = std::clamp<std::int64_t>(gapStart_ - pos, 0, count);
    out.append(buf_.data() + pos, std::size_t(before));
    out.append(buf_.data() + pos + before + gapLength(), std::size_t(count - before));
    return out;
}

std::u16string_view TextStore::view(std::int64_t pos, std::int64_t count, std::u16string& scratch) const
{
    clamp(pos, count);
    if (pos + count <= gapStart_)
        return {buf_.data() + pos, std::size_t(count)};
    if (pos >= gapStart_)
        return {buf_.data() + pos + gapLength(), std::size_t(count)};
    scratch = range(pos, count);
    return scratch;
}

void TextStore::moveGap(std::int64_t pos)
{
    char16_t* b = buf_.data();
    const std::int64_t gap = gapLength();
    if (pos < gapStart_)
        std::memmove(b + pos + gap, b + pos, std::size_t(gapStart_ - pos) * sizeof(char16_t));
    else if (pos > gapStart_)
        std::memmove(b + gapStart_, b + gapEnd_, std::size_t(pos - gapStart_) * sizeof(char16_t));
    gapStart_ = pos;
    gapEnd_ = pos + gap;
}

void TextStore::growGap(std::int64_t need)
{
    const std::int64_t n = size();
    const std::int64_t gap = std::max({need, kMinGap, n / 16});
    std::u16string grown;
    grown.resize(std::size_t(n + gap));
    std::memcpy(grown.data(), buf_.data(), std::size_t(gapStart_) * sizeof(char16_t));
    std::memcpy(grown.data() + gapStart_ + gap, buf_.data() + gapEnd_,
                std::size_t(n - gapStart_) * sizeof(char16_t));
    buf_ = std::move(grown);
    gapEnd_ = gapStart_ + gap;
}

void TextStore::replace(std::int64_t pos, std::int64_t removed, std::u16string_view inserted)
{
    clamp(pos, removed);
    if (!inserted.empty() && inserted.data() >= buf_.data() && inserted.data() < buf_.data() + buf_.size()) {
        const std::u16string copy(inserted);  // a view of this text: copy before the buffer moves
        replace(pos, removed, copy);
        return;
    }
    moveGap(pos);
    gapEnd_ += removed;  // the removed units join the gap
    const std::int64_t add = std::int64_t(inserted.size());
    if (add > gapLength())
        growGap(add);
    std::memcpy(buf_.data() + gapStart_, inserted.data(), std::size_t(add) * sizeof(char16_t));
    gapStart_ += add;
}

}  // namespace moravel
