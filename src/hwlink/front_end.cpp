/*
 * Simulates two measuring devices, the front end and the multimeter card, which both leave their
 * readings in frontEndResults. Each is started, then polled through its ready function until a
 * count of looks runs out, then finished, which is when the values are produced. A front-end test
 * takes them from an armed frontEndPlant or from built-in numbers, makes them positive where the
 * sign does not matter and applies the bridge calibration. Multimeter readings are scaled by the
 * constants in the card's memory and bypass those steps. The finish functions do not check that
 * the looks have run out, so waiting is up to the caller.
 */
#include "hwlink/front_end.h"

#include <cmath>
#include <initializer_list>

#include "hwlink/bridge_card_calibration.h"
#include "hwlink/dmm_card_memory.h"


FrontEndResults frontEndResults{};
std::uint8_t front_end_test = 0;
std::uint8_t front_end_state = 0;
bool front_end_measuring = false;
void (*front_end_indication)(bool on) = nullptr;
float dmm_capacitance_factor = 0.0f;
FrontEndPlant frontEndPlant{};

namespace {

// Looks the simulated cards take before they answer: the front end a little over half a
// second, the multimeter a second, at the rounds the runner looks at them.
constexpr int front_end_looks = 11;
constexpr int dmm_looks = 10;

// Zero means ready, so a device that was never started reports ready at once.
int front_end_looks_left = 0;
int dmm_looks_left = 0;
int dmm_kind = 0;
int dmm_channel = 0;
int dmm_step = 0;
// The slots the last test wrote: only those are made positive, so the marks a screen put into
// the others (a value not measured) stay as they are.
std::uint16_t written = 0;

void indication(bool on) {
    // The flag changes before the callback runs, so the callback already sees the new state.
    front_end_measuring = on;
    if (front_end_indication) front_end_indication(on);
}

void put(int slot, float value) {
    frontEndResults.values[slot] = value;
    // Bit n stands for slot n, so slot 4 sets 0x10; front_end_finish looks at bits 0 to 8 only.
    written = static_cast<std::uint16_t>(written | 1u << slot);
}

void deliver(std::uint8_t count, std::initializer_list<float> values) {
    // The count is given separately because it may exceed the list: test 4 announces five values,
    // lists four and works out the fifth afterwards.
    frontEndResults.count = count;
    int i = 0;
    for (float v : values) put(i++, v);
}

// The built-in values of every test. Tests that name only some slots leave the others as an
// earlier test left them.
void generate(std::uint8_t test) {
    // Points at the shared slots, so the ratios below use values delivered just before: test 4
    // gets 114.56 / 628 = 0.1824 in slot 4.
    const float* v = frontEndResults.values;
    switch (test) {
    case 0: deliver(4, {0.078f, 0.11f, 0.0f, 0.094f}); break;
    case 1: deliver(1, {961.5f}); break;
    case 2: deliver(6, {3.436e7f, 3.75e7f, 9.36e6f, 5e7f, 1e8f, 1e7f}); break;
    case 3: case 26: case 27:
        frontEndResults.count = 3;
        put(2, 9.1667e8f);
        break;
    case 4:
        deliver(5, {1256.0f, 1256.0f / 2, 114.56f, 9.816e6f});
        put(4, v[2] / v[1]);
        break;
    case 5:
        deliver(6, {189.89f, 978.65f, 896.54f, 470.5f, 58944.6f});
        put(5, v[3] / v[2]);
        break;
    case 6: deliver(3, {4.482e-8f, 1.826e9f, 0.0021f}); break;
    case 7: deliver(3, {1.5f, 1.5e-7f, 5e-8f}); break;
    case 8: deliver(5, {0.5f, 45689.4f, 78549.2f, 5e-8f, 1.5e-7f}); break;
    case 9:
        deliver(5, {2010.0f, 1713.0f, 9860.0f, 1.24e7f});
        put(4, v[1] / v[0]);
        break;
    case 10: case 19:
        frontEndResults.count = 4;
        put(2, 0.04023f);
        put(3, 11.566f);
        break;
    case 11: case 18: deliver(2, {0.00010068f, -0.02315f}); break;
    // With a count of 0 nothing is marked as written, so the old slot values also escape the sign
    // change.
    case 12: case 13: case 14: case 15: case 16: case 23: frontEndResults.count = 0; break;
    case 17: deliver(2, {961.5f, -12.34f}); break;
    case 20: deliver(1, {1047.74f}); break;
    case 21:
        frontEndResults.count = 3;
        put(0, 2.92e9f);
        break;
    case 22:
        frontEndResults.count = 3;
        put(1, 3e9f);
        break;
    case 24: case 25: deliver(2, {5e9f, 6e9f}); break;
    case 28:
        deliver(9, {1.986e-8f, 2.367e7f, 0.0021f, 4.79e-8f, 4.401e8f, 0.0042f, 4.812e-8f, 3e7f, 0.0039f});
        break;
    case 29: deliver(3, {503.1f, 505.2f, 1.7f}); break;
    default: break;
    }
}

// The voltage tests keep their sign.
bool keeps_sign(std::uint8_t test) { return test == 11 || test == 17 || test == 19; }

bool is_ab_channel(int channel) {
    switch (channel) {
    case 'R': case 87: case 88: case 105: case 106: case 123: case 124: return true;
    default: return false;
    }
}

// The slot a channel's reading goes to: A-B 0, A-E 2, B-E 1; -1 for none.
int channel_slot(int channel) {
    if (is_ab_channel(channel)) return 0;
    if (channel == dmm_channel_ae) return 2;
    if (channel == dmm_channel_be) return 1;
    return -1;
}

// The card reads each range through the constant its memory holds for it; the built-in values
// are its readings with the nominal constants.
int dmm_card(int kind, int channel) {
    // Writes past put(), so the slots are not marked and the count stays; a negative voltage
    // therefore keeps its sign.
    float* v = frontEndResults.values;
    const int slot = channel_slot(channel);
    switch (kind) {
    case dmm_dc_voltage: {
        constexpr float volts[3] = {-10.327f, 120.42f, 110.093f};
        if (slot < 0) return front_end_measured;
        // The range follows from the built-in voltage before scaling: 120.42 lies above 100 and
        // uses the 180 V constant. A constant of 2.1 there gives 252.9, which the limit below
        // reports as failed, with the value still stored.
        v[slot] = volts[slot] * dmmRangeScale(dmmVoltageRange(volts[slot]));
        return std::fabs(v[slot]) > 250.0f ? front_end_failed : front_end_measured;
    }
    case dmm_insulation: {
        constexpr float ohms[3] = {9.934e6f, 3.3775e8f, 3.3444e8f};
        if (slot >= 0) v[slot] = ohms[slot] * dmmRangeScale(dmm_range_insulation);
        // Written even when the channel has no slot.
        v[3] = 3.0f;  // the card's quality figure
        return v[3] > 4.3f ? front_end_failed : front_end_measured;
    }
    case dmm_loop_resistance:
        v[0] = 117.345f * dmmRangeScale(dmm_range_loop);
        // Shares slot 1 with the B-E readings, so a loop measurement overwrites an earlier one
        // there.
        v[1] = 3.0f;  // the card's check value
        return v[1] > 4.3f ? front_end_failed : front_end_measured;
    case dmm_dc_current:
        v[0] = 0.014382f * dmmRangeScale(dmm_range_current);
        // The scale never exceeds 10, so the largest reading is 0.14382, below the limit.
        return std::fabs(v[0]) > 0.172f ? front_end_failed : front_end_measured;
    case dmm_self_calibration:
        dmm_capacitance_factor = 6.4f;
        return front_end_measured;
    default: return front_end_stopped;
    }
}

}  // namespace

void front_end_cold_start() {
    frontEndPlant = FrontEndPlant{};
    frontEndResults = FrontEndResults{};
    front_end_test = 0;
    front_end_state = 0;
    front_end_measuring = false;
    // Dropped without a last call, so a screen has to set its callback again.
    front_end_indication = nullptr;
    dmm_capacitance_factor = 0.0f;
    front_end_looks_left = dmm_looks_left = 0;
    dmm_kind = dmm_channel = 0;
}

void front_end_start(std::uint8_t test) {
    indication(true);
    front_end_test = test;
    front_end_state = 0;
    front_end_looks_left = front_end_looks;
}

bool front_end_ready() {
    // The first 11 looks after a start return false and the twelfth true; it then stays true until
    // the next start.
    if (front_end_looks_left == 0) {
        front_end_state = 1;
        return true;
    }
    --front_end_looks_left;
    return false;
}

int front_end_finish() {
    front_end_state = 0;
    // Cleared before any put(), or slots of the previous test would be made positive and
    // calibrated again.
    written = 0;
    int result = front_end_measured;
    // Bit n of tests selects test n; a test whose bit is clear gets the built-in values even while
    // the plant is armed.
    if (frontEndPlant.armed && (frontEndPlant.tests >> front_end_test & 1u) != 0) {
        for (int i = 0; i < 9; ++i)
            if ((frontEndPlant.slots >> i & 1u) != 0) put(i, frontEndPlant.values[i]);
        result = frontEndPlant.result;
    } else {
        generate(front_end_test);
    }
    if (!keeps_sign(front_end_test))
        for (int i = 0; i < 9; ++i)
            if ((written >> i & 1u) != 0) frontEndResults.values[i] = std::fabs(frontEndResults.values[i]);
    // Runs after the sign change, so it corrects positive values except in the tests that keep
    // their sign, and is skipped when the plant reports another result.
    if (result == front_end_measured && bridge_card_calibration)
        applyBridgeCalibration(front_end_test, frontEndResults.values, written, bridge_card_calibration());
    indication(false);
    return result;
}

// Leaves the results and the remaining looks as they are; only a new start resets the count.
void front_end_abort() {
    front_end_state = 0;
    indication(false);
}

bool farEndSwitched() { return false; }

int front_end_short_detector() { return 4095; }

// Depends on armed alone, not on the tests selected in the plant.
int front_end_disturbing_voltage() { return frontEndPlant.armed ? frontEndPlant.disturbingVoltage : 0; }

// Does not touch the measuring flag or the indication, which belong to the front end.
void dmm_start(int kind, int channel) {
    dmm_kind = kind;
    dmm_channel = channel;
    dmm_looks_left = dmm_looks;
}

bool dmm_ready() {
    if (dmm_looks_left == 0) return true;
    --dmm_looks_left;
    return false;
}

int dmm_finish() { return dmm_card(dmm_kind, dmm_channel); }

void dmm_insulation_step_start(int pair, int step) {
    dmm_step = step;
    // Pair 1 is A-B, 2 is A-E and any other number B-E.
    dmm_start(dmm_insulation, pair == 1 ? dmm_channel_ab : pair == 2 ? dmm_channel_ae : dmm_channel_be);
}

int dmm_insulation_step_finish() {
    // Stores the full value afresh, so finishing the same step twice does not apply the factor
    // below twice.
    const int result = dmm_card(dmm_insulation, dmm_channel);
    const int slot = channel_slot(dmm_channel);
    // The reading climbs towards its final value: step 0 gives 0, step 1 a factor of 0.713, step 2
    // one of 0.918, and from step 10 on the full value stands.
    if (slot >= 0 && dmm_step < 10)
        frontEndResults.values[slot] *= static_cast<float>(1.0 - std::exp(-1.25 * dmm_step));
    return result;
}

// Needs no start and no looks; the 100 nF constant is read from the card's memory on each call.
float dmm_capacitance_reading() { return dmm_demo_capacitance * dmmRangeScale(dmm_range_100nf); }
