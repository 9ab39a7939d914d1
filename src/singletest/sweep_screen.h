// The sweep screen of the tracking tests (insertion loss 24, near-end crosstalk 39,
// balance 26): a point per frequency of the sweep range, drawn as it is measured, with a
// cursor, a range selector and a list view. Table-driven: a test adds a row, not code: its
// mode's entry in single_modes.cpp (circuit, result type, help page), its graph's row in the
// layouts of sweep_screen.cpp (title, side-panel name, frame, 0 dB row, axis rows), and, when
// it takes other ranges than 0..7, its rule in sweepRangeOffered. The graph is drawn with
// core/graph.h (frame, grid, axis texts, samples, cursor and readouts).
#pragma once

#include <cstdint>

struct SweepRange {
    std::int16_t step;  // 0.1 kHz; hertz for the narrow-band range 9
    int first, last;    // points; last 0: UpperFrequencyLimit / 40
    std::int32_t rangeCommand;
    std::int32_t startCommand;
    const char* axisLabels[2];  // the middle and the right x-axis labels
    int decimals;               // of the cursor and list frequencies in kHz
};

// Ranges 0..7 and 9 (index 8 is no range).
inline constexpr int sweep_range_count = 10;
inline constexpr int narrow_range = 9;
extern const SweepRange sweepRanges[sweep_range_count];
// The last point of a range on this instrument.
int sweepLastPoint(int range);
// A range the sweep of a mode offers: 0..7, and 9 for insertion loss and crosstalk only.
bool sweepRangeOffered(int range, std::uint8_t mode);
// The range selector's order: 0..6, 9 (where offered), 7, then 0 again.
int nextSweepRange(int range, bool up, std::uint8_t mode);

// Whether a mode is one of the sweep screen's (a row of its layouts).
bool isSweepMode(std::uint8_t mode);
// Runs the sweep of a mode (the single-frequency mode + 1): 1 when left with F6 (back to
// the single frequency), 0 with ESC or the power key. In recall mode the loaded readings are
// shown and nothing is sent.
std::uint8_t runSweepScreen(std::uint8_t mode, bool recall = false);

// The cursors of the sweep and ten-frequency screens stay where they were left from one
// screen to the next; after a power-on they start at the first point again.
void resetSweepCursors();
