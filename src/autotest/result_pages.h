// The detail pages of the automatic test results: one engine for every kind of result, driven
// by a table of the kinds: texts, plot area, value rule, limit rows and soft keys; the curve
// with the limit mask, the cursor and its readout, and the list of values.
#pragma once

#include <cstdint>

// The ResultKind of the multimeter page.
inline constexpr int kind_dmm_page = 30;
// The ResultKind of the downstream transmit PSD page.
inline constexpr int kind_tx_psd = 32;

// The help page of a kind (0 for none).
std::int32_t resultKindHelp(int kind);

// Opens the page of a kind for a pair of the current program, with the curves it shows.
void showResultRow(int kind, int pair);
// The page of a kind with its curves (second may be null); the arrays hold the kind's values
// by index (tone - 1, point). Returns when ESC, START or the power key leaves it.
void showResultPage(int kind, int pair, const std::int16_t* first, const std::int16_t* second);
// The page of a per-tone kind over tones first_tone..last_tone whatever the program's own
// tones (the ESEL noise and the power back-off template); the curve holds a value a tone by
// tone - 1, 511 of them.
void showTonePage(int kind, const std::int16_t* curve, int first_tone, int last_tone);

// Where a kind's page draws for the current program, for tests and the list.
struct ResultPlot {
    int x0;
    int top, bottom;          // rows top .. bottom - 1 of the (first) plot
    int first, last;          // cursor points
    bool halved;              // every second tone: point p shows index 2p
    int point_width;          // 1, 2 or 3 pixels
};
ResultPlot resultPlot(int kind);
// The pixel row of a value on a kind's plot (before the plot's clamping, for the bit bars).
int resultValueRow(int kind, int value, int top);
// The pixel column where a point starts.
int resultPointX(int kind, int point);
