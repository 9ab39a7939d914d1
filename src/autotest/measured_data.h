// The measured data of an automatic test, stored with its program. The array area has one
// layout for the multi-tone systems and one for the others.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int tone_values = 512;
// Tone 32 lies at 138 kHz.
inline constexpr double tone_spacing_khz = 4.3125;  // between two multi-tone tones
// Room for 88 values per end, of which the limit checks read the first 44 (dmt_points).
inline constexpr int dmt_point_values = 88;
inline constexpr int dmt_points = 44;
// Points are a fiftieth of the range apart and begin at one step, so index 49 is the range itself
// and index 54 lies ten percent beyond it.
inline constexpr int sc_points = 55;

#pragma pack(push, 1)

// Shares its bytes with SingleCarrierArrays, so both must stay 4176 long; a new field has to take
// its room from the reserved bytes.
struct MultiToneArrays {
    std::int16_t toneLoss[tone_values];  // value n-1 belongs to tone n
    std::int16_t noiseDown[tone_values];
    std::int16_t noiseUp[tone_values];
    std::int16_t dmtReturnLoss[2][dmt_point_values];  // by end: 0 the remote end, 1 the central end
    // 1350 is 135 ohm; the limits are in whole ohms, so the checks divide by ten first.
    std::int16_t dmtImpedance[2][dmt_point_values];   // 0.1 ohm
    std::int16_t dmtBalance[2][dmt_point_values];
    // Within MeasuredData this starts at 14 + 4128 = 4142, which is no multiple of four: copy the
    // floats out with memcpy, as pairDcValues does.
    float capacitance[2];
    float loopResistance[2];
    float insulation[2][3];  // a-b, a-earth, b-earth
    std::uint8_t rangeCodes[3];
    std::uint8_t measuringMode;
    std::uint8_t reserved[4];
};

struct SingleCarrierArrays {
    std::int16_t loss[2][sc_points];  // by pair
    std::int16_t noise[2][2][sc_points];  // by pair, end
    std::int16_t returnLoss[2][2][sc_points];
    std::int16_t impedance[2][2][sc_points];  // 0.1 ohm
    std::int16_t balance[2][2][sc_points];
    std::int16_t fext[2][sc_points];  // by end
    std::int16_t next[2][sc_points];
    float capacitance[2];
    float loopResistance[2];
    float insulation[2][3];
    std::uint8_t rangeCodes[3];
    // Fills the struct up to the size of the multi-tone one: 2460 + 3 + 1713 = 4176.
    std::uint8_t unused[1713];
};

// Nothing in the record says which union member is valid; readers go by the group in the program's
// header.
struct MeasuredData {
    std::uint8_t reserved[4];
    char masterVersion[8];
    // Sets the point spacing: 1600 gives 32 kHz between points.
    std::int16_t frequencyRange;  // kHz, single-carrier measurements
    union {
        MultiToneArrays multi;
        SingleCarrierArrays single;
    };
    std::uint16_t masterId;
    char masterSerial[16];
    std::uint16_t slaveId;
    char slaveSerial[16];
    std::uint8_t reserved2[8];
};

#pragma pack(pop)

// These checks pin the stored layout: a moved or resized field stops the build instead of shifting
// the data that follows it.
static_assert(sizeof(MultiToneArrays) == 4176 && sizeof(SingleCarrierArrays) == 4176);
static_assert(offsetof(MultiToneArrays, noiseDown) == 1024);
static_assert(offsetof(MultiToneArrays, noiseUp) == 2048);
static_assert(offsetof(MultiToneArrays, dmtReturnLoss) == 3072);
static_assert(offsetof(MultiToneArrays, dmtImpedance) == 3424);
static_assert(offsetof(MultiToneArrays, dmtBalance) == 3776);
static_assert(offsetof(MultiToneArrays, capacitance) == 4128);
static_assert(offsetof(MultiToneArrays, loopResistance) == 4136);
static_assert(offsetof(MultiToneArrays, insulation) == 4144);
static_assert(offsetof(MultiToneArrays, rangeCodes) == 4168);
static_assert(offsetof(MultiToneArrays, measuringMode) == 4171);
static_assert(offsetof(SingleCarrierArrays, noise) == 220);
static_assert(offsetof(SingleCarrierArrays, returnLoss) == 660);
static_assert(offsetof(SingleCarrierArrays, impedance) == 1100);
static_assert(offsetof(SingleCarrierArrays, balance) == 1540);
static_assert(offsetof(SingleCarrierArrays, fext) == 1980);
static_assert(offsetof(SingleCarrierArrays, next) == 2200);
static_assert(offsetof(SingleCarrierArrays, capacitance) == 2420);
static_assert(offsetof(SingleCarrierArrays, loopResistance) == 2428);
static_assert(offsetof(SingleCarrierArrays, insulation) == 2436);
static_assert(offsetof(SingleCarrierArrays, rangeCodes) == 2460);
static_assert(sizeof(MeasuredData) == 4234);
static_assert(offsetof(MeasuredData, frequencyRange) == 12);
static_assert(offsetof(MeasuredData, multi) == 14);
static_assert(offsetof(MeasuredData, masterId) == 4190);
static_assert(offsetof(MeasuredData, masterSerial) == 4192);
static_assert(offsetof(MeasuredData, slaveId) == 4208);
static_assert(offsetof(MeasuredData, slaveSerial) == 4210);
