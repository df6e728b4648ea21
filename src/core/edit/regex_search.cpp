#include "edit/regex_search.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

#include <algorithm>
#include <string>

#include "text/code_points.h"
#include "text/size_limit.h"

namespace moravel {

namespace {

// Per match: about a few hundred milliseconds of backtracking at most.
constexpr std::uint32_t kMatchLimit = 5'000'000;
constexpr std::uint32_t kDepthLimit = 200'000;
constexpr std::uint32_t kHeapLimitKiB = 256 * 1024;
constexpr std::size_t kJitStackMax = 16 * 1024 * 1024;

// ECMAScript's white space and line terminators.
constexpr std::u16string_view kSpaceMembers =
    u"\\t\\n\\x0B\\f\\r \\u00A0\\u1680\\u2000-\\u200A\\u2028\\u2029\\u202F\\u205F\\u3000\\uFEFF";
constexpr std::u16string_view kDot = u"[^\\n\\r\\u2028\\u2029]";

bool isAsciiLetter(char16_t c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The pattern for PCRE2, with for every unit the offset in the typed pattern
// it came from (for error positions).
struct Translated {
    std::u16string pattern;
    std::vector<std::size_t> origin;
    void put(std::u16string_view s, std::size_t from)
    {
        pattern += s;
        origin.insert(origin.end(), s.size(), from);
    }
};

// The four hex digits at `at`, or -1.
int hex4(std::u16string_view p, std::size_t at)
{
    if (at + 4 > p.size())
        return -1;
    int v = 0;
    for (std::size_t k = at; k < at + 4; ++k) {
        const char16_t c = p[k];
        const int d = c >= u'0' && c <= u'9'   ? c - u'0'
                      : c >= u'a' && c <= u'f' ? c - u'a' + 10
                      : c >= u'A' && c <= u'F' ? c - u'A' + 10
                                               : -1;
        if (d < 0)
            return -1;
        v = v * 16 + d;
    }
    return v;
}

// The character written by the escapes of a surrogate pair starting at
// `at` (`\uHHHH\uLLLL`), or 0.
char32_t surrogateEscapePair(std::u16string_view p, std::size_t at)
{
    const int high = hex4(p, at + 2);
    if (high < 0xD800 || high > 0xDBFF || p.substr(at + 6, 2) != u"\\u")
        return 0;
    const int low = hex4(p, at + 8);
    if (low < 0xDC00 || low > 0xDFFF)
        return 0;
    return char32_t(0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
}

Translated translate(std::u16string_view p)
{
    Translated t;
    t.pattern.reserve(p.size() + 16);
    bool inClass = false;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const char16_t c = p[i];
        if (c == u'\\' && i + 1 < p.size()) {
            const char16_t d = p[i + 1];
            const std::size_t at = i++;
            if (d == u's' || (d == u'S' && !inClass)) {
                if (inClass)
                    t.put(kSpaceMembers, at);
                else {
                    t.put(d == u's' ? u"[" : u"[^", at);
                    t.put(kSpaceMembers, at);
                    t.put(u"]", at);
                }
            } else if (d == u'u' && surrogateEscapePair(p, at) != 0) {
                // `\uD83D\uDE00` writes one character outside the BMP:
                // it goes to PCRE2 as that character.
                const char32_t c = surrogateEscapePair(p, at) - 0x10000;
                const char16_t pair[2] = {char16_t(0xD800 + (c >> 10)), char16_t(0xDC00 + (c & 0x3FF))};
                t.put(std::u16string_view(pair, 2), at);
                i = at + 11;
            } else if (d == u'v') {
                t.put(u"\\x0B", at);
            } else if (d == u'k' && !inClass && i + 1 < p.size() && p[i + 1] == u'<') {
                t.put(u"\\k", at);
            } else if (isAsciiLetter(d) && std::u16string_view(inClass ? u"dDwWsSbfnrtvcxu" : u"dDwWsSbBfnrtvcxu")
                                                   .find(d) == std::u16string_view::npos) {
                // An identity escape: the letter itself.
                t.put(std::u16string_view(&p[i], 1), at);
            } else {
                t.put(p.substr(at, 2), at);
            }
            continue;
        }
        if (inClass) {
            // ECMAScript closes a class at the first ']', even right after '['.
            if (c == u']')
                inClass = false;
            t.put(std::u16string_view(&p[i], 1), i);
        } else if (c == u'[') {
            inClass = true;
            t.put(u"[", i);
            if (i + 1 < p.size() && p[i + 1] == u'^') {
                t.put(u"^", ++i);
            }
        } else if (c == u'.') {
            t.put(kDot, i);
        } else {
            t.put(std::u16string_view(&p[i], 1), i);
        }
    }
    return t;
}

std::u16string decimal(std::size_t n)
{
    std::string s = std::to_string(n);
    return std::u16string(s.begin(), s.end());
}

PCRE2_SPTR16 units(std::u16string_view s) { return reinterpret_cast<PCRE2_SPTR16>(s.data()); }

// A compiled pattern with its match context, match data and JIT stack.
class Engine {
public:
    Engine(std::u16string_view pattern, const RegexOptions& options)
    {
        const Translated t = translate(pattern);
        // UTF mode: a surrogate pair is one character to `.`, classes and
        // quantifiers, so no match ends between its halves; a lone
        // surrogate in the text matches nothing and a match goes on around it.
        std::uint32_t flags = PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_ALT_BSUX | PCRE2_MATCH_UNSET_BACKREF |
                              PCRE2_ALLOW_EMPTY_CLASS;
        if (options.ignoreCase)
            flags |= PCRE2_CASELESS;
        flags |= options.multiline ? PCRE2_MULTILINE : PCRE2_DOLLAR_ENDONLY;
        pcre2_compile_context* cc = pcre2_compile_context_create(nullptr);
        pcre2_set_newline(cc, PCRE2_NEWLINE_ANYCRLF);
        int error = 0;
        PCRE2_SIZE errorOffset = 0;
        code_ = pcre2_compile(units(t.pattern), t.pattern.size(), flags, &error, &errorOffset, cc);
        pcre2_compile_context_free(cc);
        if (!code_) {
            PCRE2_UCHAR16 buffer[256];
            const int n = pcre2_get_error_message(error, buffer, sizeof buffer / sizeof buffer[0]);
            const std::size_t typedOffset =
                errorOffset < t.origin.size() ? t.origin[errorOffset] : pattern.size();
            message_ = u"正则表达式有误（第 " + decimal(typedOffset + 1) + u" 个字符处）：" +
                       std::u16string(reinterpret_cast<const char16_t*>(buffer), n > 0 ? std::size_t(n) : 0);
            return;
        }
        pcre2_jit_compile(code_, PCRE2_JIT_COMPLETE);  // the interpreter runs when the JIT is not there
        context_ = pcre2_match_context_create(nullptr);
        pcre2_set_match_limit(context_, kMatchLimit);
        pcre2_set_depth_limit(context_, kDepthLimit);
        pcre2_set_heap_limit(context_, kHeapLimitKiB);
        stack_ = pcre2_jit_stack_create(32 * 1024, kJitStackMax, nullptr);
        if (stack_)
            pcre2_jit_stack_assign(context_, nullptr, stack_);
        data_ = pcre2_match_data_create_from_pattern(code_, nullptr);
    }
    ~Engine()
    {
        pcre2_match_data_free(data_);
        pcre2_jit_stack_free(stack_);
        pcre2_match_context_free(context_);
        pcre2_code_free(code_);
    }
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    bool valid() const { return code_ != nullptr; }
    const std::u16string& message() const { return message_; }

    // 1: a match (ovector() holds it), 0: none, -1: a limit was hit.
    int match(std::u16string_view subject, std::size_t from)
    {
        const int rc = pcre2_match(code_, units(subject), subject.size(), from, 0, data_, context_);
        if (rc >= 0)
            return 1;
        return rc == PCRE2_ERROR_NOMATCH ? 0 : -1;
    }
    const PCRE2_SIZE* ovector() const { return pcre2_get_ovector_pointer(data_); }
    std::size_t groupCount() const
    {
        std::uint32_t n = 0;
        pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &n);
        return n;
    }
    std::vector<std::pair<std::u16string, std::size_t>> names() const
    {
        std::uint32_t count = 0, entrySize = 0;
        PCRE2_SPTR16 table = nullptr;
        pcre2_pattern_info(code_, PCRE2_INFO_NAMECOUNT, &count);
        pcre2_pattern_info(code_, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
        pcre2_pattern_info(code_, PCRE2_INFO_NAMETABLE, &table);
        std::vector<std::pair<std::u16string, std::size_t>> out;
        for (std::uint32_t i = 0; i < count; ++i) {
            PCRE2_SPTR16 entry = table + std::size_t(i) * entrySize;
            std::u16string name;
            for (PCRE2_SPTR16 q = entry + 1; *q; ++q)
                name += char16_t(*q);
            out.emplace_back(std::move(name), std::size_t(entry[0]));
        }
        return out;
    }

private:
    pcre2_code* code_ = nullptr;
    pcre2_match_context* context_ = nullptr;
    pcre2_jit_stack* stack_ = nullptr;
    pcre2_match_data* data_ = nullptr;
    std::u16string message_;
};

// Runs the ECMAScript match loop: from the left, each search starting where
// the last match ended, one character further after an empty match. `onMatch`
// gets the engine after each match; false from it stops. Returns false when
// a limit or the time budget ran out.
template <typename F>
bool eachMatch(Engine& engine, std::u16string_view text, const RegexOptions& options, F onMatch)
{
    const auto deadline = std::chrono::steady_clock::now() + options.budget;
    std::size_t from = 0;
    while (from <= text.size()) {
        const int rc = engine.match(text, from);
        if (rc < 0)
            return false;
        if (rc == 0)
            return true;
        const PCRE2_SIZE* ov = engine.ovector();
        // An empty match between the halves of a surrogate pair is passed
        // over: a replacement there would split the character.
        const bool inPair = ov[1] == ov[0] && splitsSurrogatePair(text, ov[0]);
        if (!inPair) {
            onMatch(engine);
            if (!options.global)
                return true;
        }
        from = ov[1];
        if (ov[1] == ov[0]) {
            // An empty match steps one character on (both halves of a pair);
            // in multi-line mode a CR LF is one line break, so an empty
            // match before it steps over both.
            const bool crlf = options.multiline && from + 1 < text.size() && text[from] == u'\r' &&
                              text[from + 1] == u'\n';
            from = crlf ? from + 2 : pairEndAt(text, from + 1);
        }
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
    }
    return true;
}

}  // namespace

std::u16string regexTooComplexMessage()
{
    return u"这个表达式对当前文本过于复杂，查找替换已停止，文本没有改动。";
}

std::u16string translatePattern(std::u16string_view pattern) { return translate(pattern).pattern; }

RegexStatus regexForEachMatch(std::u16string_view text, std::u16string_view pattern, const RegexOptions& options,
                              const std::function<void(const RegexMatch&)>& onMatch, std::u16string* message)
{
    Engine engine(pattern, options);
    if (!engine.valid()) {
        if (message)
            *message = engine.message();
        return RegexStatus::InvalidPattern;
    }
    const bool ok = eachMatch(engine, text, options, [&](const Engine& e) {
        const PCRE2_SIZE* ov = e.ovector();
        onMatch({ov[0], ov[1] - ov[0]});
    });
    if (ok)
        return RegexStatus::Ok;
    if (message)
        *message = regexTooComplexMessage();
    return RegexStatus::TooComplex;
}

RegexExecuteResult regexExecute(std::u16string_view text, std::u16string_view pattern, const RegexOptions& options)
{
    RegexExecuteResult result;
    Engine engine(pattern, options);
    if (!engine.valid()) {
        result.status = RegexStatus::InvalidPattern;
        result.message = engine.message();
        return result;
    }
    const bool ok = eachMatch(engine, text, options, [&](const Engine& e) {
        const PCRE2_SIZE* ov = e.ovector();
        result.matches.push_back({ov[0], ov[1] - ov[0]});
    });
    if (!ok) {
        result.status = RegexStatus::TooComplex;
        result.matches.clear();
        result.message = regexTooComplexMessage();
    }
    return result;
}

namespace {

// Walks an ECMAScript replacement string for one match, handing each piece
// of the expansion to `emit` in order; the expansion itself is never held.
template <class Emit>
void walkReplacement(std::u16string_view replacement, std::u16string_view subject,
                     std::span<const RegexCapture> captures,
                     std::span<const std::pair<std::u16string, std::size_t>> names, Emit&& emit)
{
    const auto isDigit = [](char16_t c) { return c >= u'0' && c <= u'9'; };
    const auto capture = [&](std::size_t g) {
        if (g < captures.size() && captures[g].set)
            emit(subject.substr(captures[g].offset, captures[g].length));
    };
    const std::size_t groupCount = captures.empty() ? 0 : captures.size() - 1;
    const RegexCapture& whole = captures.empty() ? RegexCapture{} : captures[0];
    const std::size_t n = replacement.size();
    std::size_t literal = 0;  // start of the literal run not yet emitted
    const auto flush = [&](std::size_t upTo) {
        if (upTo > literal)
            emit(replacement.substr(literal, upTo - literal));
    };
    for (std::size_t i = 0; i < n; ++i) {
        if (replacement[i] != u'$' || i + 1 == n)
            continue;
        const char16_t d = replacement[i + 1];
        std::size_t next = i + 2;  // where the literal run starts again
        if (d == u'$') {
            flush(i + 1);  // the first dollar stands for itself
            literal = next;
            ++i;
            continue;
        }
        if (d == u'&') {
            flush(i);
            capture(0);
        } else if (d == u'`') {
            flush(i);
            emit(subject.substr(0, std::min(subject.size(), whole.offset)));
        } else if (d == u'\'') {
            flush(i);
            emit(subject.substr(std::min(subject.size(), whole.offset + whole.length)));
        } else if (isDigit(d)) {
            std::size_t digits = i + 2 < n && isDigit(replacement[i + 2]) ? 2 : 1;
            std::size_t index = d - u'0';
            if (digits == 2) {
                const std::size_t two = index * 10 + (replacement[i + 2] - u'0');
                if (two <= groupCount)
                    index = two;
                else
                    digits = 1;
            }
            if (index < 1 || index > groupCount)
                continue;  // stays as typed, part of the literal run
            flush(i);
            capture(index);
            next = i + 1 + digits;
        } else if (d == u'<' && !names.empty()) {
            const std::size_t close = replacement.find(u'>', i + 2);
            if (close == std::u16string_view::npos)
                continue;  // "$<" stays as typed
            flush(i);
            const std::u16string_view name = replacement.substr(i + 2, close - (i + 2));
            for (const auto& [groupName, group] : names)
                if (groupName == name) {
                    capture(group);
                    break;
                }
            next = close + 1;
        } else {
            continue;  // any other `$` stays as typed
        }
        literal = next;
        i = next - 1;
    }
    flush(n);
}

}  // namespace

RegexReplaceResult regexReplace(std::u16string_view text, std::u16string_view pattern,
                                std::u16string_view replacement, const RegexOptions& options)
{
    RegexReplaceResult result;
    Engine engine(pattern, options);
    if (!engine.valid()) {
        result.status = RegexStatus::InvalidPattern;
        result.message = engine.message();
        return result;
    }
    const std::size_t groups = engine.groupCount();
    const auto names = engine.names();
    // Without `$` the replacement is the same for every match.
    const bool literal = replacement.find(u'$') == std::u16string_view::npos;
    std::vector<RegexCapture> captures(groups + 1);
    const auto capturesOf = [&](const Engine& e) {
        const PCRE2_SIZE* ov = e.ovector();
        for (std::size_t g = 0; g <= groups; ++g) {
            const PCRE2_SIZE s = ov[2 * g], t = ov[2 * g + 1];
            captures[g] = s == PCRE2_UNSET ? RegexCapture{} : RegexCapture{s, t - s, true};
        }
    };
    // `$\`` and `$'` copy the subject around each match: the result is
    // counted first, so that one over the size bound is refused before any
    // of it is built.
    if (replacement.find(u"$`") != std::u16string_view::npos || replacement.find(u"$'") != std::u16string_view::npos) {
        std::size_t size = text.size();
        const bool counted = eachMatch(engine, text, options, [&](const Engine& e) {
            capturesOf(e);
            size = countedSize(1, size - captures[0].length, expandedReplacementSize(replacement, text, captures, names));
            checkTextSize(size);
        });
        if (!counted) {
            result.status = RegexStatus::TooComplex;
            result.message = regexTooComplexMessage();
            return result;
        }
    }
    std::u16string& out = result.text;
    out.reserve(text.size());
    std::size_t done = 0;
    const bool ok = eachMatch(engine, text, options, [&](const Engine& e) {
        const PCRE2_SIZE* ov = e.ovector();
        out.append(text.data() + done, ov[0] - done);
        if (literal) {
            out += replacement;
        } else {
            capturesOf(e);
            // Sized before it is built: a replacement of many `$\`` over a
            // long subject would otherwise fill the memory first.
            const std::size_t grows = expandedReplacementSize(replacement, text, captures, names);
            checkTextSize(countedSize(1, out.size() + (text.size() - ov[1]), grows));
            walkReplacement(replacement, text, captures, names, [&out](std::u16string_view piece) { out += piece; });
        }
        done = ov[1];
        checkTextSize(out.size() + (text.size() - done));
        ++result.replaced;
    });
    if (!ok) {
        result.status = RegexStatus::TooComplex;
        result.text.clear();
        result.replaced = 0;
        result.message = regexTooComplexMessage();
        return result;
    }
    out.append(text.substr(done));
    return result;
}

std::u16string expandReplacement(std::u16string_view replacement, std::u16string_view subject,
                                 std::span<const RegexCapture> captures,
                                 std::span<const std::pair<std::u16string, std::size_t>> names)
{
    std::u16string out;
    out.reserve(replacement.size());
    walkReplacement(replacement, subject, captures, names, [&out](std::u16string_view piece) { out += piece; });
    return out;
}

std::size_t expandedReplacementSize(std::u16string_view replacement, std::u16string_view subject,
                                    std::span<const RegexCapture> captures,
                                    std::span<const std::pair<std::u16string, std::size_t>> names)
{
    std::size_t size = 0;
    walkReplacement(replacement, subject, captures, names,
                    [&size](std::u16string_view piece) { size = countedSize(1, size, piece.size()); });
    return size;
}

}  // namespace moravel
