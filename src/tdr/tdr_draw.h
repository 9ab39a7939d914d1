// The reflectometer's picture: the graph frame, the traces in the inverse layer, the cursor
// and marker in the overlay, the window's ends, the read-outs and the settings row.
#pragma once

#include <cstdint>

inline constexpr int tdr_graph_left = 35;   // column of the window's first point
inline constexpr int tdr_graph_columns = 251;
inline constexpr std::uint8_t tdr_mark_top = 24;
inline constexpr std::uint8_t tdr_mark_rows = 127;  // rows 24..150
inline constexpr std::uint8_t tdr_settings_row = 212;

// The row a point's value is drawn at: 87 - value / 32, within 24..150.
std::uint8_t tdrTraceRow(std::int32_t value);
// The column of a point, or -1 when the window does not show it.
int tdrColumnOf(int point);
// The points the window spans: 250 x zoom.
int tdrWindowSpan();
// Moves the window so that the cursor lies inside it, within the trace.
void tdrKeepCursorVisible();
// The cursor moved by delta points, within the trace, and the window with it.
void tdrMoveCursor(int delta);
// The points an arrow key moves the cursor at the zoom (LEFT/RIGHT a column, the X keys ten);
// 0 for any other key.
int tdrCursorStep(std::uint8_t key);

// The velocity form the screens show (PVF, V or V/2) and a form's soft-key label.
std::uint8_t tdrVelocityForm();
std::uint32_t tdrVelocityKey(std::uint8_t form);

void tdrDrawFrame();
void tdrDrawTitle();
void tdrDrawTraces();
// The cursor, and the marker unless without_marker.
void tdrDrawMarks(bool without_marker = false);
void tdrDrawReadouts();
void tdrDrawSettingsRow();
void tdrDrawSoftKeys();
// The column and width of a setting's value on the settings row, for its highlight.
struct TdrSettingPlace {
    int x;
    int width;
};
TdrSettingPlace tdrSettingPlace(int selection);
// The whole screen drawn again.
void tdrDrawScreen();
