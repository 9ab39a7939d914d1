// The multimeter and bridge front end: run a test by number and read up to nine values, and
// the multimeter card's own measurements. In this build both are simulated: the card answers
// after a number of looks, then gives built-in values.
#pragma once

#include <cstdint>

// The readings of the last test, shared by every bridge and multimeter screen. A test writes
// only the values it delivers; the others keep what an earlier test left.
struct FrontEndResults {
    std::uint8_t count;
    float values[9];
};
extern FrontEndResults frontEndResults;

// Result codes.
enum : int {
    front_end_measured = 1,
    front_end_failed = 2,  // multimeter: over range
    front_end_stopped = 3,  // START
    front_end_escaped = 6,  // ESC or the power key
    front_end_save_now = 7,  // F1 (multimeter)
    front_end_skipped = 8,   // ENTER: on to the next value of a sequence
};

// The lamp-port bits the front end lights while it measures: bit 0 and the MEAS lamp.
inline constexpr std::uint8_t front_end_lamp_bits = 0x05;

// The running test and its state (0 running, 1 done, 2 failed).
extern std::uint8_t front_end_test;
extern std::uint8_t front_end_state;

// The measuring indication of the multimeter screens: on while a test runs. The screens may
// hang a routine on it that shows and clears their indication.
extern bool front_end_measuring;
extern void (*front_end_indication)(bool on);

// The result block, the test, the indication and the card as at the start of a program run.
void front_end_cold_start();

// The card's side of a front-end test, for the measurement runner (core/measurement.h),
// which waits and watches the keys: start the test, look whether its values are there,
// then take them, or stop the test when the user aborted it. Nothing here waits.
void front_end_start(std::uint8_t test);  // the indication on; the test running (state 0)
bool front_end_ready();                   // one look: true once the values are there (state 1)
// The values into frontEndResults, state 0, indication off; 1 values delivered, 2 the front
// end reported an overload.
int front_end_finish();
void front_end_abort();                   // state 0, indication off; the block keeps what it held
// True when the front end joins and opens the far ends of the pair itself.
bool farEndSwitched();

// The short detector of the bridge card: low while A and B are joined by less than about
// 10 kilo-ohm. The simulation finds no short.
int front_end_short_detector();

// The front end's reading of the disturbing voltage on the line after a test, in its own units
// (the screens warn above 1200 after insulation, above 1300 after a resistance difference).
// The simulated line carries none: 0.
int front_end_disturbing_voltage();

// A planted answer of the front end, for tests of the screens: while armed, a test of the
// mask (bit n for test n) gives the result and writes the values of the value mask in place
// of its built-in values. Disarmed at the cold start.
struct FrontEndPlant {
    bool armed;
    std::uint32_t tests;      // bit n: test n
    int result;               // front_end_measured or front_end_failed
    std::uint16_t slots;      // bit i: values[i] written
    float values[9];
    int disturbingVoltage = 0;  // the disturbing-voltage reading while armed, whatever the test
};
extern FrontEndPlant frontEndPlant;

// Multimeter kinds and channels.
enum : int {
    dmm_dc_voltage = 1,
    dmm_insulation = 2,
    dmm_loop_resistance = 3,
    dmm_dc_current = 4,
    dmm_self_calibration = 5,
};
inline constexpr int dmm_channel_ab = 'R';  // also the row of the pair's line
inline constexpr int dmm_channel_ae = 'd';
inline constexpr int dmm_channel_be = 'v';

// The demonstration card's mutual capacitance of a pair: it makes no measurement of its own.
inline constexpr float dmm_demo_capacitance = 100e-9f;  // farad
// That capacitance as the card reads it, through its 100 nF range's constant.
float dmm_capacitance_reading();

// The card's capacitance factor, set by its self calibration.
extern float dmm_capacitance_factor;

// The multimeter card's side of a measurement, as above.
void dmm_start(int kind, int channel);
bool dmm_ready();
// The card's values into frontEndResults, slot by slot; 1 values delivered, 2 over range,
// 3 for a kind the card does not know.
int dmm_finish();

// One step (1..10) of the card's stepwise insulation measurement of a pair (1 A-B, 2 A-E,
// 3 B-E): the reading rises as final x (1 - e^(-1.25 n)) and step 10 gives the final value,
// in the pair's slot (0, 2, 1). The card is looked at like any other measurement.
void dmm_insulation_step_start(int pair, int step);
int dmm_insulation_step_finish();
