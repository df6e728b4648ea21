/*
 * Maps a UTF-16 character to the stroke leaving its cell on each side, by a table lookup for
 * U+2500 to U+257F, with the double vertical line handled separately. boxArms returns an all-None,
 * unrounded BoxArms for anything outside the block and for entries with no pattern, which
 * isDrawnBoxChar reads as not drawn as lines.
 */
#include "grid/box_drawing.h"

namespace moravel {

namespace {

// One entry per code point from U+2500 to U+257F: the strokes up, down,
// left and right ('.' none, 'l' light, 'h' heavy, 'd' double), then 'r'
// for a rounded corner; nullptr where the font draws the character.
constexpr const char* kBoxBlock[128] = {
    /* 2500 ─━│┃┄┅┆┇ */ "..ll", "..hh", "ll..", "hh..", nullptr, nullptr, nullptr, nullptr,
    /* 2508 ┈┉┊┋┌┍┎┏ */ nullptr, nullptr, nullptr, nullptr, ".l.l", ".l.h", ".h.l", ".h.h",
    /* 2510 ┐┑┒┓└┕┖┗ */ ".ll.", ".lh.", ".hl.", ".hh.", "l..l", "l..h", "h..l", "h..h",
    /* 2518 ┘┙┚┛├┝┞┟ */ "l.l.", "l.h.", "h.l.", "h.h.", "ll.l", "ll.h", "hl.l", "lh.l",
    /* 2520 ┠┡┢┣┤┥┦┧ */ "hh.l", "hl.h", "lh.h", "hh.h", "lll.", "llh.", "hll.", "lhl.",
    /* 2528 ┨┩┪┫┬┭┮┯ */ "hhl.", "hlh.", "lhh.", "hhh.", ".lll", ".lhl", ".llh", ".lhh",
    /* 2530 ┰┱┲┳┴┵┶┷ */ ".hll", ".hhl", ".hlh", ".hhh", "l.ll", "l.hl", "l.lh", "l.hh",
    /* 2538 ┸┹┺┻┼┽┾┿ */ "h.ll", "h.hl", "h.lh", "h.hh", "llll", "llhl", "lllh", "llhh",
    /* 2540 ╀╁╂╃╄╅╆╇ */ "hlll", "lhll", "hhll", "hlhl", "hllh", "lhhl", "lhlh", "hlhh",
    /* 2548 ╈╉╊╋╌╍╎╏ */ "lhhh", "hhhl", "hhlh", "hhhh", nullptr, nullptr, nullptr, nullptr,
    /* 2550 ═║╒╓╔╕╖╗ */ "..dd", "dd..", ".l.d", ".d.l", ".d.d", ".ld.", ".dl.", ".dd.",
    /* 2558 ╘╙╚╛╜╝╞╟ */ "l..d", "d..l", "d..d", "l.d.", "d.l.", "d.d.", "ll.d", "dd.l",
    /* 2560 ╠╡╢╣╤╥╦╧ */ "dd.d", "lld.", "ddl.", "ddd.", ".ldd", ".dll", ".ddd", "l.dd",
    /* 2568 ╨╩╪╫╬╭╮╯ */ "d.ll", "d.dd", "lldd", "ddll", "dddd", ".l.lr", ".ll.r", "l.l.r",
    /* 2570 ╰╱╲╳╴╵╶╷ */ "l..lr", nullptr, nullptr, nullptr, "..l.", "l...", "...l", ".l..",
    /* 2578 ╸╹╺╻╼╽╾╿ */ "..h.", "h...", "...h", ".h..", "..lh", "lh..", "..hl", "hl..",
};

// The table index is the character minus this start, so U+2500 is entry 0.
constexpr char16_t kBlockStart = u'\u2500';
constexpr char16_t kDoubleVerticalLine = u'\u2016';  // ‖

// Any letter other than 'l', 'h' or 'd', '.' included, gives no stroke.
Stroke stroke(char c)
{
    switch (c) {
    case 'l': return Stroke::Light;
    case 'h': return Stroke::Heavy;
    case 'd': return Stroke::Double;
    default: return Stroke::None;
    }
}

}  // namespace

BoxArms boxArms(char16_t c)
{
    // U+2016 lies outside the block, so it is tested first: double arms up and down, none to the
    // sides.
    if (c == kDoubleVerticalLine)
        return {Stroke::Double, Stroke::Double, Stroke::None, Stroke::None, false};
    // Characters below U+2500 or from U+2580 on get no strokes.
    if (c < kBlockStart || c >= kBlockStart + 128)
        return {};
    const char* e = kBoxBlock[c - kBlockStart];
    if (!e)
        return {};
    // For a four-letter entry e[4] is the string's terminator, so only entries ending in 'r' are
    // rounded; e.g. U+256D ".l.lr" gives light down and right, rounded.
    return {stroke(e[0]), stroke(e[1]), stroke(e[2]), stroke(e[3]), e[4] == 'r'};
}

}  // namespace moravel
