// The code page 936 tables generated at build time (see tools/gen_gbk_table.cpp),
// shared by the GBK functions and the file decoder.
#pragma once

#include <cstdint>

namespace moravel::gbk_tables {

// GBK bytes of each UTF-16 code unit: a value above 0xFF is a byte pair,
// 0 means GBK cannot encode it (U+0000 encodes to byte 0 too).
extern const std::uint16_t kEncode[65536];
// The code unit of each single byte; 0 when the byte alone maps to nothing.
extern const std::uint16_t kDecodeSingle[256];
// The code unit of each double-byte pair, lead 0x81-0xFE and trail
// 0x40-0xFE, at (lead - 0x81) * 191 + (trail - 0x40); 0 when unmapped.
extern const std::uint16_t kDecodeDouble[126 * 191];

}  // namespace moravel::gbk_tables
