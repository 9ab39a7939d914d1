// Line capacity: the bit rate a DSL system could carry over the measured pair, from the
// Shannon gap formula bits/Hz = log2(1 + SNR / GAP), GAP = 9.8 + margin - coding gain [dB].
// The calculations read their inputs from a CapacityInput and write a LineCapacityResult;
// the named entry points work on the current test program and the shared result.
#pragma once

#include <cstdint>

#include "autotest/measured_data.h"
#include "autotest/system_params.h"

enum CapacityDirection : int { direction_down = 0, direction_up = 1 };

struct LineCapacityResult {
    std::int16_t snr[2][tone_values];   // by direction, 0.01 dB, without noise floor
    std::int16_t bits[2][tone_values];  // by direction
    float tx_psd[tone_values];          // 0.01 dBm per tone, the direction computed last
    std::int16_t bit_sum[2];
    std::int16_t rate[2];  // kbit/s
    // Single-carrier, by pair and end; float_unset where nothing could be computed.
    float noise_level[2][2];   // dBm
    float signal_level[2][2];  // dBm
    float sc_rate[2][2];       // kbit/s; voice-frequency systems 0.01 kbit/s
};

struct CapacityInput {
    const SystemParameters* system;
    std::uint8_t line_code;  // LineCodeByte of the cable parameters
    std::uint8_t group;      // SystemGroup
    const MeasuredData* measured;
    float background_noise;  // dB; 0 = the system's own noise floor
    bool measuring;          // single-carrier: only the noise level while measuring
};

// The single-carrier levels and rates of lineCapacity while none has been computed for the
// result on show (the short form sets them so when it opens).
inline constexpr float sc_not_computed = -200.0f;
// A single-carrier level or rate the calculation gave.
inline bool scComputed(float v) { return v != float_unset && v != sc_not_computed; }

// The user's background noise level in dB (0 = none).
extern float BackgroundNoiseLevel;
// Set while a run measures: the single-carrier calculation then computes the noise only.
extern bool capacityMeasurementRunning;
extern LineCapacityResult lineCapacity;

void downstreamLoading(const CapacityInput& in, LineCapacityResult& out);
void upstreamLoading(const CapacityInput& in, LineCapacityResult& out);
void singleCarrierRate(const CapacityInput& in, int pair, int end, LineCapacityResult& out);

// The rate of DMT symbols: the bit sum of one symbol at 4000 symbols per second, rounded to
// the nearest multiple of 32 kbit/s (halves up), held in 16 bits.
std::int16_t multiToneRate(int bit_sum);

// The rates of SystemCode 147 (operator profiles) from the bit sum, by line code.
long long operatorDownstreamRate(std::uint8_t line_code, int bit_sum);
long long operatorUpstreamRate(std::uint8_t line_code, int bit_sum, int down_rate);

// The bins of a single-carrier band (edges and step in Hz) within the 55 points of the
// measured arrays; count 0 when none lies within them.
struct SingleCarrierBins {
    int first, count;
};
SingleCarrierBins singleCarrierBins(long f_min, long f_max, long step);

// Over the current test program, into lineCapacity.
CapacityInput currentCapacityInput();
void computeDownstreamLoading(int pair);
void computeUpstreamLoading(int pair);
void computeSingleCarrierRate(int pair, int end);

// The rate verdict of one pair: true when it passes.
struct RateVerdict {
    bool down_pass;  // multi-tone
    bool up_pass;    // multi-tone
    bool rate_pass;  // single-carrier and voice-frequency
};
RateVerdict rateVerdict(const CapacityInput& in, int pair, LineCapacityResult& out);
