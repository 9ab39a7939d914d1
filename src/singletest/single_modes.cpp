/*
 * Holds the table that ties each single-test mode to its result type, circuit, start commands and
 * help page, together with the lookups over it. Both table searches are linear and take the first
 * match; an unknown mode gives null and an unknown type gives 0. Help goes through
 * singleModeHelpPage, which tries the high-impedance pages first when asked to.
 */
#include "singletest/single_modes.h"

#include "core/help.h"


// saveSingleTest stamps this mode into the record, and loadSingleRecord sets it from the record
// being loaded.
std::uint8_t singleTestMode = mode_receive;

namespace {

// The entries stand in FrequencyBand order: above 100 kHz, above 10 kHz, up to 10 kHz, hertz
// resolution. A band added there needs an entry in each of these arrays.
constexpr std::int32_t receiver_starts[band_count] = {0x0B04, 0x0B06, 0x0B08, 0x0B2D};
constexpr std::int32_t tracking_starts[band_count] = {0x0B05, 0x0B07, 0x0B09, 0x0B2F};
constexpr std::int32_t generator_starts[band_count] = {0x0B03, 0x0B03, 0x0B03, 0x0B03};
constexpr std::int32_t own_starts[band_count] = {0, 0, 0, 0};

// Result types other than 0 must be unique, since singleModeOfType stops at the first match. They
// are saved with the results and singleRecordValid compares them with the mode, so changing a code
// makes results stored under the old one invalid.
constexpr SingleModeInfo table[] = {
    {mode_transmit, 0, 2, ModeKind::generator, generator_starts, 2017},
    {mode_transmit_ten, 0, 2, ModeKind::generator, generator_starts, 2017},
    {mode_receive, 10, 0, ModeKind::receiver, receiver_starts, 2016},
    {mode_receive_ten, 11, 0, ModeKind::receiver, own_starts, 2016},
    {mode_insertion_loss, 12, 4, ModeKind::generatorType, tracking_starts, 2018},
    {mode_loss_sweep, 13, 4, ModeKind::generatorType, own_starts, 2018},
    {mode_balance, 14, 6, ModeKind::generatorType, tracking_starts, 2019},
    {mode_balance_sweep, 15, 6, ModeKind::generatorType, own_starts, 2019},
    {mode_return_loss, 16, 8, ModeKind::generatorType, tracking_starts, 2014},
    {mode_return_loss_sweep, 17, 8, ModeKind::generatorType, own_starts, 2014},
    {mode_impedance, 18, 10, ModeKind::generatorType, tracking_starts, 2013},
    {mode_impedance_sweep, 19, 10, ModeKind::generatorType, own_starts, 2013},
    {mode_noise, 20, 0, ModeKind::noise, own_starts, 2101},
    {mode_impulse_noise, 21, 0, ModeKind::noise, own_starts, 2102},
    {mode_noise_spectrum, 26, 0, ModeKind::noise, own_starts, 2094},
    {mode_spectrum, 24, 0, ModeKind::noise, own_starts, 2015},
    {mode_next, 22, 4, ModeKind::generatorType, tracking_starts, 2020},
    {mode_next_sweep, 23, 4, ModeKind::generatorType, own_starts, 2020},
    {mode_load_coil, 25, 10, ModeKind::generatorType, own_starts, 2103},
    {mode_micro_interruptions, 28, 0, ModeKind::receiver, own_starts, 2137},
    {mode_group_delay, 27, 4, ModeKind::generatorType, own_starts, 2096},
};

// The pages of the modes that explain their high-impedance input apart.
struct HighImpedanceHelp {
    std::uint8_t mode;
    std::int32_t page;
};
constexpr HighImpedanceHelp high_impedance_help[] = {
    {mode_receive, 2090}, {mode_noise, 2091}, {mode_impulse_noise, 2092}, {mode_spectrum, 2093}, {mode_noise_spectrum, 2095},
};

}  // namespace

const SingleModeInfo* singleModeInfo(std::uint8_t mode) {
    for (const SingleModeInfo& m : table)
        if (m.mode == mode) return &m;
    return nullptr;
}

std::uint8_t singleModeOfType(std::uint8_t type) {
    // The transmit rows carry type 0 as well; without this line the first of them would answer for
    // it.
    if (type == 0) return 0;
    for (const SingleModeInfo& m : table)
        if (m.resultType == type) return m.mode;
    return 0;
}

std::int32_t singleModeHelpPage(std::uint8_t mode, bool highImpedance) {
    if (highImpedance)
        for (const HighImpedanceHelp& h : high_impedance_help)
            if (h.mode == mode) return h.page;
    const SingleModeInfo* m = singleModeInfo(mode);
    return m != nullptr ? m->helpPage : 0;
}

void showSingleModeHelp(std::uint8_t mode, bool highImpedance) {
    const std::int32_t page = singleModeHelpPage(mode, highImpedance);
    if (page != 0) showHelp(page);
}
