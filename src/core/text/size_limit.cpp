/*
 * Gives TextTooLarge its English message, which names the kMaxTextUnits bound, and
 * throwTextTooLarge, an out-of-line function that throws it.
 */
#include "text/size_limit.h"

#include <string>

namespace moravel {

TextTooLarge::TextTooLarge()
    : std::length_error("the result would be larger than " + std::to_string(kMaxTextUnits) +
                        " UTF-16 code units (the largest text a file may hold); nothing was changed")
{
}

void throwTextTooLarge() { throw TextTooLarge(); }

}  // namespace moravel
