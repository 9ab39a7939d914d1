// The cable library's data: the 23-byte cable record, the groups of ten records, the current
// cable with the cable temperature, and the conversions between the forms of a quantity.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr float copper_resistivity = 0.0176f;  // ohm mm^2 / m
inline constexpr float cable_pi = 3.14159274f;
inline constexpr double temperature_coefficient = 0.00393;  // per degree, copper
inline constexpr double reference_temperature = 20.0;
inline constexpr double light_velocity = 300.0;  // m/us

#pragma pack(push, 1)
struct CableRecord {
    char name[9];
    float diameter;  // mm
    float r20;       // ohm/m at 20 degrees
    std::uint8_t hasResistance;
    float pvf;       // fraction of the velocity of light
    std::uint8_t hasVelocity;
};

inline constexpr int max_sections = 10;

struct CurrentCable {
    char name[9];
    std::uint8_t group;
    std::uint8_t index;
    float diameter;
    float r20;
    std::uint8_t hasResistance;
    float pvf;
    std::uint8_t hasVelocity;
    float sectionLength[max_sections + 1];  // m
    float sectionDiameter[max_sections + 1];
    float sectionR20[max_sections + 1];
    std::uint8_t sectionCount;  // 1..10
};
#pragma pack(pop)
static_assert(sizeof(CableRecord) == 23, "a cable record is 23 bytes");
static_assert(sizeof(CurrentCable) == 158, "the current cable is 158 bytes");

// Groups 0..4 standard cables by insulation, 5 and 6 the local standard cables, 7 the user's.
inline constexpr int cable_groups = 8;
inline constexpr int cables_per_group = 10;
inline constexpr std::uint8_t standard_groups = 5;
inline constexpr std::uint8_t first_local_group = 5;
inline constexpr std::uint8_t user_group = 7;
inline constexpr std::uint8_t multi_section_group = 100;
extern CableRecord cableLibrary[cable_groups][cables_per_group];

// What the cable is chosen for.
enum : std::uint8_t { purpose_browse = 0, purpose_resistance = 1, purpose_velocity = 2 };

// How velocities are shown: PVF, V = PVF x 300 m/us or V/2 = PVF x 150 m/us.
enum : std::uint8_t { velocity_pvf = 0, velocity_v = 1, velocity_v2 = 2 };

// The cable block of the bridge data area: it keeps its values over power-off and gets its
// first values once, when the area lacks its mark.
struct BridgeData {
    std::uint16_t mark;
    double CableTemperature;    // degrees
    double CableLength;         // km
    double NominalCapacitance;  // nF/km
    CurrentCable currentCable;
    std::uint8_t velocityMode;
};
inline constexpr std::uint16_t bridge_data_mark = 0x5AA5;
extern BridgeData bridgeData;

// The standard and local groups filled; the user's group, the current cable (group 6,
// index 1) and the bridge values set too when the area lacks its mark. Run at every power-on.
void checkCableData();

// Makes the record the current cable; for the multi-section group only the group changes.
void cable_select(std::uint8_t group, std::uint8_t index);
// Whether the record may be chosen for the purpose.
bool cable_usable(std::uint8_t group, std::uint8_t index, std::uint8_t purpose, bool singleCableOnly);
// True when the record of a local or user group holds either quantity.
bool cable_has_data(const CableRecord& record);

double r_at(double r20, double temperature);
double r20_of(double r, double temperature);
double diameter_of(double r20);
double resistance_of(double d);
char sign_char(double value);

// The size-dependent formats of r (ohm/m) and 1/r (m/ohm), the numbers alone.
enum class PerMetre : std::uint8_t { Resistance, Inverse };
void format_per_metre(char* out, std::size_t size, double value, PerMetre kind);
// The velocity in the display mode: PVF "%5.3f", V and V/2 "%5.1f".
void format_velocity(char* out, std::size_t size, double pvf, std::uint8_t mode);
double velocity_in_mode(double pvf, std::uint8_t mode);
