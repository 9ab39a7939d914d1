// The multimeter page of the automatic test results: the pair's capacitance, insulation and
// loop resistance drawn the way the multimeter screens draw them. Those screens live above
// this layer; the shell registers their page here.
#pragma once

#include <cstdint>

struct DmmPageValues {
    float capacitance;       // farad; -20000 when not measured
    float insulation[3];     // ohm: a-b, a-earth, b-earth; -20000 when not measured
    float loopResistance;    // ohm; -20000 when not measured
    bool insulationMark[3];  // "*": below the insulation limit
    bool loopMark;           // "*": at or above the loop resistance limit
};

// Draws the page on a cleared screen (the caller owns the soft keys and the keys).
using DmmPageHook = void (*)(const DmmPageValues& values);

void setDmmPageHook(DmmPageHook hook);
DmmPageHook dmmPageHook();  // nullptr until the shell registers it
