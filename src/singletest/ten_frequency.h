// The ten-frequency ranges of the generator and the level meter, in the order the selection
// list offers them.
#pragma once

#include <cstdint>

#include "platform/widgets.h"

struct TenFrequencyRange {
    std::int16_t value;     // tenFrequencyRange
    std::uint32_t label;    // the generator's label
    std::int16_t step;      // 0.1 kHz; -1 and -2 select the two voice-band lists
    std::int32_t rangeCommand;
    std::int32_t receiverStart;
};

inline constexpr int ten_frequency_range_count = 10;
extern const TenFrequencyRange tenFrequencyRanges[ten_frequency_range_count];
// The selection list of the ranges (value, label), ended by a zero text.
extern const ListEntry tenFrequencyList[ten_frequency_range_count + 1];

// The row of a range value; the 1 kHz to 5 kHz row for a value without one.
const TenFrequencyRange& tenFrequencyRange(int value);
// The 600-ohm side: the ranges below 10 kHz.
bool tenFrequencyRangeIsLow(int value);
