/*
 * Converts between half-width and full-width forms: qbj gathers the position pairs of every ticked
 * class into one CharMap for the chosen direction and applies it once, handling spaces before the
 * map and double quotes after it. qbjStream runs qbj on each piece of a streamed text.
 */
#include "convert/width_forms.h"

#include "convert/char_map.h"
#include "reflow/tidy.h"
#include "text/compare.h"

namespace moravel {

namespace {

// Pairs by position, half-width first.
constexpr std::u16string_view kHalfPunctuation = u"()[]{}<>*&^%$#@!~`+-=_|\\';:.,?/";
// Not every pair is a full-width form: "^" pairs with "∧" and "." with "。".
constexpr std::u16string_view kFullPunctuation = u"（）［］｛｝＜＞＊＆∧％＄＃＠！～｀＋－＝＿｜＼＇；：。，？／";
constexpr std::u16string_view kHalfDigits = u"0123456789";
constexpr std::u16string_view kFullDigits = u"０１２３４５６７８９";
constexpr std::u16string_view kHalfLower = u"abcdefghijklmnopqrstuvwxyz";
constexpr std::u16string_view kFullLower = u"ａｂｃｄｅｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕｖｗｘｙｚ";
constexpr std::u16string_view kHalfUpper = u"ABCDEFGHIJKLMNOPQRSTUVWXYZ";
constexpr std::u16string_view kFullUpper = u"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴＵＶＷＸＹＺ";

static_assert(kHalfPunctuation.size() == 31 && kFullPunctuation.size() == 31);
static_assert(kHalfDigits.size() == kFullDigits.size() && kHalfLower.size() == kFullLower.size() &&
              kHalfUpper.size() == kFullUpper.size());

void addPairs(CharMap& map, bool toFull, std::u16string_view half, std::u16string_view full)
{
    if (toFull)
        map.addSequentialPairs(half, full);
    else
        map.addSequentialPairs(full, half);
}

}  // namespace

std::u16string qbj(std::u16string_view text, int direction, const QbjOptions& options)
{
    const bool toFull = direction == kToFullWidth;
    std::u16string out(text);
    CharMap map;
    if (options.punctuation) {
        addPairs(map, toFull, kHalfPunctuation, kFullPunctuation);
        // Spaces change before the map. Toward full width, each pair of spaces becomes one
        // ideographic space, so three spaces give one ideographic space and one half-width space.
        // Toward half width, each ideographic space becomes two spaces.
        out = toFull ? replaceAll(out, u"  ", u"\u3000") : replaceAll(out, u"\u3000", u"  ");
    }
    if (options.digits)
        addPairs(map, toFull, kHalfDigits, kFullDigits);
    if (options.lowerCase)
        addPairs(map, toFull, kHalfLower, kFullLower);
    if (options.upperCase)
        addPairs(map, toFull, kHalfUpper, kFullUpper);
    if (!map.empty())
        map.applyInPlace(out);
    if (options.quotes) {
        if (toFull) {
            out = bjyh2qjyh(out);
        } else {
            // Toward half width, only the two curly double quotes change, and both become the
            // straight quote.
            for (auto& c : out)
                if (c == u'\u201C' || c == u'\u201D')
                    c = u'"';
        }
    }
    return out;
}

// Spaces pair up only to full width; quotes alternate over the whole text.
std::unique_ptr<PieceStream> qbjStream(int direction, const QbjOptions& options)
{
    const bool toFull = direction == kToFullWidth;
    // The lambda keeps its own copies of direction and options. The last argument is true only
    // when quotes are converted to full width.
    return std::make_unique<FunctionStream>(
        [direction, options](std::u16string_view s) { return qbj(s, direction, options); },
        toFull && options.punctuation ? cutNotAfterSpace : cutAnywhere, CutMode::Rule, toFull && options.quotes);
}

}  // namespace moravel
