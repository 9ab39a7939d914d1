/*
 * Draws six socket rows from a bit mask, then the straps and the line's name under them. All
 * vertical positions come from row_y, so sockets, leads and straps stay aligned when row_steps
 * changes. The wire argument picks the socket and wire tables and may mark one lead.
 */
#include "dmmbridge/connection_diagram.h"

#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/text.h"

namespace {

constexpr std::uint8_t row_steps[5] = {12, 15, 21, 15, 12};
constexpr char l1_sockets[] = "EDCBAE";
constexpr char l2_sockets[] = "EABBAE";
constexpr char l1_wires[] = " dcba ";
constexpr char l2_wires[] = "c  ba ";
constexpr std::uint8_t glyph_dash = 20;
constexpr std::uint8_t glyph_tee = 22;
constexpr std::uint8_t glyph_open = 30;
constexpr std::uint8_t glyph_used = 31;
constexpr int lead_dashes = 6;
constexpr int lead_width = 6 * lead_dashes;

// Sums the uneven steps above the row: rows 0 to 5 lie 0, 12, 27, 48, 63 and 75 below y.
std::uint8_t row_y(std::uint8_t y, int row) {
    int at = y;
    for (int i = 0; i < row; ++i) at += row_steps[i];
    return static_cast<std::uint8_t>(at);
}

// Row 0 is bit 5 and row 5 is bit 0, so mask 7 marks rows 3, 4 and 5.
bool used(std::uint16_t mask, int row) { return (mask >> (5 - row) & 1u) != 0; }

// A strap: a vertical line at the leads' left end from one row to another.
void strap(int x, std::uint8_t y, int from, int to) {
    const std::uint8_t top = static_cast<std::uint8_t>(row_y(y, from) + 3);
    // The + 1 takes in both end rows: from row 3 to row 5 the line is 75 - 48 + 1 = 28 high.
    fill_box(x, top, 1, static_cast<std::uint8_t>(row_y(y, to) - row_y(y, from) + 1), 1);
}

}  // namespace

void drawConnectionDiagram(int x, std::uint8_t y, std::uint16_t mask, char wire) {
    draw_layer = layer_base;
    const bool l2 = wire == '2';
    const char* sockets = l2 ? l2_sockets : l1_sockets;
    const char* wires = l2 ? l2_wires : l1_wires;
    const int lead_x = x - lead_width - 6;
    for (int row = 0; row < 6; ++row) {
        const std::uint8_t at = row_y(y, row);
        text_at(x, at);
        put_char(used(mask, row) ? glyph_used : glyph_open);
        text_at(x + 20, at);
        put_char(static_cast<std::uint8_t>(sockets[row]));
        if (!used(mask, row)) continue;
        text_at(lead_x, at);
        if (wires[row] != ' ') {
            put_char(static_cast<std::uint8_t>(wires[row]));
            for (int i = 0; i < lead_dashes - 1; ++i) put_char(glyph_dash);
        } else {
            // A row without a wire letter gets three glyphs, set against the right end of the
            // lead's width.
            text_at(lead_x + lead_width - 18, at);
            put_char(glyph_tee);
            put_char(glyph_dash);
            put_char(glyph_dash);
        }
        if (wire == wires[row] && wire != ' ') fill_box(lead_x + 8, static_cast<std::uint8_t>(at + 1), 2, 6, 1);
    }
    if (mask & 0x040) strap(lead_x - 2, y, 1, 2);
    if (mask & 0x080) strap(lead_x - 2, y, 3, 4);
    if (mask & 0x100) strap(lead_x - 2, y, 3, 5);
    print_text_at(lead_x + 2, static_cast<std::uint8_t>(row_y(y, 5) + 14), l2 ? txt_l2 : txt_l1);
}
