// The parameter editors of the measuring screens. The frequency and level editors are
// non-blocking: the screen keeps measuring and hands them one key at a time until ENTER or
// ESC; the impedance selector runs until ENTER or ESC.
#pragma once

#include <cstdint>

// A field being edited: where its value is printed.
struct EditorField {
    int x;
    std::uint8_t y;
    bool editing;
};

// A single-test frequency: 0.1 kHz, or hertz while hzResolution is set.
struct TestFrequency {
    std::int16_t frequency;
    std::int16_t hzResolution;
};

// The editors' arithmetic, in hertz and 0.01 dB.
std::int32_t frequencyStepHz(std::int32_t hz, bool up);
// Clamped to 200 Hz .. the upper limit, 1 kHz steps above 10 kHz, 10 kHz above 100 kHz.
std::int32_t clampFrequencyHz(std::int32_t hz);
// kHz as typed into hertz.
std::int32_t typedKilohertz(const char* text);
TestFrequency frequencyFromHz(std::int32_t hz);
std::int32_t frequencyToHz(TestFrequency f);
// dB as typed into 0.01 dB, and the generator's range.
std::int32_t typedDecibels(const char* text);
std::int32_t clampTransmitLevel(std::int32_t level);

// Prints a frequency at the field: in kHz with two decimals in hertz resolution, else in
// the shortest form.
void printFrequency(int x, std::uint8_t y, TestFrequency f);
void printLevelDb(int x, std::uint8_t y, std::int32_t level);

// Hands one key to the editor: arrows step, a digit opens the typed field; ENTER or ESC end
// the editing (ESC keeps what the arrows reached). The value is reprinted after every key.
void frequencyEditor(EditorField& field, std::uint8_t key, TestFrequency& value);
void levelEditor(EditorField& field, std::uint8_t key, std::int16_t& level);

// Steps the impedance index from first to last (wrapping; 150 ohm skipped on the older
// board) at the impedance field (x, y) until ENTER (kept) or ESC (old one back). With first
// and last both 600 ohm nothing can be chosen: the low-frequency message stands 4 s.
// True when the index changed.
bool impedanceSelector(int first, int last, std::int16_t& index, int x, std::uint8_t y);
