// Static screens as tables of text ids with a position per language.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct LayoutPosition {
    std::uint32_t x_mode;  // >= 10000: font 0; then alignment * 1000 + column
    std::uint8_t row;      // 254: not shown in this language
};

struct Layout {
    LayoutPosition position[3];  // by language 0, 1, 2
    std::uint32_t text_id;       // 0 ends the table
};
#pragma pack(pop)
static_assert(sizeof(Layout) == 19, "a layout record is 19 bytes");

inline constexpr std::uint8_t layout_row_hidden = 254;

void draw_layout(const Layout* table);
