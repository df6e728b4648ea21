// Generates the code page 936 tables from the system's iconv CP936 codec.
// Output: a C++ source defining the encode table (one entry per UTF-16 code
// unit) and the decode table for double-byte sequences.
#include <iconv.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Encodes one UTF-16 code unit; returns the GBK bytes (0 = unencodable).
std::uint16_t encodeUnit(iconv_t cd, std::uint16_t u, int& len)
{
    len = 0;
    if (u >= 0xD800 && u <= 0xDFFF)
        return 0;
    char in[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
    unsigned char out[8];
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = 2, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1))
        return 0;
    len = static_cast<int>(sizeof out - ol);
    if (len == 1)
        return out[0];
    if (len == 2)
        return static_cast<std::uint16_t>(out[0] << 8 | out[1]);
    len = 0;
    return 0;
}

// Decodes a byte sequence of one or two bytes; returns the code unit or 0.
std::uint16_t decodeBytes(iconv_t cd, const unsigned char* bytes, size_t n)
{
    char in[2];
    std::memcpy(in, bytes, n);
    unsigned char out[8];
    char* ip = in;
    char* op = reinterpret_cast<char*>(out);
    size_t il = n, ol = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &ip, &il, &op, &ol) == static_cast<size_t>(-1) || il != 0)
        return 0;
    if (sizeof out - ol != 2)
        return 0;  // outside the BMP or more than one unit: treat as unmapped
    return static_cast<std::uint16_t>(out[0] | out[1] << 8);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_gbk_table OUTPUT.cpp\n");
        return 2;
    }
    iconv_t enc = iconv_open("CP936", "UTF-16LE");
    iconv_t dec = iconv_open("UTF-16LE", "CP936");
    if (enc == reinterpret_cast<iconv_t>(-1) || dec == reinterpret_cast<iconv_t>(-1)) {
        std::perror("iconv_open CP936");
        return 1;
    }
    std::vector<std::uint16_t> encode(65536);
    for (unsigned u = 0; u < 65536; ++u) {
        int len = 0;
        std::uint16_t b = encodeUnit(enc, static_cast<std::uint16_t>(u), len);
        encode[u] = len == 0 ? 0 : b;  // U+0000 encodes to byte 0 as well
    }
    // Single bytes 0x00-0xFF and double bytes lead 0x81-0xFE, trail 0x40-0xFE.
    std::vector<std::uint16_t> single(256), dbl(126 * 191);
    for (unsigned b = 0; b < 256; ++b) {
        unsigned char c = static_cast<unsigned char>(b);
        single[b] = decodeBytes(dec, &c, 1);
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            unsigned char p[2] = {static_cast<unsigned char>(lead), static_cast<unsigned char>(trail)};
            dbl[(lead - 0x81) * 191 + (trail - 0x40)] = decodeBytes(dec, p, 2);
        }
    FILE* f = std::fopen(argv[1], "w");
    if (!f) {
        std::perror(argv[1]);
        return 1;
    }
    std::fprintf(f, "// Generated from iconv CP936 by gen_gbk_table. Do not edit.\n");
    std::fprintf(f, "#include <cstdint>\nnamespace moravel::gbk_tables {\n");
    auto dump = [f](const char* name, const std::vector<std::uint16_t>& v) {
        std::fprintf(f, "extern const std::uint16_t %s[%zu] = {", name, v.size());
        for (size_t i = 0; i < v.size(); ++i)
            std::fprintf(f, "%s0x%X,", i % 16 == 0 ? "\n" : "", v[i]);
        std::fprintf(f, "\n};\n");
    };
    dump("kEncode", encode);
    dump("kDecodeSingle", single);
    dump("kDecodeDouble", dbl);
    std::fprintf(f, "}  // namespace moravel::gbk_tables\n");
    std::fclose(f);
    iconv_close(enc);
    iconv_close(dec);
    return 0;
}
