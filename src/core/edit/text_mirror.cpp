/*
 * Holds a text as a vector of chunks about kChunk long, so an edit touches only the chunks around
 * it. apply clamps the reported change to the text, erases first, keeps what eraseAt collected,
 * and then inserts. locate walks from the cached cursor_, whose cursorStart_ is the total size of
 * the chunks before it. insertAt and eraseAt change only chunk i and later ones, so that total
 * stays right for chunk i; eraseAt moves the cursor itself when it drops the last chunk.
 */
#include "edit/text_mirror.h"

#include <algorithm>

namespace moravel {

namespace {

// Chunks are cut this long, and split when an insertion makes one longer
// than kMaxChunk.
constexpr std::size_t kChunk = 2048;
// An insertion that leaves a chunk at most this long stays in that chunk; a longer result is recut
// into kChunk pieces.
constexpr std::size_t kMaxChunk = 4096;
// Room a chunk gains when an insertion outgrows it: a little, where the
// string's own growth would double it (edits scattered over a long text
// would then double every chunk they touch).
constexpr std::size_t kSlack = 32;

// A 5000-character text gives chunks of 2048, 2048 and 904; an empty text appends nothing.
void cutInto(std::vector<std::u16string>& out, std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); i += kChunk)
        out.emplace_back(text.substr(i, kChunk));
}

}  // namespace

void TextMirror::assign(std::u16string_view text)
{
    chunks_.clear();
    cutInto(chunks_, text);
    // Keeps one empty chunk, so locate and chunks_[i] always have a chunk for position 0.
    if (chunks_.empty())
        chunks_.emplace_back();
    length_ = std::int64_t(text.size());
    cursor_ = 0;
    cursorStart_ = 0;
}

// With chunks 2048, 2048 and 904 and the cursor at 0, position 4096 steps to chunk 1 and then
// chunk 2 (start 4096). Position 5000, the text end, stays in chunk 2 because there is no later
// chunk.
std::size_t TextMirror::locate(std::int64_t position) const
{
    std::size_t i = cursor_;
    std::int64_t start = cursorStart_;
    while (position < start && i > 0) {
        --i;
        start -= std::int64_t(chunks_[i].size());
    }
    while (i + 1 < chunks_.size() && position >= start + std::int64_t(chunks_[i].size())) {
        start += std::int64_t(chunks_[i].size());
        ++i;
    }
    cursor_ = i;
    cursorStart_ = start;
    return i;
}

void TextMirror::insertAt(std::int64_t position, std::u16string_view text)
{
    if (text.empty())
        return;
    // With length_ 0 the lone chunk is empty, so recutting the inserted text replaces it entirely.
    if (length_ == 0) {
        // Into an empty text (a whole text written anew): cut straight
        // from the inserted text.
        assign(text);
        return;
    }
    const std::size_t i = locate(position);
    const auto offset = std::size_t(position - cursorStart_);
    std::u16string& chunk = chunks_[i];
    // Room left in the chunk's capacity: inserted in place with no new allocation.
    if (chunk.size() + text.size() <= chunk.capacity()) {
        chunk.insert(offset, text);
    } else if (chunk.size() + text.size() <= kMaxChunk) {
        std::u16string grown;
        // A full 2048-character chunk taking 1 character reserves 2081, not the doubling a plain
        // insert could cause.
        grown.reserve(std::min(kMaxChunk, chunk.size() + text.size() + kSlack));
        grown.append(chunk, 0, offset).append(text).append(chunk, offset);
        chunk = std::move(grown);
    } else {
        // A 4000-character chunk taking 200 becomes 4200, cut into 2048, 2048 and 104; the first
        // piece takes chunk i's slot and the rest follow it.
        std::u16string joined;
        joined.reserve(chunk.size() + text.size());
        joined.append(chunk, 0, offset).append(text).append(chunk, offset);
        std::vector<std::u16string> pieces;
        cutInto(pieces, joined);
        chunks_[i] = std::move(pieces.front());
        chunks_.insert(chunks_.begin() + std::ptrdiff_t(i + 1), std::make_move_iterator(pieces.begin() + 1),
                       std::make_move_iterator(pieces.end()));
    }
    length_ += std::int64_t(text.size());
}

std::u16string TextMirror::eraseAt(std::int64_t position, std::int64_t count)
{
    std::u16string removed;
    if (count <= 0)
        return removed;
    removed.reserve(std::size_t(count));
    const std::size_t i = locate(position);
    const std::int64_t start = cursorStart_;
    const auto offset = std::size_t(position - start);
    auto left = std::size_t(count);

    std::u16string& first = chunks_[i];
    // Only the rest of the first chunk from offset can be taken from it.
    const std::size_t take = std::min(left, first.size() - offset);
    removed.append(first, offset, take);
    first.erase(offset, take);
    left -= take;
    // Whole chunks go in one erase of the list.
    std::size_t j = i + 1;
    // Every following chunk that fits entirely within what is still to remove is gathered whole.
    while (left > 0 && j < chunks_.size() && chunks_[j].size() <= left) {
        removed += chunks_[j];
        left -= chunks_[j].size();
        ++j;
    }
    // A last chunk only partly covered loses just its front and stays in the list.
    if (left > 0 && j < chunks_.size()) {
        removed.append(chunks_[j], 0, left);
        chunks_[j].erase(0, left);
    }
    chunks_.erase(chunks_.begin() + std::ptrdiff_t(i + 1), chunks_.begin() + std::ptrdiff_t(j));
    // Keep chunks from dwindling: join the first with its successor when
    // both fit in one.
    if (i + 1 < chunks_.size() && chunks_[i].size() + chunks_[i + 1].size() <= kChunk) {
        chunks_[i] += chunks_[i + 1];
        chunks_.erase(chunks_.begin() + std::ptrdiff_t(i + 1));
    }
    // An emptied chunk is dropped unless it is the only one. If a later chunk moved into slot i,
    // it starts at `start` and the cursor stays valid. If slot i was the last one, the cursor
    // backs up to the previous chunk.
    if (chunks_[i].empty() && chunks_.size() > 1) {
        chunks_.erase(chunks_.begin() + std::ptrdiff_t(i));
        if (i == chunks_.size()) {  // it was the last one
            cursor_ = i - 1;
            cursorStart_ = start - std::int64_t(chunks_[i - 1].size());
        }
    }
    // Counted from what was actually removed, which is less than `count` when the text ran out.
    length_ -= std::int64_t(removed.size());
    return removed;
}

TextChange TextMirror::apply(std::int32_t position, std::int32_t removedCount, std::u16string inserted)
{
    // With length_ 10, position 12 and removedCount 5 give at 10 and count 0; position -3 gives at
    // 0.
    const std::int64_t at = std::clamp<std::int64_t>(position, 0, length_);
    const std::int64_t count = std::clamp<std::int64_t>(removedCount, 0, length_ - at);
    // The erase runs first so the insertion lands at `at` in the text without the removed
    // characters.
    std::u16string removed = eraseAt(at, count);
    insertAt(at, inserted);
    return TextChange{std::int32_t(at), std::move(removed), std::move(inserted)};
}

std::u16string TextMirror::range(std::int64_t start, std::int64_t count) const
{
    // Clamped like apply; a zero count returns empty without moving the cursor.
    start = std::clamp<std::int64_t>(start, 0, length_);
    count = std::clamp<std::int64_t>(count, 0, length_ - start);
    std::u16string out;
    if (count == 0)
        return out;
    out.reserve(std::size_t(count));
    std::size_t i = locate(start);
    std::size_t offset = std::size_t(start - cursorStart_);
    while (out.size() < std::size_t(count) && i < chunks_.size()) {
        // The first chunk is read from offset and later ones from 0; append stops at each chunk's
        // end or at the characters still needed.
        out.append(chunks_[i], offset, std::size_t(count) - out.size());
        offset = 0;
        ++i;
    }
    return out;
}

}  // namespace moravel
