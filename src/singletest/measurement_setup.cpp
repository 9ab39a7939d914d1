/*
 * Turns the settings and the current mode into the signal processor's command block and sends it.
 * prepareMeasurement fills dsp_cmd in steps, later ones overriding earlier ones, then sends the
 * setup and, where needed, a range command; startMeasurement adds the start command from the
 * mode's table. All of it reads the globals singleTestMode and singleTestSettings, so callers set
 * these first.
 */
#include "singletest/measurement_setup.h"

#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "singletest/levels.h"
#include "singletest/single_test_settings.h"
#include "singletest/ten_frequency.h"
#include "core/hardware_config.h"

LineSetupHook lineSetupHook = nullptr;

void lineSetup(int setup) {
    if (lineSetupHook != nullptr) lineSetupHook(setup);
}

namespace {

// A mode without a table entry gets a receiver with no start commands, so callers need no null
// check and startCommand returns 0 for it.
const SingleModeInfo& current() {
    static constexpr SingleModeInfo fallback{0, 0, 0, ModeKind::receiver, nullptr, 0};
    const SingleModeInfo* m = singleModeInfo(singleTestMode);
    return m != nullptr ? *m : fallback;
}

// These modes take their frequency from the settings; for the others prepareMeasurement does not
// copy it.
bool single_frequency(std::uint8_t mode) {
    switch (mode) {
    case mode_transmit: case mode_receive: case mode_insertion_loss: case mode_balance: case mode_return_loss:
    case mode_impedance: case mode_noise: case mode_impulse_noise: case mode_next: return true;
    default: return false;
    }
}

}  // namespace

// Frequencies count in 0.1 kHz, and Hz resolution overrides the value. The limits themselves
// belong to the middle band: 1000 (100 kHz) and 100 (10 kHz) both give band_above_10k, while 1001
// and 99 fall outside it.
FrequencyBand frequencyBand(std::int32_t frequency, std::int32_t hzResolution) {
    if (hzResolution != 0) return band_hz;
    if (frequency > 1000) return band_above_100k;
    if (frequency < 100) return band_up_to_10k;
    return band_above_10k;
}

std::int32_t rangeCommand(FrequencyBand band) {
    // Indexed by FrequencyBand, so the order must follow that enumeration.
    constexpr std::int32_t commands[band_count] = {range_above_100k, range_above_10k, range_up_to_10k, range_hz};
    return commands[band];
}

// In dB the editor's top (MaxTransmitLevel) is a voltage, 0.775 V for 0 dB: at 100 ohm that
// voltage is +7.78 dBm, so the level sent may pass MaxTransmitLevel in dBm by the correction.
std::int32_t generatorLevel(std::int32_t level) {
    const SingleTestSettings& s = singleTestSettings;
    return s.levelUnit == 1 ? level + levelCorrection(s.impedanceIndex) : level;
}

std::int32_t tenFrequencyLevel() {
    const SingleTestSettings& s = singleTestSettings;
    // Starts from -12 dBm. Indexes below impedance_600 get -6 dBm; from there up, a unit whose top
    // level is 500 uses -6 dBm at 600 ohm and -8 dBm above. In dB mode a correction of 778 turns
    // -600 into 178, and the cap applies after that.
    std::int32_t level = -1200;
    if (s.impedanceIndex < impedance_600) level = -600;
    else if (hardwareConfig.MaxTransmitLevel == 500) level = s.impedanceIndex == impedance_600 ? -600 : -800;
    const std::int32_t sent = generatorLevel(level);
    return sent > hardwareConfig.MaxTransmitLevel ? hardwareConfig.MaxTransmitLevel : sent;
}

void prepareMeasurement() {
    const SingleTestSettings& s = singleTestSettings;
    const SingleModeInfo& m = current();
    dsp_cmd.gain = 0;
    dsp_cmd.resolution = 0;
    dsp_cmd.time = 0;
    dsp_cmd.termination = s.termination;
    dsp_cmd.impedance = s.impedanceIndex;
    // The circuit for the second line is numbered directly after the one for the first.
    dsp_cmd.circuit = m.circuitL1 + (s.line != 0 ? 1 : 0);
    const bool tracking = m.kind == ModeKind::generatorType;
    // Generator modes are terminated whatever the setting says, so this must come after the
    // setting was copied.
    if (m.kind == ModeKind::generator || tracking) dsp_cmd.termination = 1;
    if (singleTestMode == mode_impedance || singleTestMode == mode_impedance_sweep || singleTestMode == mode_load_coil)
        dsp_cmd.impedance = impedance_600;
    if (m.kind == ModeKind::receiver) dsp_cmd.filter = 0;
    if (m.kind == ModeKind::noise) dsp_cmd.filter = s.noiseFilter;
    // The ten-frequency generator is tested first so that its fixed level wins over the user's
    // txLevel.
    if (singleTestMode == mode_transmit_ten) dsp_cmd.txlevel = tenFrequencyLevel();
    else if (m.kind == ModeKind::generator) dsp_cmd.txlevel = generatorLevel(s.txLevel);
    else if (singleTestMode == mode_return_loss || singleTestMode == mode_return_loss_sweep ||
             singleTestMode == mode_impedance || singleTestMode == mode_impedance_sweep ||
             singleTestMode == mode_load_coil)
        dsp_cmd.txlevel = -600;
    else dsp_cmd.txlevel = 0;
    if (single_frequency(singleTestMode)) {
        dsp_cmd.txfreq = s.frequency;
        dsp_cmd.rxfreq = s.frequency;
    }
    dsp_send_command(dsp_cmd_setup, false);
    lineSetup(m.kind == ModeKind::generator || m.kind == ModeKind::receiver ? 13 : 1);
    if (single_frequency(singleTestMode) && (m.kind == ModeKind::generator || tracking))
        dsp_send_command(rangeCommand(frequencyBand(s.frequency, s.hzResolution)), false);
    const TenFrequencyRange& ten = tenFrequencyRange(s.tenFrequencyRange);
    if (singleTestMode == mode_transmit_ten) {
        dsp_cmd.txfreq = ten.step;
        dsp_cmd.resolution = ten.step;
        dsp_send_command(ten.rangeCommand, false);
    }
    if (singleTestMode == mode_receive_ten) {
        dsp_cmd.rxfreq = ten.step;
        dsp_cmd.resolution = ten.step;
    }
    // Zeroed after the commands, so that no earlier result is left in the register when a
    // measurement starts.
    dsp_write(dsp_reg_result, 0);
}

// The mode's table is indexed by band and so needs an entry for each band.
std::int32_t startCommand() {
    const SingleModeInfo& m = current();
    if (m.startCommands == nullptr) return 0;
    return m.startCommands[frequencyBand(singleTestSettings.frequency, singleTestSettings.hzResolution)];
}

void startMeasurement() {
    prepareMeasurement();
    dsp_send_command(startCommand(), true);
}

void stopMeasurement() { dsp_stop(); }

void measuringPowerOn() {
    const ModeKind kind = current().kind;
    power_set(kind == ModeKind::receiver || kind == ModeKind::noise ? 2 : 3);
}

void measuringPowerOff() {
    power_set(0);
    lineSetup(0);
}
