// The packet's text fields: blank- or NUL-padded CP437 bytes.
#pragma once

#include <optional>
#include <string_view>

namespace qwk {

// field without the blanks and NULs around it.
std::string_view Trimmed(std::string_view field);
// The value of a field that holds only digits once trimmed; none for anything else
// (an empty field included) or a value past int's range.
std::optional<int> FieldNumber(std::string_view field);

}  // namespace qwk
