// The reflow and tidy functions addressed by name, as data for the command
// line and the tidy menu.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

namespace moravel {

class PieceStream;

using TextFunction = std::u16string (*)(std::u16string_view);

struct NamedTextFunction {
    std::string_view name;
    TextFunction run;
};

// linedlcp, the twelve tidy functions in tidy-menu order, then bjyh2qjyh.
std::span<const NamedTextFunction> reflowFunctions();
// The function of that exact name, or nullptr.
TextFunction findReflowFunction(std::string_view name);

// The function of that name over a text that arrives in pieces (its result
// is the function's on the whole text, with no size bound: nothing is held
// but an unfinished line or paragraph), or nullptr for an unknown name.
std::unique_ptr<PieceStream> makeReflowStream(std::string_view name);

}  // namespace moravel
