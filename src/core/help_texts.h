// The help page texts: three sets by text number (2001..2100, 2101..2200, 2201 and above),
// each text in English and Russian, in the instrument's character set with the help mark-up.
#pragma once

#include <cstdint>

struct HelpText {
    std::uint32_t number;  // 0 ends a set
    const char* en;
    const char* ru;
};

extern const HelpText helpTextSet1[];
extern const HelpText helpTextSet2[];
extern const HelpText helpTextSet3[];
