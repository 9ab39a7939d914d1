// The measurement runner: one loop for every measurement that waits on hardware. It lights
// the MEAS lamp, lets the hardware work, looks at the keys between two looks at the hardware
// and stops on START, ESC, the power key or a further key of the measurement's own, with the
// busy indicator turning where the screen asks. Waiting goes through the pump's blocking
// delay, so the headless clock jumps and the PC sleeps.
#pragma once

#include <cstdint>

// How one kind of hardware measurement is waited for.
struct MeasurementKind {
    std::uint8_t lampBits;   // lamp-port bits lit while it runs (lamp_meas among them)
    std::uint32_t settleMs;  // waited after the lamps go on, and again after they go off
    std::uint32_t roundMs;   // between two looks at the keys and the hardware
    bool keyEndsWait;        // a key that does not abort still ends the wait (the hardware answers at once)
    std::uint8_t abortKey;   // a further key that aborts; 0: none
    bool (*ready)();         // one look at the hardware: true once its result is there
};

// Results of runMeasurement.
enum : std::uint8_t {
    measurement_done = 0,
    measurement_aborted = 1,  // last_key holds the key that aborted it
};

// Where the busy indicator turns while a measurement runs; (0, 0) shows none.
struct BusyPlace {
    int x;
    std::uint8_t y;
};

// Runs a measurement the caller has started on the hardware; last_key is 0 at the start and
// holds the last key taken. The lamps are off again when it returns.
std::uint8_t runMeasurement(const MeasurementKind& kind, BusyPlace busy = {0, 0});

// The option cards' measurements on the runner.
// Front-end test 0..29: 1 with the test's values in frontEndResults, 3 when START stopped
// it, 6 when ESC or the power key did (last_key says which).
int front_end_measure(std::uint8_t test);
// Multimeter (kind, channel): 1 values delivered, 2 over range, 3 START, 6 ESC or the power
// key, 7 F1.
int dmmMeasure(int kind, int channel);
// Front-end test of a sequence whose values may be skipped: as above, and 8 when ENTER ends it.
int front_end_measure_skippable(std::uint8_t test);
// One step (1..10) of the multimeter's insulation sequence of a pair (1 A-B, 2 A-E, 3 B-E):
// as dmmMeasure, and 8 when ENTER ends it.
int dmmInsulationStep(int pair, int step);
