/*
 * Holds the cable library and the bridge values, and converts between resistance, diameter,
 * temperature and velocity. checkCableData must run before the library is used: it rebuilds the
 * fixed groups at each start, but sets the user's group and the bridge values only when the mark
 * is absent. cable_select copies a record into the current cable, so a later change in the library
 * does not reach the current cable until it is selected again.
 */
#include "cables/cable_data.h"

#include <cmath>
#include <cstdio>
#include <cstring>

CableRecord cableLibrary[cable_groups][cables_per_group];
BridgeData bridgeData;

namespace {

constexpr float standard_diameters[cables_per_group] = {0.32f, 0.4f, 0.5f, 0.6f, 0.63f,
                                                         0.8f,  0.9f, 1.0f, 1.2f, 1.27f};
constexpr float standard_pvf[standard_groups] = {0.53f, 0.64f, 0.665f, 0.725f, 0.88f};

struct LocalCable {
    const char* name;
    float diameter;
    float r20;
    float pvf;
};

// The names keep their blanks: they are eight characters each.
constexpr LocalCable local_cables[] = {
    {"A2YF035g", 0.35f, 0.184843f, 0.6367f}, {"A2Y  035", 0.35f, 0.184843f, 0.67f},
    {"A2YF 04g", 0.4f, 0.137931f, 0.62f},    {"A2Y   04", 0.4f, 0.137931f, 0.64f},
    {"APWE 04L", 0.4f, 0.137931f, 0.7467f},  {"APM  04L", 0.4f, 0.137931f, 0.7467f},
    {"APWE 04B", 0.4f, 0.137931f, 0.7f},     {"A02Y  05", 0.5f, 0.090090f, 0.6967f},
    {"A02YSF05", 0.5f, 0.090090f, 0.69f},    {"A2Y  06T", 0.6f, 0.061501f, 0.6933f},
    {"A02YSF6g", 0.6f, 0.061501f, 0.6733f},  {"APWE 06B", 0.6f, 0.061501f, 0.6667f},
    {"APWE 06L", 0.6f, 0.061501f, 0.68f},    {"APM  06L", 0.6f, 0.061501f, 0.68f},
    {"A02Y  08", 0.8f, 0.033003f, 0.6867f},  {"A2Y  08L", 0.8f, 0.033003f, 0.71f},
    {"APWE  09", 0.9f, 0.027503f, 0.7067f},
};

void fill_fixed_groups() {
    for (int g = 0; g < standard_groups; ++g)
        for (int i = 0; i < cables_per_group; ++i) {
            CableRecord& c = cableLibrary[g][i];
            // Six characters and a two-digit number make eight, so with the terminator "STAND.10"
            // fills the nine bytes exactly.
            std::snprintf(c.name, sizeof c.name, "STAND.%2d", i + 1);
            const float d = standard_diameters[i];
            c.diameter = d;
            // Resistivity over the cross-section: for 0.4 mm the area is 0.1257 mm^2, which gives
            // about 0.1401 ohm/m.
            c.r20 = copper_resistivity / (cable_pi * (d / 2) * (d / 2));
            c.hasResistance = 1;
            c.pvf = standard_pvf[g];
            c.hasVelocity = 1;
        }
    // Clears both local groups, 20 places. The table above fills 17 of them, so the last three of
    // the second group stay without data and count as empty.
    std::memset(cableLibrary[first_local_group], 0, 2 * sizeof cableLibrary[0]);
    int n = 0;
    for (const LocalCable& l : local_cables) {
        // Runs on from one group into the next: n = 12 lands in group 6, index 2.
        CableRecord& c = cableLibrary[first_local_group + n / cables_per_group][n % cables_per_group];
        // Eight bytes without a terminator; the ninth is already 0 from the clearing above.
        std::memcpy(c.name, l.name, 8);
        c.diameter = l.diameter;
        c.r20 = l.r20;
        c.hasResistance = 1;
        c.pvf = l.pvf;
        c.hasVelocity = 1;
        ++n;
    }
}

}  // namespace

void checkCableData() {
    // Must come before cable_select below, which copies its record from these groups.
    fill_fixed_groups();
    if (bridgeData.mark == bridge_data_mark) return;
    std::memset(cableLibrary[user_group], 0, sizeof cableLibrary[user_group]);
    std::memset(&bridgeData, 0, sizeof bridgeData);
    bridgeData.CableTemperature = reference_temperature;
    bridgeData.CableLength = 1.0;
    bridgeData.NominalCapacitance = 100.0;
    bridgeData.velocityMode = velocity_pvf;
    CurrentCable& c = bridgeData.currentCable;
    c.sectionCount = 1;
    for (int i = 0; i <= 1; ++i) {  // the first section and the cable a new one starts from
        c.sectionDiameter[i] = 0.4f;
        c.sectionR20[i] = static_cast<float>(resistance_of(0.4));
    }
    cable_select(6, 1);
    // Set last: the memset above has cleared the mark, so a start broken off in between sets the
    // first values again next time.
    bridgeData.mark = bridge_data_mark;
}

void cable_select(std::uint8_t group, std::uint8_t index) {
    CurrentCable& c = bridgeData.currentCable;
    // Stored before the range test, because the multi-section group (100) is no row of the
    // library. The index, name and values of the cable chosen earlier then stay as they were.
    c.group = group;
    if (group >= cable_groups || index >= cables_per_group) return;
    const CableRecord& r = cableLibrary[group][index];
    c.index = index;
    std::memcpy(c.name, r.name, sizeof c.name);
    c.name[sizeof c.name - 1] = 0;
    c.diameter = r.diameter;
    c.r20 = r.r20;
    c.hasResistance = r.hasResistance;
    c.pvf = r.pvf;
    c.hasVelocity = r.hasVelocity;
}

bool cable_has_data(const CableRecord& record) { return record.hasResistance != 0 || record.hasVelocity != 0; }

bool cable_usable(std::uint8_t group, std::uint8_t index, std::uint8_t purpose, bool singleCableOnly) {
    // The index is not looked at here, since checkCableData gives each standard record both
    // quantities.
    if (group < standard_groups) return true;
    if (group == multi_section_group) return purpose == purpose_resistance && !singleCableOnly;
    if (group >= cable_groups || index >= cables_per_group) return false;
    const CableRecord& r = cableLibrary[group][index];
    if (purpose == purpose_resistance) return r.hasResistance != 0;
    if (purpose == purpose_velocity) return r.hasVelocity != 0;
    return cable_has_data(r);
}

double r_at(double r20, double temperature) {
    // Linear in the distance from 20 degrees: 0.1379 ohm/m at 20 becomes 0.1379 x 1.0393 = 0.1433
    // at 30.
    return r20 * (1 + temperature_coefficient * (temperature - reference_temperature));
}

double r20_of(double r, double temperature) {
    // The inverse of r_at, so a measured value can be stored free of the temperature it was taken
    // at.
    return r / (1 + temperature_coefficient * (temperature - reference_temperature));
}

// resistance_of solved for the diameter; r20 must be above 0. 0.1379 ohm/m gives about 0.40 mm.
double diameter_of(double r20) { return std::sqrt(4 * copper_resistivity / (cable_pi * r20)); }

double resistance_of(double d) { return 4 * copper_resistivity / (cable_pi * d * d); }

char sign_char(double value) {
    // The narrow band around 0 keeps a rounding remainder from being shown with a sign.
    if (value < -0.00001) return '-';
    if (value > 0.00001) return '+';
    return ' ';
}

// The limits lie half a last digit below 10 and 100, so a value changes format before rounding
// would add a digit: 9.9997 as a resistance is printed as 10.00, not 10.000.
void format_per_metre(char* out, std::size_t size, double value, PerMetre kind) {
    if (kind == PerMetre::Resistance && value < 1.0)
        std::snprintf(out, size, "%6.4f", value);
    else if (value <= 9.9995)
        std::snprintf(out, size, "%5.3f", value);
    else if (value <= 99.995)
        std::snprintf(out, size, kind == PerMetre::Resistance ? "%5.2f" : "%6.3f", value);
    else
        std::snprintf(out, size, "%5.1f", value);
}

double velocity_in_mode(double pvf, std::uint8_t mode) {
    if (mode == velocity_v) return pvf * light_velocity;
    // Half the velocity, as a pulse covers the cable twice, there and back: PVF 0.67 gives V = 201
    // and V/2 = 100.5 m/us.
    if (mode == velocity_v2) return pvf * light_velocity / 2;
    return pvf;
}

void format_velocity(char* out, std::size_t size, double pvf, std::uint8_t mode) {
    std::snprintf(out, size, mode == velocity_pvf ? "%5.3f" : "%5.1f", velocity_in_mode(pvf, mode));
}
