// The velocity screen of the reflectometer: the PVF in the chosen form with its limits,
// changed by steps or typed, stored into or taken from the cable library, or calculated from
// a known distance. ENTER keeps the new value, ESC the old one.
#pragma once

#include <cstdint>

void tdrVelocityScreen();

// The PVF a known distance gives for the measured interval at the PVF in use; 0 when the
// interval is empty or the distance lies outside what PVFs of 0.3..0.999 allow.
double tdrPvfFromKnownDistance(double known, double measured, double pvf);
// What PVFs of 0.3 and 0.999 would make of the measured interval; false for an empty one.
bool tdrAcceptableDistances(double measured, double pvf, double& shortest, double& longest);
// The typed velocity of the display mode as a PVF (V / 300, V/2 / 150).
double tdrPvfOfTyped(double typed, std::uint8_t mode);
