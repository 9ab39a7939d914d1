// The list view of a result curve: three columns of 17 values a page with their frequency
// labels, the failing ones marked, paged with F5 and F6; DUMP sends the curve to the serial
// output when the dump flag is on.
#pragma once

#include <cstdint>

struct ResultList {
    int kind;
    std::uint32_t title;
    const std::int16_t* values;
    int first, last;  // indices listed
    bool tone_head;   // "n" over the labels, else "kHz"
    const char* label_format;
    double (*label)(int index);
    bool (*fails)(int index, int value);  // null: no marks
};

inline constexpr int list_rows = 17;
inline constexpr int list_columns = 3;
inline constexpr int list_page_values = list_rows * list_columns;

// Runs the list until F2, F3, ESC or the power key; last_key says which.
void showResultList(const ResultList& list);
// Sends every value from index 0 to the last listed as "%d\n".
void dumpResultCurve(const ResultList& list);
