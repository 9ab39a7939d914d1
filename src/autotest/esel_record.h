// The results of an ESEL measurement as they lie in the array area of the measured data of
// a stored program (groups 12 and 13). Packed: the offsets are those of the stored record.
#pragma once

#include <cstddef>
#include <cstdint>

#include "autotest/system_params.h"

inline constexpr int esel_grid_points = 23;  // tones 22, 32, ..., 242
inline constexpr int esel_grid_first = 22;
inline constexpr int esel_grid_step = 10;
inline constexpr int esel_tones = 255;       // noise and curves: tones 1..255
inline constexpr std::int16_t esel_format = 2;

#pragma pack(push, 1)

// Aligned as a whole, so that its curves of 16-bit values are aligned too.
struct alignas(4) EselResults {
    std::int16_t format;
    std::int16_t calculated[esel_tones];  // start-model curve; value n-1 belongs to tone n
    std::int16_t fitted[esel_tones + 2];  // three-point-fit curve
    std::int16_t measured[esel_tones];    // the grid, linear in between
    std::int16_t reserved_curve[esel_tones + 2];
    std::int16_t noise[esel_tones];       // 0.01 dBm per tone
    std::int16_t reserved_curve2[esel_tones + 2];
    std::int16_t tone_count;
    std::int16_t receiving_end;  // 1 master end
    float start_a, start_b, start_c;
    std::int16_t fixed_600;
    std::int16_t transmit_level;
    std::int16_t reserved2[2];
    std::int16_t break_tone;
    std::int16_t single_loss[3];  // at FT - 1, FT, FT + 1 (group 12)
    float esel_at_break;          // group 12
    float esel_start;             // the reported ESEL, dB
    std::int16_t reserved3;
    std::int16_t fit_tone[3];
    float fit_loss[3];  // dB
    float fit_a, fit_b, fit_c;
    float esel_fit;
};

#pragma pack(pop)

static_assert(offsetof(EselResults, calculated) == 2);
static_assert(offsetof(EselResults, fitted) == 512);
static_assert(offsetof(EselResults, measured) == 1026);
static_assert(offsetof(EselResults, reserved_curve) == 1536);
static_assert(offsetof(EselResults, noise) == 2050);
static_assert(offsetof(EselResults, reserved_curve2) == 2560);
static_assert(offsetof(EselResults, tone_count) == 3074);
static_assert(offsetof(EselResults, receiving_end) == 3076);
static_assert(offsetof(EselResults, start_a) == 3078);
static_assert(offsetof(EselResults, start_b) == 3082);
static_assert(offsetof(EselResults, start_c) == 3086);
static_assert(offsetof(EselResults, fixed_600) == 3090);
static_assert(offsetof(EselResults, transmit_level) == 3092);
static_assert(offsetof(EselResults, break_tone) == 3098);
static_assert(offsetof(EselResults, single_loss) == 3100);
static_assert(offsetof(EselResults, esel_at_break) == 3106);
static_assert(offsetof(EselResults, esel_start) == 3110);
static_assert(offsetof(EselResults, reserved3) == 3114);
static_assert(offsetof(EselResults, fit_tone) == 3116);
static_assert(offsetof(EselResults, fit_loss) == 3122);
static_assert(offsetof(EselResults, fit_a) == 3134);
static_assert(offsetof(EselResults, fit_b) == 3138);
static_assert(offsetof(EselResults, fit_c) == 3142);
static_assert(offsetof(EselResults, esel_fit) == 3146);
static_assert(sizeof(EselResults) <= sizeof(MultiToneArrays));
static_assert(alignof(EselResults) == 4);

// Copies between the record and a program's array area (byte-wise: the area is packed).
EselResults eselResultsOf(const TestProgram& program);
void putEselResults(TestProgram& program, const EselResults& results);
