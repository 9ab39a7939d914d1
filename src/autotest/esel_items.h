// The ADSL2+ over ISDN (B) items with downstream power back-off: their settings, loading
// (the permitted loss at 1 MHz by ESEL and rate, the LOSS maxima it gives) and the menu's
// display, the DPBO toggle and the ESEL value entry.
#pragma once

#include <cstdint>

#include "autotest/system_params.h"

inline constexpr int esel_max = 120;  // dB

// Settings of the back-off and of the ESEL measurement; they stay until power-off.
struct EselSettings {
    bool dpbo_on;
    std::uint8_t esel;           // dB, 0..120
    bool receive_at_slave;       // the measurement's receiving end
    std::int16_t impedance;      // ohm, the measurement's termination
};
extern EselSettings eselSettings;
void eselSettingsColdStart();

// Loss of a cable at a tone relative to its loss at 1 MHz, for the LOSS maxima.
double eselLimitModel(int tone);
// The permitted loss at 1 MHz, 0.01 dB, for an ESEL (dB; clamped to 0..120) and a down rate of
// the table; 0 for a rate not in it. Rows in between are interpolated with the integer step
// truncated first, as the table's makers did.
int rselFor(int esel, int down_rate);
// The LOSS, IMPEDANCE and LCL columns of an item from RSEL; the 511 tone set when the down max
// tone is 256 or more.
void eselLossLimits(CableParameters& cable, int rsel, int down_max_tone);
// Tone of a used column; five columns.
inline constexpr int esel_limit_columns = 5;

// Loads an item into the current program: the ESEL system with the item's rates and the
// ESEL value, the limits from RSEL.
void loadEselItem(std::uint32_t item_text, int down_rate, int up_rate);
// The RSEL of the item last loaded.
extern int loadedRsel;

// The select hook of an item: loads it and shows the back-off state.
template <std::uint32_t Text, int Down, int Up>
void selectEselItem() {
    loadEselItem(Text, Down, Up);
}

// The value an arrow key makes of the ESEL entry's value (UP, DOWN, XUP, XDOWN); other keys
// leave it.
int eselEntryStep(int value, std::uint8_t key);

// Menu actions: F4 toggles DPBO; F5 (DPBO on) edits the ESEL value and shows the template.
std::uint8_t toggleDpboAction();
std::uint8_t eselEntryAction();

// The template levels of a system, tone by tone from its down min tone to 511, in 0.01 dBm
// per hertz; returns the count.
int dpboTemplatePsd(const SystemParameters& system, std::int16_t* out);
// The downstream TX PSD page of the template of the current program's system.
void showDpboTemplatePage();
