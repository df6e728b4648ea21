// Feeds a text to a PieceStream in random pieces (empty ones too), taking
// the output now and then as moravel-text does; returns the whole result.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <string_view>

#include "text/piece_stream.h"

inline std::u16string streamed(moravel::PieceStream& stream, std::u16string_view in, std::mt19937& rng)
{
    std::u16string got;
    std::size_t at = 0;
    while (at < in.size()) {
        const std::size_t len = std::min<std::size_t>(rng() % 6, in.size() - at);
        stream.feed(in.substr(at, len));
        at += len;
        if (rng() % 2) {
            got += stream.output();
            stream.output().clear();
        }
    }
    stream.finish();
    return got + stream.output();
}
