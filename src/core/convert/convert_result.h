// The result of a conversion that can refuse its arguments.
#pragma once

#include <string>

namespace moravel {

enum class ConvertError {
    None,
    BadNumber,  // a row, column or width value that is not a whole number >= 1
    TooLarge,   // the result would be too large to build
};

struct ConvertResult {
    std::u16string text;     // the result; empty when refused
    ConvertError error = ConvertError::None;
    std::u16string message;  // what to tell the user when refused

    bool ok() const { return error == ConvertError::None; }

    static ConvertResult success(std::u16string t) { return {std::move(t), ConvertError::None, {}}; }
    static ConvertResult refused(ConvertError e, std::u16string m) { return {{}, e, std::move(m)}; }
};

}  // namespace moravel
