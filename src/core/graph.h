// The graph piece of the measuring screens: a frame with a horizontal grid, y-axis and x-axis
// numbers and the readouts beside it in the base layer, and the samples and the cursor in the
// overlay layer, so that a trace or a cursor is erased and redrawn without touching the grid.
// The sweeps, the level bars, the spectrum, the reflectometer and the result pages draw on it.
#pragma once

#include <cstdint>

struct GraphFrame {
    int x;
    std::uint8_t y;
    int width;
    std::uint8_t height;
    std::uint8_t gridStep;  // a dotted horizontal line every gridStep rows below the top
    std::int8_t gridGap;    // the dots' spacing
};

// The frame and its grid in the base layer.
void graphDrawFrame(const GraphFrame& frame);
// A column of y-axis numbers (font 0), one per grid line from the top.
void graphYLabels(const GraphFrame& frame, int x, int first, int step, int width);
// Erases the samples' layer inside the frame.
void graphClearSamples(const GraphFrame& frame);
// Erases columns x .. x + width - 1 of the samples inside the frame.
void graphClearColumns(const GraphFrame& frame, int x, int width);
// A vertical line of the samples' layer from row y, length rows (value 1 draws, 0 erases).
void graphSampleLine(int x, std::uint8_t y, std::uint8_t length, int value);
void graphSampleRow(int x, std::uint8_t y, int width, int value);
// Moves the cursor line (rows y .. y + length - 1) from old_x to new_x; old_x < 0: none.
void graphCursor(int old_x, int new_x, std::uint8_t y, std::uint8_t length);

// Where an axis text stands against its column: starting on it, centred on it, ending on it.
enum class GraphAlign : std::uint8_t { left, centre, right };

struct GraphAxisLabel {
    int x;
    GraphAlign align;
    const char* text;
};

// The x-axis under a frame: a tick of three rows at each tick column from tickY, the labels
// in font 0 on labelY and the unit text in font 1 at unitX of the same row. Columns 0 ..
// clearRight - 1 of the tick and label rows are erased first, so a new range replaces the
// old labels in place.
struct GraphXAxis {
    std::uint8_t tickY;
    std::uint8_t labelY;
    int clearRight;
    const int* ticks;
    int tickCount;
    const GraphAxisLabel* labels;
    int labelCount;
    std::uint32_t unit;
    int unitX;
};
void graphXAxis(const GraphXAxis& axis);

// A readout beside the graph (the cursor's frequency or value): the field of width columns
// at (x, y) erased, then the text in the current font; an empty text leaves the field blank.
void graphReadout(int x, std::uint8_t y, int width, const char* text);
