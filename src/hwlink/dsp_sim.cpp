// The simulated signal processor: a register file that answers every command at once with
// built-in values, pseudo-random levels and a reflectometer trace.
#include "hwlink/dsp_link.h"

#include <cstring>

#include "frontpanel/front_panel.h"
#include "hwlink/dsp_calibration_memory.h"
#include "hwlink/line_modem.h"

std::uint8_t dsp_noise_time_index = 0;

namespace {

std::int32_t command[dsp_command_words];
std::int32_t result[dsp_result_words];
std::int32_t last_command = 0;
std::uint32_t random_state = 1;
std::uint32_t commands_taken = 0;
bool level_fixed = false;
std::int32_t fixed_level = 0;

constexpr int res_word = 0;
constexpr int rxlevel_word = 1;  // rxlevel[i] is word 1 + i
constexpr int addr_word = 11;
constexpr int time_word = 10;

// Fifteen bits from the high half of a linear congruential generator (the low bits of such a
// generator repeat with short periods).
std::int32_t random15() {
    random_state = random_state * 1103515245u + 12345u;
    return static_cast<std::int32_t>((random_state >> 16) & 0x7FFF);
}

std::int32_t& rxlevel(int i) { return result[rxlevel_word + i]; }

// The processor's 32-bit arithmetic wraps, whatever was written to the result words.
std::int32_t plus(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Each rxlevel from the one before it, 100 lower.
void ramp() {
    for (int i = 1; i < 10; ++i) rxlevel(i) = plus(rxlevel(i - 1), -100);
}

bool line_command(std::int32_t code) { return code == dsp_cmd_line_listen || code == dsp_cmd_line_prepare; }

bool is_noise(std::int32_t code) { return code == dsp_cmd_noise || code == dsp_cmd_impulse_noise; }

std::int32_t noise_time() {
    // The single tests keep the index in 0..3; an index past the table reads its first time.
    return noise_times[dsp_noise_time_index < noise_time_count ? dsp_noise_time_index : 0];
}

// Runs the command word on every write; it is 0 except during the write that stored it.
void act() {
    if (command[0] != 0) {
        DspCommandBlock block;
        static_assert(sizeof block == sizeof command);
        std::memcpy(&block, command, sizeof block);
        line_modem_command(command[0], block);
    }
    switch (command[0]) {
    case 0x0B04: case 0x0B0E: case 0x0B0F: case 0x0B10: case 0x0B11: case 0x0B31:
        result[res_word] = 1;
        rxlevel(0) = -10000 - random15() / 1000;
        ramp();
        break;
    case 0x0B05: case 0x0B07:
        result[res_word] = 1;
        rxlevel(0) = -(random15() & 0xFFF);
        ramp();
        break;
    case 0x0B06: case 0x0B08: case 0x0B09: case 0x0B2D: case 0x0B2F:
        result[res_word] = 1;
        rxlevel(0) = 66;
        ramp();
        break;
    case dsp_cmd_calibration_open:
        dsp_calibration_open();
        [[fallthrough]];
    case dsp_cmd_reflectometer: case 0x1205:
        result[res_word] = 1;
        result[addr_word] = static_cast<std::int32_t>(dsp_data_memory);
        ramp();
        break;
    case dsp_cmd_calibration_store:
        dsp_calibration_store();
        ramp();
        break;
    case dsp_cmd_noise: case dsp_cmd_impulse_noise:
        result[res_word] = 1;
        rxlevel(0) = -1000;
        rxlevel(1) = -1000;
        rxlevel(2) = noise_time();
        break;
    default: ramp(); break;
    }
    rxlevel(0) = 0;
    if (level_fixed && result[res_word] != 0 && !is_noise(command[0])) {
        rxlevel(0) = fixed_level;
        ramp();
    }
    command[0] = 0;
}

}  // namespace

void dsp_sim_seed(std::uint32_t seed) { random_state = seed; }

void dsp_sim_cold_start() {
    for (std::int32_t& w : command) w = 0;
    for (std::int32_t& w : result) w = 0;
    last_command = 0;
    random_state = 1;
    level_fixed = false;
    commands_taken = 0;
}

void dsp_sim_fix_level(std::int32_t level) {
    level_fixed = true;
    fixed_level = level;
}

void dsp_sim_release_level() { level_fixed = false; }

std::uint32_t dsp_sim_command_count() { return commands_taken; }

void dsp_write(std::uint32_t reg, std::int32_t value) {
    // Long measurement loops keep the window alive.
    key_ready();
    if (reg >= dsp_reg_command && reg < dsp_reg_command + dsp_command_words) command[reg - dsp_reg_command] = value;
    else if (reg >= dsp_reg_result && reg < dsp_reg_result + dsp_result_words) result[reg - dsp_reg_result] = value;
    if (reg == dsp_reg_command) {
        last_command = value;
        ++commands_taken;
    }
    // Data memory takes writes while the calibration table is open and while the line modem
    // prepares an answer.
    if (reg >= dsp_data_memory && last_command == dsp_cmd_calibration_open)
        dsp_calibration_write(reg - dsp_data_memory, value);
    if (reg >= dsp_data_memory && line_command(last_command)) line_modem_write(reg - dsp_data_memory, value);
    act();
}

std::int32_t dsp_read(std::uint32_t reg) {
    if (reg >= dsp_data_memory) {
        const std::uint32_t word = reg - dsp_data_memory;
        if (last_command == dsp_cmd_calibration_open) return dsp_calibration_read(word);
        std::int32_t line_word = 0;
        if (line_command(last_command) && line_modem_read(word, line_word)) return line_word;
        if (last_command != dsp_cmd_reflectometer || word >= reflectometer_trace_words) return 0;
        return reflectometer_trace[word];
    }
    // A look at the ready word while the modem listens takes a block off the pair.
    if (reg == dsp_reg_result && last_command == dsp_cmd_line_listen) line_modem_poll(result);
    std::int32_t value = 0;
    if (reg >= dsp_reg_command && reg < dsp_reg_command + dsp_command_words) value = command[reg - dsp_reg_command];
    else if (reg >= dsp_reg_result && reg < dsp_reg_result + dsp_result_words) value = result[reg - dsp_reg_result];
    // The noise commands report an interim result on every poll, counting the elapsed
    // seconds in rxlevel[2] at each look at the ready word until the measuring time is up.
    if (is_noise(last_command)) {
        result[res_word] = 1;
        rxlevel(0) = random15() % 1000 - 8000;
        rxlevel(1) = random15() % 1000 - 8000;
        if (reg == dsp_reg_result) rxlevel(2) = plus(rxlevel(2), 1);
        if (rxlevel(2) > command[time_word]) {
            rxlevel(2) = plus(rxlevel(2), -1);
            result[res_word] = 0;
        }
    }
    return value;
}
