/*
 * Two tables hold the same ten range values: one gives each range its step and command codes, the
 * other feeds the selection list, and the lookup leads from a chosen value back to its row.
 */
#include "singletest/ten_frequency.h"

#include "data/text_ids.h"

const TenFrequencyRange tenFrequencyRanges[ten_frequency_range_count] = {
    {7, txt_st_ten_range_7, 5, 0x2210, 0x0B08},     {0, txt_st_ten_range_0, 10, 0x2210, 0x0B08},
    {1, txt_st_ten_range_1, 50, 0x220F, 0x0B06},    {2, txt_st_ten_range_2, 100, 0x220F, 0x0B06},
    {3, txt_st_ten_range_3, 200, 0x220F, 0x0B06},   {4, txt_st_ten_range_4, 500, 0x220E, 0x0B04},
    {5, txt_st_ten_range_5, 1000, 0x220E, 0x0B04},  {6, txt_st_ten_range_6, 2000, 0x220E, 0x0B04},
    {8, txt_st_ten_range_8, -1, 0x2210, 0x0B08},    {10, txt_st_ten_range_10, -2, 0x2210, 0x0B08},
};

// Repeats the values and labels of the table above, so change both together.
const ListEntry tenFrequencyList[ten_frequency_range_count + 1] = {
    {7, txt_st_ten_range_7, 0}, {0, txt_st_ten_range_0, 0}, {1, txt_st_ten_range_1, 0},
    {2, txt_st_ten_range_2, 0}, {3, txt_st_ten_range_3, 0}, {4, txt_st_ten_range_4, 0},
    {5, txt_st_ten_range_5, 0}, {6, txt_st_ten_range_6, 0}, {8, txt_st_ten_range_8, 0},
    {10, txt_st_ten_range_10, 0}, {0, 0, 0},
};

const TenFrequencyRange& tenFrequencyRange(int value) {
    for (const TenFrequencyRange& r : tenFrequencyRanges)
        if (r.value == value) return r;
    return tenFrequencyRanges[0];
}

// Range 0 counts as low although its tenth frequency is 10 * 10 * 100 Hz, exactly 10 kHz.
bool tenFrequencyRangeIsLow(int value) { return value == 0 || value == 7 || value == 8 || value == 10; }
