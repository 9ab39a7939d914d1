/*
 * Keeps the range and impedance of the free test sequence and writes them into the system of the
 * current program. The chosen range outlives a program load: testSequenceAction loads the sequence
 * afresh and applies the range again. Range 0 forces 600 ohm, and freeImpedanceForced remembers
 * this so that leaving the range can undo it.
 */
#include "autotest/free_sequence.h"

#include "autotest/system_catalogue.h"
#include "autotest/system_params.h"
#include "autotest/test_program.h"
#include "core/hardware_config.h"
#include "data/text_ids.h"
#include "platform/widgets.h"
#include "singletest/levels.h"

int freeSequenceRange = 1;
bool freeImpedanceForced = false;

namespace {

constexpr std::int16_t impedance_default = 1;  // 120 ohm
// Indexed by the choice; entry 0 is in Hz, the others in kHz.
constexpr std::int16_t range_max[free_range_count] = {10000, 50, 100, 200, 500, 1000, 2000};

SystemParameters& system() { return currentProgram.system_block.system; }

// 150 ohm only where the hardware has it.
int impedance_count() { return hardwareConfig.BoardVariant == 0 ? 3 : 4; }

}  // namespace

std::uint32_t freeRangeText(int choice) {
    if (choice < 0 || choice >= free_range_count) choice = 1;
    // Relies on six consecutive text ids for choices 0 to 5.
    if (choice < 6) return txt_range_0_2_10khz + static_cast<std::uint32_t>(choice);
    if (hardwareConfig.UpperFrequencyLimit >= 2200) return txt_range_40_2200khz;
    if (hardwareConfig.UpperFrequencyLimit >= 2100) return txt_range_40_2100khz;
    return txt_range_40_2000khz;
}

std::int16_t freeRangeMax(int choice) {
    if (choice < 0 || choice >= free_range_count) choice = 1;
    // A limit of 2150 is returned as it is; one outside 2000 to 2200 falls back to 2000.
    if (choice == 6 && hardwareConfig.UpperFrequencyLimit >= 2000 && hardwareConfig.UpperFrequencyLimit <= 2200)
        return static_cast<std::int16_t>(hardwareConfig.UpperFrequencyLimit);
    return range_max[choice];
}

bool freeRangeInHz() { return freeSequenceRange == 0; }

void applyFreeRange(int choice) {
    if (choice < 0 || choice >= free_range_count) choice = 1;
    freeSequenceRange = choice;
    system().single.f_min = 0;
    system().single.f_max = freeRangeMax(choice);
    if (choice == 0) {
        // The old flag is kept because a second call with range 0 already finds 600 ohm and would
        // otherwise clear it. If 600 ohm was set beforehand, the flag stays false and the
        // impedance survives leaving the range.
        freeImpedanceForced = freeImpedanceForced || system().single.impedance != impedance_600;
        system().single.impedance = impedance_600;
    } else if (freeImpedanceForced) {
        freeImpedanceForced = false;
        // Returns to 120 ohm, not to the impedance in use before.
        system().single.impedance = impedance_default;
    }
}

bool chooseFreeRange(int x, std::uint8_t y) {
    // One entry more than there are choices; the zeroed last one ends the list.
    ListEntry list[free_range_count + 1] = {};
    for (int i = 0; i < free_range_count; ++i) list[i] = ListEntry{static_cast<std::uint16_t>(i), freeRangeText(i), 0};
    const int chosen = select_from_list(x, y, 110, static_cast<std::uint16_t>(freeSequenceRange), list);
    if (chosen == freeSequenceRange) return false;
    applyFreeRange(chosen);
    return true;
}

bool chooseFreeImpedance(int x, std::uint8_t y) {
    ListEntry list[5] = {};
    for (int i = 0; i < impedance_count(); ++i)
        list[i] = ListEntry{static_cast<std::uint16_t>(i), systemImpedanceTexts[i], 0};
    const std::int16_t before = system().single.impedance;
    const int chosen = select_from_list(x, y, 80, static_cast<std::uint16_t>(before < 0 || before > 3 ? 1 : before), list);
    system().single.impedance = static_cast<std::int16_t>(chosen);
    return chosen != before;
}

std::uint32_t freeImpedanceText() {
    const std::int16_t i = system().single.impedance;
    if (i == impedance_600) return txt_free_ohm_600;
    return systemImpedanceTexts[i >= 0 && i < impedance_count() ? i : 1];
}

std::uint8_t testSequenceAction() {
    // Load first, since applyFreeRange writes into the loaded system. The flag is cleared in
    // between because it belongs to the previous program.
    loadFreeSequence(impedance_default);
    freeImpedanceForced = false;
    applyFreeRange(freeSequenceRange);
    return runTestProgram(program_kind_free_sequence);
}

void freeSequenceColdStart() {
    freeSequenceRange = 1;
    freeImpedanceForced = false;
}
