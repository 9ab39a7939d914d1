// The limit mask of a result graph: the side of a limit line that values must not reach,
// hatched on every second column.
#pragma once

#include <cstdint>

// The frequency (in the unit of the limit rows) of a pixel column, and the pixel row of a value.
using ColumnFrequency = double (*)(int column);
using ValueRow = int (*)(int value);

struct HatchArea {
    int x_first, x_last;  // columns of the plot
    int top, bottom;      // rows top .. bottom - 1
};

// Hatches the forbidden side of one limit row of the current program (a maximum above its line,
// a minimum below it, as the value rows run) in the base layer. Columns without a limit, and
// limits of -20000 or -21000, draw nothing.
void hatchLimitMask(const HatchArea& area, int limit_kind, ColumnFrequency frequency_of, ValueRow row_of);
