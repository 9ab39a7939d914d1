// The simulated signal processor's calibration table: 3325 words of its data memory that it
// keeps while the instrument is off. 0x0B1E opens the table at the result's addr (read and
// write), 0x0B1F stores what was written since. The table outlives power cycles and is lost
// when the program ends.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int dsp_calibration_words = 3325;
inline constexpr std::int32_t dsp_cmd_calibration_open = 0x0B1E;
inline constexpr std::int32_t dsp_cmd_calibration_store = 0x0B1F;

using DspCalibrationWords = std::array<std::int32_t, dsp_calibration_words>;
// The stored table, as the processor keeps it; tests set it directly.
extern DspCalibrationWords dsp_calibration_table;

// The table the demonstration instrument left the factory with: no corrections, valid for
// this build's standard board up to 2200 kHz, Factory level, counter 1, dated 21.09.2010.
// The processor holds it from the start of the program; this puts it back.
void dsp_calibration_factory_table();

// The processor's side, called by the simulation: 0x0B1E opens the table, 0x0B1F stores it.
void dsp_calibration_open();
void dsp_calibration_store();
// A word of the open table (word 0 at the opened addr); out of range reads 0, writes vanish.
std::int32_t dsp_calibration_read(std::uint32_t word);
void dsp_calibration_write(std::uint32_t word, std::int32_t value);
