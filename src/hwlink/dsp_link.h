// The signal processor's register link: the command block the measurement screens fill,
// the result block they collect, and the operations that start, stop and collect a
// measurement. The processor of this build is simulated and answers every command at once.
#pragma once

#include <array>
#include <cstdint>

// Register numbers.
inline constexpr std::uint32_t dsp_reg_command = 256;  // 256..273: the command block
inline constexpr std::uint32_t dsp_reg_result = 384;   // 384..399: the result block
inline constexpr std::uint32_t dsp_data_memory = 4096;  // curves, one word per address
inline constexpr int dsp_command_words = 18;
inline constexpr int dsp_result_words = 16;

// Command codes this layer itself sends, and those the simulated processor answers.
enum : std::int32_t {
    dsp_cmd_setup = 0x0B01,  // parameters only: no result
    dsp_cmd_stop = 0x0BFF,
    dsp_cmd_noise = 0x0B0C,
    dsp_cmd_reflectometer = 0x1201,
    dsp_cmd_impulse_noise = 0x120B,
};

// Word k goes to register 256 + k.
struct DspCommandBlock {
    std::int32_t cmd;
    std::int32_t txfreq;
    std::int32_t txlevel;
    std::int32_t rxfreq;
    std::int32_t circuit;
    std::int32_t impedance;
    std::int32_t filter;
    std::int32_t gain;
    std::int32_t pulse;
    std::int32_t resolution;
    std::int32_t time;
    std::int32_t length;
    std::int32_t threshold;
    std::int32_t average;
    std::int32_t word14;
    std::int32_t word15;
    std::int32_t termination;
    std::int32_t word17;  // the slave mode's line-loop switch
};
static_assert(sizeof(DspCommandBlock) == dsp_command_words * 4);

// Word k comes from register 384 + k.
struct DspResultBlock {
    std::int32_t res;  // not 0 when a result is ready
    std::int32_t rxlevel[10];
    std::int32_t addr;  // data-memory address where a curve starts
    std::int32_t gain;
    std::int32_t peak;
    std::int32_t addr2;
    std::int32_t length;  // curve words
};
static_assert(sizeof(DspResultBlock) == dsp_result_words * 4);

extern DspCommandBlock dsp_cmd;  // the copy the screens fill and dsp_send sends whole
extern DspResultBlock dsp_res;   // the copy dsp_result fills

// Register access.
void dsp_write(std::uint32_t reg, std::int32_t value);
std::int32_t dsp_read(std::uint32_t reg);

// Sends the command block; with the lamp flag set the MEAS lamp lights.
void dsp_send(bool lamp);
// Sets the block's command word and sends the block.
void dsp_send_command(std::int32_t command, bool lamp = false);
// Stops whatever runs and clears the result; always safe.
void dsp_stop();
// False when no result is ready; else fills dsp_res and puts out the MEAS lamp.
bool dsp_result();

// The simulated processor's measuring times of the noise commands, by the single tests'
// noise-time index, in seconds. The single tests set the index before they start noise.
inline constexpr int noise_time_count = 11;
inline constexpr std::int32_t noise_times[noise_time_count] = {1, 5, 10, 15, 30, 60, 120, 300, 600, 900, 1800};
extern std::uint8_t dsp_noise_time_index;

// The simulated processor's 15-bit pseudo-random numbers.
void dsp_sim_seed(std::uint32_t seed);
// The simulated processor's registers and generator as at the start of a program run.
void dsp_sim_cold_start();
// A test's fixture processor: while set, every measurement that answers a level answers this
// one in rxlevel[0] (the others 100 apart below it, as always); dsp_sim_release_level or a
// cold start gives the built-in answers back.
void dsp_sim_fix_level(std::int32_t level);
void dsp_sim_release_level();
// How many commands the simulated processor took since its cold start (the tests' check that
// a screen sent nothing).
std::uint32_t dsp_sim_command_count();
inline constexpr int reflectometer_trace_words = 1002;
// What the simulated reflectometer sees on its pair: data memory from 4096 on after 0x1201.
extern const std::array<std::int16_t, reflectometer_trace_words> reflectometer_trace;
