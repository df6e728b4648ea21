/*
 * Sorts the items of a selection without duplicates: sorttxt cuts the text into delimiter pieces,
 * table rows or lines, sortedUnique orders and filters them by CollationLess, and join puts them
 * back together with the separator that matches the cut.
 */
#include "convert/sort_text.h"

#include <set>
#include <vector>

#include "convert/collation.h"
#include "text/compare.h"
#include "text/lines.h"

namespace moravel {

namespace {

// The items in ascending order, each kept only when no item kept before
// begins with it. Items that begin with a given one follow it directly in
// the order, so one look-up decides.
std::vector<std::u16string_view> sortedUnique(const std::vector<std::u16string_view>& items)
{
    std::set<std::u16string_view, CollationLess> kept;
    for (auto item : items) {
        // The first kept item not ordered before this one is where an equal item, or one that
        // begins with it, would sit, so one check is enough; with "abc" kept, "ab" is dropped. The
        // same iterator serves as the insertion hint.
        auto it = kept.lower_bound(item);
        if (it != kept.end() && collationStartsWith(*it, item))
            continue;
        kept.insert(it, item);
    }
    return {kept.begin(), kept.end()};
}

std::u16string join(const std::vector<std::u16string_view>& items, std::u16string_view sep)
{
    std::u16string out;
    // The estimate counts one separator per item, one more than the join needs.
    std::size_t total = 0;
    for (auto i : items)
        total += i.size() + sep.size();
    out.reserve(total);
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i)
            out.append(sep);
        out.append(items[i]);
    }
    return out;
}

// The first separator line of a table selection, or empty when there is none.
std::u16string_view separatorLine(std::u16string_view text)
{
    const std::size_t left = findText(text, u"┠", 0, CompareMode::Text);
    if (left == std::u16string_view::npos)
        return {};
    // The search starts at the "┠", so the line runs from the first "┠" through the next "┨", both
    // included.
    const std::size_t right = findText(text, u"┨", left, CompareMode::Text);
    if (right == std::u16string_view::npos)
        return {};
    return text.substr(left, right - left + 1);
}

std::u16string sortTableRows(std::u16string_view text, std::u16string_view separator)
{
    std::vector<std::u16string> rows;
    std::size_t start = 0;
    for (;;) {
        // Rows are cut at exact occurrences of the separator line, and the last row runs to the
        // end of the text.
        const std::size_t p = text.find(separator, start);
        const auto piece = text.substr(start, p == std::u16string_view::npos ? std::u16string_view::npos : p - start);
        rows.push_back(replaceAll(piece, kCrLf, u""));
        if (p == std::u16string_view::npos)
            break;
        start = p + separator.size();
    }
    // These views point into rows, which lives until the join below has copied them.
    const std::vector<std::u16string_view> views(rows.begin(), rows.end());
    std::u16string between(kCrLf);
    between.append(separator);
    between.append(kCrLf);
    return join(sortedUnique(views), between) + u"\r\n";
}

}  // namespace

bool sortNeedsDelimiter(std::u16string_view text) { return text.find(kCrLf) == std::u16string_view::npos; }

std::u16string sorttxt(std::u16string_view text, const std::optional<std::u16string>& delimiter)
{
    if (sortNeedsDelimiter(text)) {
        // An empty text also reaches this branch; with a delimiter it gives one empty piece and so
        // an empty result.
        if (!delimiter || delimiter->empty())
            return std::u16string(text);
        std::vector<std::u16string_view> pieces;
        std::size_t start = 0;
        for (;;) {
            const std::size_t p = text.find(*delimiter, start);
            if (p == std::u16string_view::npos) {
                pieces.push_back(text.substr(start));
                break;
            }
            pieces.push_back(text.substr(start, p - start));
            start = p + delimiter->size();
        }
        return join(sortedUnique(pieces), *delimiter);
    }
    const std::u16string_view separator = separatorLine(text);
    if (!separator.empty())
        return sortTableRows(text, separator);
    return join(sortedUnique(splitLineViews(text)), kCrLf);
}

}  // namespace moravel
