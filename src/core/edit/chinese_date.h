// A date written in Chinese numerals, as the insert menu shows and inserts it.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

// `edata` is the date as eight digits yyyymmdd; the result reads like
// 二○二四年十二月三十一日. A shorter argument yields what its digits give.
std::u16string cdata(std::u16string_view edata);

}  // namespace moravel
