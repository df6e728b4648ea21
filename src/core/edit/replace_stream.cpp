#include "edit/replace_stream.h"

#include <algorithm>
#include <vector>

#include "text/utf8.h"

namespace moravel {

namespace {

// One by one: the passes map code units to code units, so each unit's
// final value is the passes applied to it alone, worked out once per unit.
class OneByOneStream : public PieceStream {
public:
    OneByOneStream(std::u16string_view find, std::u16string_view with, CompareMode mode) : map_(65536), known_(65536)
    {
        for (std::size_t i = 0; i < find.size(); ++i)
            passes_.push_back({TextFinder(find.substr(i, 1), mode), with[i]});
    }
    void feed(std::u16string_view piece) override
    {
        for (char16_t c : piece)
            out_.push_back(mapped(c));
    }
    void finish() override {}
    std::u16string& output() override { return out_; }

private:
    char16_t mapped(char16_t c)
    {
        if (!known_[c]) {
            char16_t v = c;
            for (const auto& [finder, to] : passes_)
                if (finder.find(std::u16string_view(&v, 1)) == 0)
                    v = to;
            map_[c] = v;
            known_[c] = true;
        }
        return map_[c];
    }

    std::vector<std::pair<TextFinder, char16_t>> passes_;
    std::vector<char16_t> map_;
    std::vector<bool> known_;
    std::u16string out_;
};

// One pass from the left, matches not overlapping: everything before the
// last place a match could still start is final.
class OnePassStream : public PieceStream {
public:
    OnePassStream(std::u16string_view find, std::u16string_view with, CompareMode mode)
        : finder_(find, mode), with_(with)
    {
    }
    void feed(std::u16string_view piece) override
    {
        pending_ += piece;
        std::size_t from = 0;
        for (std::size_t p = finder_.find(pending_); p != std::u16string::npos; p = finder_.find(pending_, from)) {
            out_.append(pending_, from, p - from);
            out_ += with_;
            from = p + finder_.size();
        }
        // No match starts in [from, end - size + 1): those units are final.
        const std::size_t keep = finder_.size() == 0 ? 0 : finder_.size() - 1;
        const std::size_t settled = std::max(from, pending_.size() > keep ? pending_.size() - keep : 0);
        out_.append(pending_, from, settled - from);
        pending_.erase(0, settled);
    }
    void finish() override
    {
        out_ += pending_;
        pending_.clear();
    }
    std::u16string& output() override { return out_; }

private:
    TextFinder finder_;
    std::u16string with_;
    std::u16string pending_;
    std::u16string out_;
};

bool same(std::u16string_view a, std::u16string_view b, CompareMode mode)
{
    return a.size() == b.size() && TextFinder(a, mode).find(b) == 0;
}

// Can replacing `find` by `with` everywhere create a new occurrence of
// `find`? Only one that shares units with an inserted replacement, or,
// when the replacement is empty, one across the join.
bool passCanRecreate(std::u16string_view find, std::u16string_view with, CompareMode mode)
{
    if (with.empty())
        return find.size() > 1;
    if (TextFinder(with, mode).find(find) != std::u16string_view::npos)
        return true;
    for (std::size_t k = 1; k < find.size() && k <= with.size(); ++k)
        if (same(find.substr(find.size() - k), with.substr(0, k), mode) ||
            same(find.substr(0, k), with.substr(with.size() - k), mode))
            return true;
    return false;
}

}  // namespace

std::unique_ptr<PieceStream> replaceAllStream(std::u16string_view typedFind, std::u16string_view typedReplace,
                                              const ReplaceAllOptions& options)
{
    const CompareMode mode = options.matchCase ? CompareMode::Exact : CompareMode::Text;
    if (options.oneByOne)
        return typedFind.size() == typedReplace.size()
                   ? std::make_unique<OneByOneStream>(typedFind, typedReplace, mode)
                   : nullptr;
    const std::u16string with = substituteFindTokens(typedReplace);
    const std::u16string find = prepareFindText(typedFind, options.wholeWord);
    const bool singlePass = !find.empty() && TextFinder(find, mode).find(with) != std::u16string_view::npos;
    if (!singlePass && passCanRecreate(find, with, mode))
        return nullptr;
    return std::make_unique<OnePassStream>(find, with, mode);
}

namespace {

// Only what can match neither a line break nor anything outside the match.
bool patternKeepsToLines(std::u16string_view p)
{
    bool inClass = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char16_t c = p[i];
        if (c == u'\r' || c == u'\n' || (inClass && c < u' '))
            return false;
        if (c == u'\\') {
            if (++i == p.size())
                return false;
            const char16_t e = p[i];
            const bool alnum = (e >= u'0' && e <= u'9') || (e >= u'a' && e <= u'z') || (e >= u'A' && e <= u'Z');
            if (alnum ? !(e == u'd' || e == u'w' || (e == u't' && !inClass)) : e < u' ')
                return false;
            continue;
        }
        if (inClass) {
            inClass = c != u']';
            continue;
        }
        if (c == u'^' || c == u'$' || c == u'.')
            return false;
        if (c == u'[') {
            if (i + 1 < p.size() && p[i + 1] == u'^')
                return false;
            inClass = true;
            if (i + 1 < p.size() && p[i + 1] == u']')
                ++i;  // a "]" first in a class is literal
        } else if (c == u'(' && i + 1 < p.size() && p[i + 1] == u'?') {
            if (i + 2 >= p.size() || p[i + 2] != u':')
                return false;
        }
    }
    return !inClass;
}

}  // namespace

std::unique_ptr<PieceStream> regexReplaceStream(std::u16string_view pattern, std::u16string_view replacement,
                                                const RegexOptions& options)
{
    if (!patternKeepsToLines(pattern) || replacement.find(u"$`") != std::u16string_view::npos ||
        replacement.find(u"$'") != std::u16string_view::npos)
        return nullptr;
    // No empty match: with nothing outside the match looked at, one would
    // match the empty text too. An invalid pattern gives no stream either.
    const RegexExecuteResult empty = regexExecute(u"", pattern, options);
    if (empty.status != RegexStatus::Ok || !empty.matches.empty())
        return nullptr;
    auto replaced = std::make_shared<bool>(false);
    FunctionStream::Function f = [pattern = std::u16string(pattern), replacement = std::u16string(replacement),
                                  options, replaced](std::u16string_view s) -> std::u16string {
        if (*replaced)
            return std::u16string(s);  // without global, only the first match
        RegexReplaceResult r = regexReplace(s, pattern, replacement, options);
        if (r.status != RegexStatus::Ok)
            throw RegexRefused(toUtf8(r.message));
        *replaced = !options.global && r.replaced > 0;
        return std::move(r.text);
    };
    return std::make_unique<FunctionStream>(
        std::move(f), [](std::u16string_view s, std::size_t c) { return s[c] == u'\r' || s[c] == u'\n'; });
}

}  // namespace moravel
