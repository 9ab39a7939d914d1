/*
 * Draws the library's two tables, the record table and the section table, and shows and edits the
 * cable temperature. A TableShape fixes the columns and the left edge; the frame, cells, row
 * clearing and cursor all take their positions from it and must be given the same one. Text and
 * lines go to the base layer and the cursor bar to the inverse layer, so the bar moves without the
 * rows being drawn again. Stored resistances are for 20 degrees and are converted as they are
 * drawn.
 */
#include <cmath>
#include <cstdio>

#include "cables/cable_data.h"
#include "cables/cable_table.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/draw_state.h"
#include "platform/text.h"
#include "platform/widgets.h"

namespace {

TableShape shape_of(const int (&widths)[table_columns_max], const std::uint32_t (&headers)[table_columns_max]) {
    TableShape s{};
    s.columns = table_columns_max;
    int sum = 0;
    for (int i = 0; i < table_columns_max; ++i) {
        s.width[i] = widths[i];
        s.header[i] = headers[i];
        sum += widths[i];
    }
    // One more than the columns for the closing line on the right. The PVF record table has 296 +
    // 1 = 297 dots and starts at (320 - 297) / 2 = 11.
    s.total = sum + 1;
    s.left = (320 - s.total) / 2;
    return s;
}

// Both arrays are indexed by the velocity mode, so their order must follow velocity_pvf,
// velocity_v, velocity_v2.
constexpr int velocity_width[] = {60, 68, 81};
constexpr std::uint32_t velocity_header[] = {txt_cl_col_pvf, txt_cl_col_v, txt_cl_col_v2};

}  // namespace

TableShape recordTableShape() {
    // A mode above 2 falls back to PVF, which keeps the index inside the arrays.
    const int mode = bridgeData.velocityMode <= velocity_v2 ? bridgeData.velocityMode : 0;
    return shape_of({74, 44, 52, 66, velocity_width[mode]},
                    {txt_cl_col_type, txt_cl_col_diameter, txt_cl_col_r, txt_cl_col_inverse_r, velocity_header[mode]});
}

TableShape sectionTableShape() {
    return shape_of({58, 74, 44, 52, 66},
                    {txt_cl_col_section, txt_cl_col_length, txt_cl_col_diameter, txt_cl_col_r, txt_cl_col_inverse_r});
}

// Adds up the columns to the left: in the PVF record table column 2 starts at 11 + 74 + 44 = 129.
int columnLeft(const TableShape& shape, int column) {
    int x = shape.left;
    for (int i = 0; i < column; ++i) x += shape.width[i];
    return x;
}

std::uint8_t tableRow(int row) { return static_cast<std::uint8_t>(table_first_row + table_rule_step * row); }

void drawTableFrame(const TableShape& shape) {
    draw_layer = layer_base;
    fill_box(0, table_top, 320, table_height + 1, 0);
    frame_box(shape.left, table_top, shape.total, table_height, 1);
    // Ten lines make eleven bands, the header and ten rows.
    for (int r = 1; r <= 10; ++r)
        hline(shape.left, static_cast<std::uint8_t>(table_top + table_rule_step * r), shape.total, 1);
    // Starts at 1 because the frame already draws the outer edges.
    for (int c = 1; c < shape.columns; ++c) vline(columnLeft(shape, c), table_top, table_height, 1);
    for (int c = 0; c < shape.columns; ++c)
        print_text_centred_at(columnLeft(shape, c) + shape.width[c] / 2, table_header_row, shape.header[c]);
}

void printCentredIn(const TableShape& shape, int column, std::uint8_t y, const char* text) {
    text_x = static_cast<std::uint32_t>(columnLeft(shape, column) + shape.width[column] / 2);
    text_y = y;
    while (*text == ' ') ++text;  // the formats' leading blanks would push the number aside
    print_str_centred(text);
}

void clearTableRow(const TableShape& shape, int row) {
    draw_layer = layer_base;
    // The row number is raised by one to pass the header band, and the last 1 passes the rule.
    // Together with the reduced width and height, this blanks the cells and leaves the grid lines
    // standing.
    const std::uint8_t y = static_cast<std::uint8_t>(table_top + table_rule_step * (row + 1) + 1);
    for (int c = 0; c < shape.columns; ++c)
        fill_box(columnLeft(shape, c) + 1, y, shape.width[c] - 1, table_rule_step - 1, 0);
}

void showMessage(std::uint32_t text) {
    // The drawing state is saved and put back, so a message can be shown in the middle of other
    // output without moving its position or layer. A text of 0 just blanks the line.
    const DrawState found = draw_state_save();
    draw_layer = layer_base;
    fill_box(0, 210, 320, 12, 0);
    if (text != 0) print_text_centred_at(160, 212, text);
    draw_state_restore(found);
}

void drawRecordRow(const TableShape& shape, std::uint8_t group, int row) {
    // Standard records are drawn as complete whatever their flags say.
    drawCableCells(shape, cableLibrary[group][row], group < standard_groups, row);
}

void drawCableCells(const TableShape& shape, const CableRecord& r, bool complete, int row) {
    const bool resistance = complete || r.hasResistance != 0;
    const bool velocity = complete || r.hasVelocity != 0;
    const std::uint8_t y = tableRow(row);
    char text[24];
    // Cleared before the empty test, so the row of a deleted cable goes blank.
    clearTableRow(shape, row);
    if (!resistance && !velocity) return;
    // The precision stops after eight characters, so the name needs no terminator.
    std::snprintf(text, sizeof text, "%.8s", r.name);
    printCentredIn(shape, 0, y, text);
    if (resistance) {
        std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(r.diameter));
        printCentredIn(shape, 1, y, text);
        // The r and 1/r columns follow the cable temperature and have to be redrawn when it
        // changes.
        const double at = r_at(r.r20, bridgeData.CableTemperature);
        format_per_metre(text, sizeof text, at, PerMetre::Resistance);
        printCentredIn(shape, 2, y, text);
        format_per_metre(text, sizeof text, 1 / at, PerMetre::Inverse);
        printCentredIn(shape, 3, y, text);
    }
    if (velocity) {
        format_velocity(text, sizeof text, r.pvf, bridgeData.velocityMode);
        printCentredIn(shape, 4, y, text);
    }
}

void drawRecordRows(const TableShape& shape, std::uint8_t group) {
    for (int i = 0; i < cables_per_group; ++i) drawRecordRow(shape, group, i);
}

void drawSectionRows(const TableShape& shape) {
    const CurrentCable& c = bridgeData.currentCable;
    char text[24];
    // The second limit keeps the rows inside the table's ten if the stored count is too high. Rows
    // after the last section are not touched here; drawTableFrame has already blanked them.
    for (int i = 0; i < c.sectionCount && i < max_sections; ++i) {
        const std::uint8_t y = tableRow(i);
        clearTableRow(shape, i);
        std::snprintf(text, sizeof text, "%d", i + 1);
        printCentredIn(shape, 0, y, text);
        std::snprintf(text, sizeof text, "%5.0f", static_cast<double>(c.sectionLength[i]));
        printCentredIn(shape, 1, y, text);
        std::snprintf(text, sizeof text, "%4.2f", static_cast<double>(c.sectionDiameter[i]));
        printCentredIn(shape, 2, y, text);
        const double at = r_at(c.sectionR20[i], bridgeData.CableTemperature);
        format_per_metre(text, sizeof text, at, PerMetre::Resistance);
        printCentredIn(shape, 3, y, text);
        // A section without a resistance shows 0 for 1/r, which avoids dividing by zero.
        format_per_metre(text, sizeof text, at > 0 ? 1 / at : 0, PerMetre::Inverse);
        printCentredIn(shape, 4, y, text);
    }
}

void tableCursor(const TableShape& shape, int row) {
    const DrawState found = draw_state_save();
    draw_layer = layer_inverse;
    // Wiping the whole table area removes the old bar wherever it was, so the caller need not know
    // the former row.
    fill_box(0, table_top, 320, table_height, 0);
    fill_box(shape.left + 1, static_cast<std::uint8_t>(table_top + table_rule_step * (row + 1) + 1), shape.total - 2,
             table_rule_step - 1, 1);
    draw_state_restore(found);
}

void drawCableTemperature() {
    const DrawState found = draw_state_save();
    draw_layer = layer_base;
    fill_box(0, temperature_row - 1, 300, 12, 0);
    print_text_at(77, temperature_row, txt_cl_temperature);
    text_x += 7;
    print_text(txt_cl_t_equals);
    text_at(temperature_x, temperature_row);
    const double t = bridgeData.CableTemperature;
    const char sign = sign_char(t);
    // The sign is put out apart from the number, which is printed without one: -5 becomes "-" and
    // "5.0", and a value next to 0 gets no sign.
    if (sign != ' ') put_char(static_cast<std::uint8_t>(sign));
    lcd_printf("%3.1f", std::fabs(t));
    print_text(txt_cl_deg_c);
    draw_state_restore(found);
}

void editCableTemperature() {
    // Between the limits of -20 and 60 degrees the factor in r_at runs from 0.8428 to 1.1572, so
    // it stays well above 0 and r20_of can divide by it.
    bridgeData.CableTemperature =
        valueEntry(bridgeData.CableTemperature, 2, 1, temperature_x, temperature_row, -20.0, 60.0);
    // Shows the value as it is now stored. The table rows are left to the caller, whose redraw
    // brings their resistances to the new temperature.
    drawCableTemperature();
}
