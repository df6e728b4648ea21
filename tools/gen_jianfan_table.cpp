// Generates the one-to-one simplified/traditional character tables from
// OpenCC's character dictionaries (STCharacters, TSCharacters).
//
// Each dictionary entry gives its first candidate; a pair is kept when both
// characters are single BMP characters that GBK (iconv CP936) encodes and
// decodes back unchanged, and they differ. The Unicode Han database's
// kTraditionalVariant/kSimplifiedVariant fields, when given, serve as a
// cross-check: the number of pairs they confirm is written into the output.
//
// usage: gen_jianfan_table ST.ocd2 TS.ocd2 UNIHAN_VARIANTS(.txt|.txt.bz2|-) OUTPUT.cpp
#include <bzlib.h>
#include <iconv.h>

#include <MarisaDict.hpp>
#include <Lexicon.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Pair = std::pair<std::uint32_t, std::uint32_t>;

// Decodes UTF-8 into code points; returns false on malformed input.
bool decodeUtf8(const std::string& s, std::vector<std::uint32_t>& out)
{
    out.clear();
    for (std::size_t i = 0; i < s.size();) {
        unsigned char b = static_cast<unsigned char>(s[i]);
        int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (n == 0 || i + n > s.size())
            return false;
        std::uint32_t cp = n == 1 ? b : b & (0x7F >> n);
        for (int k = 1; k < n; ++k)
            cp = cp << 6 | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return true;
}

class GbkChecker {
public:
    GbkChecker() : enc_(iconv_open("CP936", "UTF-16LE")), dec_(iconv_open("UTF-16LE", "CP936")) {}
    ~GbkChecker()
    {
        if (ok()) {
            iconv_close(enc_);
            iconv_close(dec_);
        }
    }
    bool ok() const
    {
        return enc_ != reinterpret_cast<iconv_t>(-1) && dec_ != reinterpret_cast<iconv_t>(-1);
    }
    // True when the BMP character takes two GBK bytes and decodes back to itself.
    bool roundTrips(std::uint32_t cp)
    {
        if (cp > 0xFFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        char in[2] = {static_cast<char>(cp & 0xFF), static_cast<char>(cp >> 8)};
        char bytes[8];
        char* ip = in;
        char* op = bytes;
        std::size_t il = 2, ol = sizeof bytes;
        iconv(enc_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(enc_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || sizeof bytes - ol != 2)
            return false;
        char back[8];
        ip = bytes;
        il = 2;
        op = back;
        ol = sizeof back;
        iconv(dec_, nullptr, nullptr, nullptr, nullptr);
        if (iconv(dec_, &ip, &il, &op, &ol) == static_cast<std::size_t>(-1) || sizeof back - ol != 2)
            return false;
        auto u = static_cast<std::uint32_t>(static_cast<unsigned char>(back[0]) |
                                            static_cast<unsigned char>(back[1]) << 8);
        return u == cp;
    }

private:
    iconv_t enc_;
    iconv_t dec_;
};

struct DictStats {
    std::size_t entries = 0;       // all entries of the dictionary
    std::size_t singleChar = 0;    // entries mapping one character to a different one
    std::vector<Pair> pairs;       // what the table keeps
};

bool loadDictionary(const char* path, GbkChecker& gbk, DictStats& stats)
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
    std::vector<std::uint32_t> key, value;
    for (const auto& entry : *dict->GetLexicon()) {
        ++stats.entries;
        if (entry->NumValues() == 0)
            continue;
        if (!decodeUtf8(entry->Key(), key) || !decodeUtf8(entry->Values().front(), value))
            continue;
        if (key.size() != 1 || value.size() != 1 || key[0] == value[0])
            continue;
        ++stats.singleChar;
        if (gbk.roundTrips(key[0]) && gbk.roundTrips(value[0]))
            stats.pairs.emplace_back(key[0], value[0]);
    }
    std::sort(stats.pairs.begin(), stats.pairs.end());
    return true;
}

// The Unicode Han database's variant fields: character -> its variants.
struct Variants {
    std::map<std::uint32_t, std::set<std::uint32_t>> traditional;  // kTraditionalVariant
    std::map<std::uint32_t, std::set<std::uint32_t>> simplified;   // kSimplifiedVariant
    bool loaded = false;
};

std::string readUnihan(const char* path)
{
    std::string data;
    std::size_t len = std::strlen(path);
    FILE* fp = std::fopen(path, "rb");
    if (!fp) {
        std::perror(path);
        return data;
    }
    if (len > 4 && std::strcmp(path + len - 4, ".bz2") == 0) {
        int err = BZ_OK;
        BZFILE* bz = BZ2_bzReadOpen(&err, fp, 0, 0, nullptr, 0);
        char buf[1 << 16];
        while (err == BZ_OK) {
            int n = BZ2_bzRead(&err, bz, buf, sizeof buf);
            if (n > 0)
                data.append(buf, static_cast<std::size_t>(n));
        }
        if (err != BZ_STREAM_END)
            data.clear();
        BZ2_bzReadClose(&err, bz);
    } else {
        char buf[1 << 16];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, fp)) > 0)
            data.append(buf, n);
    }
    std::fclose(fp);
    return data;
}

Variants loadUnihan(const char* path)
{
    Variants v;
    if (std::strcmp(path, "-") == 0)
        return v;
    std::istringstream in(readUnihan(path));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string cp, field, rest;
        if (!std::getline(fields, cp, '\t') || !std::getline(fields, field, '\t') || !std::getline(fields, rest))
            continue;
        auto* target = field == "kTraditionalVariant" ? &v.traditional
                       : field == "kSimplifiedVariant" ? &v.simplified
                                                        : nullptr;
        if (!target || cp.size() < 3)
            continue;
        auto from = static_cast<std::uint32_t>(std::stoul(cp.substr(2), nullptr, 16));
        std::istringstream values(rest);
        std::string u;
        while (values >> u)
            if (u.size() > 2 && u[0] == 'U' && u[1] == '+')
                (*target)[from].insert(static_cast<std::uint32_t>(std::stoul(u.substr(2), nullptr, 16)));
    }
    v.loaded = !v.traditional.empty() && !v.simplified.empty();
    return v;
}

bool listed(const std::map<std::uint32_t, std::set<std::uint32_t>>& m, std::uint32_t from, std::uint32_t to)
{
    auto it = m.find(from);
    return it != m.end() && it->second.count(to) != 0;
}

// Pairs (from, to) that the Han database confirms: `to` is listed as a
// variant of `from` in `forward`, or `from` as a variant of `to` in `backward`.
std::size_t confirmed(const std::vector<Pair>& pairs, const std::map<std::uint32_t, std::set<std::uint32_t>>& forward,
                      const std::map<std::uint32_t, std::set<std::uint32_t>>& backward)
{
    std::size_t n = 0;
    for (const auto& [from, to] : pairs)
        if (listed(forward, from, to) || listed(backward, to, from))
            ++n;
    return n;
}

void dumpPairs(FILE* f, const char* name, const std::vector<Pair>& pairs)
{
    std::fprintf(f, "extern const JianfanPair %s[] = {", name);
    for (std::size_t i = 0; i < pairs.size(); ++i)
        std::fprintf(f, "%s{0x%04X, 0x%04X},", i % 6 == 0 ? "\n    " : " ", pairs[i].first, pairs[i].second);
    std::fprintf(f, "\n};\nextern const std::size_t %sSize = %zu;\n", name, pairs.size());
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: gen_jianfan_table ST.ocd2 TS.ocd2 UNIHAN_VARIANTS|- OUTPUT.cpp\n");
        return 2;
    }
    GbkChecker gbk;
    if (!gbk.ok()) {
        std::perror("iconv_open CP936");
        return 1;
    }
    DictStats st, ts;
    if (!loadDictionary(argv[1], gbk, st) || !loadDictionary(argv[2], gbk, ts))
        return 1;
    if (st.pairs.size() < 1000 || ts.pairs.size() < 1000) {
        std::fprintf(stderr, "gen_jianfan_table: too few pairs (%zu, %zu): wrong dictionaries?\n", st.pairs.size(),
                     ts.pairs.size());
        return 1;
    }
    Variants unihan = loadUnihan(argv[3]);
    std::size_t stConfirmed = unihan.loaded ? confirmed(st.pairs, unihan.traditional, unihan.simplified) : 0;
    std::size_t tsConfirmed = unihan.loaded ? confirmed(ts.pairs, unihan.simplified, unihan.traditional) : 0;

    FILE* f = std::fopen(argv[4], "w");
    if (!f) {
        std::perror(argv[4]);
        return 1;
    }
    std::fprintf(f,
                 "// Generated by gen_jianfan_table from OpenCC's character dictionaries. Do not edit.\n"
                 "// Simplified to traditional: %zu entries, %zu single-character mappings, %zu kept (GBK both sides).\n"
                 "// Traditional to simplified: %zu entries, %zu single-character mappings, %zu kept.\n",
                 st.entries, st.singleChar, st.pairs.size(), ts.entries, ts.singleChar, ts.pairs.size());
    std::fprintf(f, "#include \"convert/jianfan_table.h\"\nnamespace moravel::jianfan_tables {\n");
    dumpPairs(f, "kSimplifiedToTraditional", st.pairs);
    dumpPairs(f, "kTraditionalToSimplified", ts.pairs);
    std::fprintf(f,
                 "extern const JianfanSourceInfo kSourceInfo = {%zu, %zu, %zu, %zu, %s};\n"
                 "}  // namespace moravel::jianfan_tables\n",
                 st.singleChar, ts.singleChar, stConfirmed, tsConfirmed, unihan.loaded ? "true" : "false");
    if (std::fclose(f) != 0) {
        std::perror(argv[4]);
        return 1;
    }
    std::printf("simplified/traditional table: %zu pairs (Unihan confirms %zu), traditional/simplified: %zu pairs "
                "(Unihan confirms %zu)\n",
                st.pairs.size(), stConfirmed, ts.pairs.size(), tsConfirmed);
    return 0;
}
