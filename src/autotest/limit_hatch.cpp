/*
 * Dots every second row of every second column on the side of a limit where values fail, taking
 * the limit from limitAt and the scales from the caller's two functions.
 */
#include "autotest/limit_hatch.h"

#include <algorithm>

#include "autotest/qualification.h"
#include "platform/display.h"

void hatchLimitMask(const HatchArea& a, int limit_kind, ColumnFrequency frequency_of, ValueRow row_of) {
    const CableParameters& cable = currentProgram.cable_block.cable;
    const bool maximum = isMaximumLimit(limit_kind);
    const std::uint32_t layer = draw_layer;
    draw_layer = layer_base;
    for (int x = a.x_first; x <= a.x_last; x += 2) {
        const int limit = limitAt(cable, limit_kind, frequency_of(x));
        if (limit == value_unset || limit == value_unmeasurable) continue;
        const int y = std::clamp(row_of(limit), a.top, a.bottom - 1);
        // Which way larger values go on this graph decides where the forbidden side lies.
        const bool larger_up = row_of(limit + 100) <= row_of(limit) && row_of(limit + 100) != row_of(limit - 100);
        const bool above = maximum == larger_up;
        const int from = above ? a.top : y + 1;
        const int to = above ? y - 1 : a.bottom - 1;
        // Rows start on an even number, so the dots line up from column to column: from 31 the
        // first dot is on 32. The limit's own row stays free.
        for (int r = from + ((from & 1) != 0); r <= to; r += 2) pixel_on(x, static_cast<std::uint8_t>(r));
    }
    draw_layer = layer;
}
