// The measuring cycle of the single-frequency screens: draw, measure continuously while
// running, hand keys to the editors, restart after every change. One table row per screen.
#pragma once

#include <cstdint>

#include "singletest/reading_display.h"

// A single-frequency screen is a row: its mode's entry in single_modes.cpp gives the circuit,
// the start commands by band, the result type and the help page; this row gives the layout.
// A new screen defines its row in its file, adds it to the table behind
// singleFrequencyScreenOf (so that its stored results open it) and its menu item calls
// runMeasurementCycle with it.
struct SingleFrequencyScreen {
    std::uint8_t mode;
    std::uint32_t title;      // printed at (titleX, titleY)
    int titleX;
    std::uint8_t titleY;
    bool lossReading;         // shown as a positive loss; else as a level with its unit
    std::int32_t lowerLimit;  // 0.01 dB: below it the reading shows its limit
    BarMeter bar;             // the scale variant, its left end, 0 dB and lower limit
    bool inputLine;           // "INPUT L1:" with the termination; else "LINE:" with the pair
    int lineX;                // where the line (or the termination) is printed
};

// Runs the screen of a row until ESC (returns 0) or the power key; in recall mode it shows
// the readings of the settings and the readings as loaded, and sends nothing.
std::uint8_t runMeasurementCycle(const SingleFrequencyScreen& screen, bool recall = false);

// The rows of the SINGLE TESTS menu's single-frequency items.
extern const SingleFrequencyScreen receivingScreen;
extern const SingleFrequencyScreen insertionLossScreen;
extern const SingleFrequencyScreen nextScreen;
extern const SingleFrequencyScreen balanceScreen;
extern const SingleFrequencyScreen returnLossScreen;
extern const SingleFrequencyScreen impedanceScreen;

// The row of a single-frequency mode, or null.
const SingleFrequencyScreen* singleFrequencyScreenOf(std::uint8_t mode);

// The menu's actions.
std::uint8_t receivingAction();
std::uint8_t insertionLossAction();
std::uint8_t nextAction();
std::uint8_t balanceAction();
std::uint8_t returnLossAction();
std::uint8_t impedanceAction();
