// The text entry of an editor field: digits inserted at the cursor, LEFT/RIGHT move, F6
// deletes the character at the cursor, MINUS gives a minus sign and, pressed again on the
// same place within 20 ticks, a decimal point (and back). ENTER reads the text; a refused
// text shows its message at (91, 210) until the next key, which it takes.
#pragma once

#include <cstdint>

#include "cables/system_field_text.h"

inline constexpr int field_text_size = 8;

// The field's text as the editor shows it: blank when empty, one decimal for one-decimal
// fields.
void fieldValueText(char* out, int size, std::int16_t value, bool one_decimal);

// Edits the field of width characters at (x, y); value changes only when the text is
// accepted. Returns the outcome; last_key is ESC (or the power key) when abandoned.
FieldTextError editFieldText(int x, std::uint8_t y, int width, const FieldRange& range, std::int16_t& value);
