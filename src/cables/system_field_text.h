// Reading the text typed into a field of the system and cable parameter editors.
#pragma once

#include <cstdint>

inline constexpr std::int16_t field_empty = -20000;

enum class FieldTextError : std::uint8_t { None, Signum, Point, IntegerOnly, OutOfRange };

// A field's kind and range, in the stored unit (one-decimal fields in hundredths).
struct FieldRange {
    bool one_decimal;
    std::int16_t min;
    std::int16_t max;
};

// The value of the text, or why it is refused (value untouched then). A text without digits
// gives field_empty. The decimal text is read exactly: "2.3" in a one-decimal field is 230.
FieldTextError readFieldText(const char* text, const FieldRange& range, std::int16_t& value);
