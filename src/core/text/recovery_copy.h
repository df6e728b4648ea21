// The recovery copy of a text with unsaved changes: what it belongs to and
// the text itself, in one file the editor writes while the user types and
// reads back after a crash.
//
// The file is a short header of "key: value" lines in UTF-8, an empty line,
// then the text as UTF-16LE code units (so any text, unpaired surrogates
// included, comes back exactly, and writing needs no encoding pass):
//
//   moravel recovery 1
//   file: /home/user/notes.txt      (bytes of the name; "%" escapes below 0x20 and "%")
//   encoding: GBK
//   breaks: CR LF
//   written: 1797500000000          (milliseconds since 1970)
//   units: 12345
//
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/file_codec.h"

namespace moravel {

struct RecoveryRecord {
    std::string file;  // the file's name as the system spells it; empty for an untitled text
    FileEncoding encoding = FileEncoding::Gbk;
    LineBreaks lineBreaks = LineBreaks::CrLf;
    std::int64_t writtenMs = 0;
};

// The header for a text of `units` code units (the text's bytes follow it).
std::string recoveryHeader(const RecoveryRecord& record, std::size_t units);
// The text's bytes as stored after the header.
std::string recoveryTextBytes(std::u16string_view text);

struct RecoveryHeader {
    RecoveryRecord record;
    std::size_t units = 0;
    std::size_t textOffset = 0;  // where the text's bytes start
};
// The header at the start of `bytes` (the text may be missing); nullopt when
// they are no recovery copy.
std::optional<RecoveryHeader> parseRecoveryHeader(std::string_view bytes);

struct RecoveryCopy {
    RecoveryRecord record;
    std::u16string text;
};
// A whole copy; nullopt when it is no recovery copy or is cut short.
std::optional<RecoveryCopy> parseRecoveryCopy(std::string_view bytes);

// The name of the copy of `file` ("" for untitled) kept by the editor whose
// run is `token` (its process and start): "<hash of the file's name>-<token>.mvrec",
// so two editors on one file keep two copies.
std::string recoveryCopyName(std::string_view file, std::string_view token);
// The token of a copy's name; nullopt for other names.
std::optional<std::string> recoveryCopyToken(std::string_view name);
// The hash part of a copy's name for `file`.
std::string recoveryFileKey(std::string_view file);

}  // namespace moravel
