// The detail pages of the automatic test results: one engine for every kind of result, its
// graph with the limit mask, the cursor and readout, and the list of values.
#pragma once

#include <cstdint>

// The ResultKind of the multimeter page.
inline constexpr int kind_dmm_page = 30;

// The help page of a kind (0 for none).
std::int32_t resultKindHelp(int kind);

// Opens the page of a kind for a pair of the current program, with the curves it shows.
void showResultRow(int kind, int pair);
