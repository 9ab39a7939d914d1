// The single-test modes: one byte names the screen that runs, is stored with its results and
// decides every branch of the shared code through one table.
#pragma once

#include <cstdint>

enum SingleTestMode : std::uint8_t {
    mode_transmit = 19,
    mode_transmit_ten = 20,
    mode_receive = 21,
    mode_receive_ten = 22,
    mode_insertion_loss = 23,
    mode_loss_sweep = 24,
    mode_balance = 25,
    mode_balance_sweep = 26,
    mode_return_loss = 27,
    mode_return_loss_sweep = 28,
    mode_impedance = 29,
    mode_impedance_sweep = 30,
    mode_noise = 31,
    mode_impulse_noise = 32,
    mode_noise_spectrum = 33,
    mode_spectrum = 34,
    mode_next = 38,
    mode_next_sweep = 39,
    mode_load_coil = 101,
    mode_micro_interruptions = 102,
    mode_group_delay = 104,
};

// How a mode measures.
enum class ModeKind : std::uint8_t {
    generator,      // sends a tone only
    receiver,       // measures a level only
    generatorType,  // sends and measures (loss, crosstalk, balance, return loss, impedance)
    noise,          // receiver side with a weighting filter
};

// Frequency bands of the range and start commands.
enum FrequencyBand : std::uint8_t { band_above_100k, band_above_10k, band_up_to_10k, band_hz, band_count };

struct SingleModeInfo {
    std::uint8_t mode;
    std::uint8_t resultType;  // 0: not stored
    std::uint8_t circuitL1;   // L2 is one more
    ModeKind kind;
    const std::int32_t* startCommands;  // band_count commands by band; 0: the screen's own
    std::int32_t helpPage;
};

extern std::uint8_t singleTestMode;

// The row of a mode; null for a code without one.
const SingleModeInfo* singleModeInfo(std::uint8_t mode);
// The mode whose results carry this type code; 0 for none.
std::uint8_t singleModeOfType(std::uint8_t type);
// The help page of a mode: its own page for a high-impedance input where it has one (a row
// of its table in single_modes.cpp), else the mode's page.
std::int32_t singleModeHelpPage(std::uint8_t mode, bool highImpedance);
// HELP on a single-test screen: that page, or nothing for a mode without one.
void showSingleModeHelp(std::uint8_t mode, bool highImpedance);
