// Generates the phrase-aware simplified/traditional tables from OpenCC's
// phrase and character dictionaries (STPhrases, STCharacters, TSPhrases,
// TSCharacters): one trie per dictionary, keyed by UTF-16 code units.
//
// Every entry is kept with its first candidate, whatever GBK can encode:
// the phrase-aware conversion must give exactly what OpenCC's converter
// gives. A trie is written as parallel arrays over its nodes, numbered
// breadth first so that the children of a node are consecutive and sorted
// by their code unit; node 0 is the root. A node's value packs the offset of
// its text in the trie's character pool and its length (offset << 8 | length).
//
// usage: gen_jianfan_phrases ST_PHRASES ST_CHARACTERS TS_PHRASES TS_CHARACTERS OUTPUT.cpp
#include <MarisaDict.hpp>
#include <Lexicon.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Stored in the value array for nodes that end no key.
constexpr std::uint32_t kNoValue = 0xFFFFFFFFu;

// UTF-8 to UTF-16; false on malformed input.
bool toUtf16(const std::string& s, std::u16string& out)
{
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: below 0x80 one byte, 110xxxxx two, 1110xxxx three,
        // 11110xxx four; any other lead, or a sequence running past the end, is refused. Only the
        // low six bits of each following byte are used.
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        // 0x7F >> n keeps the payload of the lead byte, five bits for two bytes, four for three,
        // three for four.
        std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        // Code points above the BMP become a surrogate pair: U+1F600 less 0x10000 is 0xF600,
        // giving 0xD800 + 0x3D and 0xDC00 + 0x200.
        if (cp > 0xFFFF) {
            cp -= 0x10000;
            out.push_back(char16_t(0xD800 + (cp >> 10)));
            out.push_back(char16_t(0xDC00 + (cp & 0x3FF)));
        } else {
            out.push_back(char16_t(cp));
        }
        i += n;
    }
    return true;
}

// The pointer trie is used only while loading; std::map keeps children sorted by code unit, so the
// breadth-first pass emits them in that order.
struct BuildNode {
    std::map<char16_t, std::unique_ptr<BuildNode>> children;
    std::u16string value;
    bool hasValue = false;
};

// Each node has one entry in each of firstChild, childCount, label and value; label is the unit on
// the edge from the parent, 0 for the root.
struct Trie {
    std::vector<std::uint32_t> firstChild;
    std::vector<std::uint16_t> childCount;
    std::vector<char16_t> label;
    std::vector<std::uint32_t> value;
    std::u16string pool;
    std::size_t entries = 0;
    std::size_t maxKeyLength = 0;
    std::size_t maxValueLength = 0;
};

// Reads a marisa-format OpenCC dictionary, inserts each key with its default candidate into a
// pointer trie, then flattens it breadth first; on any failure it prints a message and returns
// false.
bool load(const char* path, Trie& trie)
{
    FILE* fp = std::fopen(path, "rb");
    if (!fp) {
        std::perror(path);
        return false;
    }
    opencc::MarisaDictPtr dict;
    try {
        dict = opencc::MarisaDict::NewFromFile(fp);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", path, e.what());
        std::fclose(fp);
        return false;
    }
    std::fclose(fp);

    BuildNode root;
    std::u16string key, value;
    for (const auto& entry : *dict->GetLexicon()) {
        // An empty key would put a value on the root, so it is refused with malformed UTF-8.
        if (!toUtf16(entry->Key(), key) || !toUtf16(entry->GetDefault(), value) || key.empty()) {
            std::fprintf(stderr, "%s: malformed entry\n", path);
            return false;
        }
        // The length has to fit in the low eight bits of the packed value.
        if (value.size() > 255) {
            std::fprintf(stderr, "%s: value too long\n", path);
            return false;
        }
        BuildNode* n = &root;
        for (char16_t u : key) {
            auto& child = n->children[u];
            if (!child)
                child = std::make_unique<BuildNode>();
            n = child.get();
        }
        // A repeated key overwrites the earlier value yet is counted again in entries.
        n->value = value;
        n->hasValue = true;
        ++trie.entries;
        trie.maxKeyLength = std::max(trie.maxKeyLength, key.size());
        trie.maxValueLength = std::max(trie.maxValueLength, value.size());
    }

    // Breadth-first numbering: the children of a node are consecutive.
    std::deque<std::pair<const BuildNode*, char16_t>> queue{{&root, 0}};
    // Nodes are numbered in the order they are dequeued, and a node's children are queued
    // together, so they take indices next to next + count - 1. A root with children 'a' and 'b'
    // gets firstChild 1 and count 2; if 'a' has children, they start at 3.
    std::uint32_t next = 1;
    while (!queue.empty()) {
        auto [n, u] = queue.front();
        queue.pop_front();
        // childCount is sixteen bits wide.
        if (n->children.size() > 0xFFFF) {
            std::fprintf(stderr, "%s: too many children\n", path);
            return false;
        }
        trie.firstChild.push_back(next);
        trie.childCount.push_back(static_cast<std::uint16_t>(n->children.size()));
        trie.label.push_back(u);
        if (n->hasValue) {
            // With five units already in the pool and a value of two, the packed value is 5 << 8 |
            // 2 = 1282.
            trie.value.push_back(static_cast<std::uint32_t>(trie.pool.size() << 8 | n->value.size()));
            trie.pool += n->value;
        } else {
            trie.value.push_back(kNoValue);
        }
        for (const auto& [c, child] : n->children)
            queue.emplace_back(child.get(), c);
        next += static_cast<std::uint32_t>(n->children.size());
    }
    // The pool only grows, so checking once at the end is enough to keep every offset within 24
    // bits, where offset << 8 loses none.
    if (trie.pool.size() >= (1u << 24)) {
        std::fprintf(stderr, "%s: pool too large\n", path);
        return false;
    }
    return true;
}

// Writes a C++ array definition, sixteen values per line, each printed as unsigned long.
template <typename T>
void dumpArray(FILE* f, const char* type, const std::string& name, const std::vector<T>& v)
{
    std::fprintf(f, "const %s %s[] = {", type, name.c_str());
    for (std::size_t i = 0; i < v.size(); ++i)
        std::fprintf(f, "%s%lu,", i % 16 == 0 ? "\n" : "", static_cast<unsigned long>(v[i]));
    std::fprintf(f, "\n};\n");
}

void dumpTrie(FILE* f, const std::string& name, const Trie& t)
{
    const std::string prefix = "k" + name;
    std::fprintf(f, "namespace {\n");
    dumpArray(f, "std::uint32_t", prefix + "FirstChild", t.firstChild);
    dumpArray(f, "std::uint16_t", prefix + "ChildCount", t.childCount);
    dumpArray(f, "char16_t", prefix + "Label", t.label);
    dumpArray(f, "std::uint32_t", prefix + "Value", t.value);
    // The trailing 0 keeps the pool array from having no elements, which C++ does not allow; the
    // node arrays always hold at least the root.
    std::vector<char16_t> pool(t.pool.begin(), t.pool.end());
    pool.push_back(0);
    dumpArray(f, "char16_t", prefix + "Pool", pool);
    std::fprintf(f, "}  // namespace\n");
    // The initializer is positional, so its order has to match the members of PhraseTrie declared
    // in the included header.
    std::fprintf(f,
                 "extern const PhraseTrie k%s = {%sFirstChild, %sChildCount, %sLabel, %sValue, %sPool, %zu, %zu, "
                 "%zu, %zu};\n",
                 name.c_str(), prefix.c_str(), prefix.c_str(), prefix.c_str(), prefix.c_str(), prefix.c_str(),
                 t.label.size(), t.entries, t.maxKeyLength, t.maxValueLength);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr,
                     "usage: gen_jianfan_phrases ST_PHRASES ST_CHARACTERS TS_PHRASES TS_CHARACTERS OUTPUT.cpp\n");
        return 2;
    }
    const char* names[] = {"SimplifiedToTraditionalPhrases", "SimplifiedToTraditionalCharacters",
                           "TraditionalToSimplifiedPhrases", "TraditionalToSimplifiedCharacters"};
    // argv[1] to argv[4] are taken in the order of names.
    Trie tries[4];
    for (int i = 0; i < 4; ++i)
        if (!load(argv[i + 1], tries[i]))
            return 1;
    // Each dictionary has its own minimum entry count, refusing files too small to be the expected
    // ones.
    if (tries[0].entries < 10000 || tries[1].entries < 1000 || tries[2].entries < 100 || tries[3].entries < 1000) {
        std::fprintf(stderr, "gen_jianfan_phrases: too few entries: wrong dictionaries?\n");
        return 1;
    }
    FILE* f = std::fopen(argv[5], "w");
    if (!f) {
        std::perror(argv[5]);
        return 1;
    }
    std::fprintf(f,
                 "// Generated by gen_jianfan_phrases from OpenCC's phrase and character dictionaries. Do not "
                 "edit.\n#include \"convert/jianfan_phrase_table.h\"\nnamespace moravel::jianfan_tables {\n");
    for (int i = 0; i < 4; ++i)
        dumpTrie(f, names[i], tries[i]);
    std::fprintf(f, "}  // namespace moravel::jianfan_tables\n");
    // The close result is checked because errors in buffered writes can first appear there.
    if (std::fclose(f) != 0) {
        std::perror(argv[5]);
        return 1;
    }
    // The summary goes to standard output only once the output file is written and closed.
    for (int i = 0; i < 4; ++i)
        std::printf("%s: %zu entries, %zu nodes, longest key %zu units\n", names[i], tries[i].entries,
                    tries[i].label.size(), tries[i].maxKeyLength);
    return 0;
}
