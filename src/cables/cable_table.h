// The pieces of the cable library screen: its state, the table and the entry lines.
#pragma once

#include <cstdint>

#include "core/screen.h"

struct LibraryView {
    std::uint8_t group;
    std::uint8_t index;  // the cursor's row
    std::uint8_t purpose;
    bool single_cable_only;
    bool store;
    float velocity_to_store;
    float resistance_to_store;  // at the cable temperature
    std::uint8_t last_standard;
    Screen screen;
};

inline constexpr int table_columns_max = 5;
inline constexpr std::uint8_t table_top = 60;
inline constexpr std::uint8_t table_height = 144;
inline constexpr std::uint8_t table_rule_step = 13;
inline constexpr std::uint8_t table_header_row = 63;
inline constexpr std::uint8_t table_first_row = 76;

struct TableShape {
    int columns;
    int width[table_columns_max];
    std::uint32_t header[table_columns_max];
    int left;   // the frame's left column
    int total;  // the sum of the widths + 1
};

TableShape recordTableShape();   // TYPE, diameter, r, 1/r and the velocity of the display mode
TableShape sectionTableShape();  // SECTION, LENGTH, diameter, r, 1/r
int columnLeft(const TableShape& shape, int column);
std::uint8_t tableRow(int row);  // the text row of table row 0..9
void drawTableFrame(const TableShape& shape);
void drawRecordRows(const TableShape& shape, std::uint8_t group);
// One record's cells, blank where its flags say the quantity is missing.
void drawRecordRow(const TableShape& shape, std::uint8_t group, int row);
struct CableRecord;
void drawCableCells(const TableShape& shape, const CableRecord& record, bool complete, int row);
// The message row (212) cleared, then the text centred on it.
void showMessage(std::uint32_t text);
void drawSectionRows(const TableShape& shape);
void clearTableRow(const TableShape& shape, int row);
void printCentredIn(const TableShape& shape, int column, std::uint8_t y, const char* text);
void tableCursor(const TableShape& shape, int row);

// The temperature line under the title, and its entry at its place (-20.0 .. 60.0).
inline constexpr int temperature_x = 190;
inline constexpr std::uint8_t temperature_row = 25;
void drawCableTemperature();
void editCableTemperature();

// The user's cables.
void editUserCable(LibraryView& view);
bool deleteUserCable(int index);  // false when the record has no data
std::uint8_t storeCursor(std::uint8_t purpose);
bool storeIntoUserCable(LibraryView& view);  // true when the value was stored

// The multi-section cable.
int sectionCursorLast();  // the row after the last section while fewer than ten
bool sectionDeletable(void* view);
bool deleteSection(int index);
void editSection(LibraryView& view);
