// The page that Save as HTML writes.
#pragma once

#include <string>
#include <string_view>

namespace moravel {

// The whole page: fixed head declaring gb2312, the title, and the body with
// spaces as "&nbsp;" and CR LF as "<br>". "&", "<" and ">" in the title and
// the text are escaped first, and characters GBK cannot encode become
// numeric character references, so that the page shows exactly the text.
std::u16string htmlPage(std::u16string_view title, std::u16string_view text);

// Escapes "&", "<", ">" and writes characters GBK cannot encode as "&#N;".
std::u16string htmlEscape(std::u16string_view s);

}  // namespace moravel
