// The bridge measurements built on the one measurement screen, by their menu items, and the
// screen of each stored type for the recall.
#pragma once

#include <cstdint>

#include "dmmbridge/meter_screen.h"

std::uint8_t voltageAction();
std::uint8_t breakWithoutLeakageAction();
std::uint8_t breakWithLeakageAction();
std::uint8_t insulationAction();
std::uint8_t loopResistanceAction();
std::uint8_t twoWireGroundAction();
std::uint8_t mutualCapacitanceAction();
std::uint8_t resistanceDifferenceAction();
std::uint8_t capacitiveUnbalanceAction();
std::uint8_t cableTemperatureAction();
std::uint8_t searchShortAction();

// The screen of a stored type, or null.
const MeterScreen* meterScreenOfType(std::uint8_t type);

// The demonstration's readings of the capacitive unbalance, which stand in for the front
// end's whatever it delivers.
struct UnbalanceReadings {
    float ratio;
    float ca0;  // farad
    float cb0;
};
extern const UnbalanceReadings demonstrationUnbalance;
