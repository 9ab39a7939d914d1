// The instrument's identity and the hardware configuration derived from it at every power-on.
#pragma once

#include <cstdint>

inline constexpr int identity_string_size = 16;  // 15 characters and the NUL

// Kept in non-volatile memory; edited only by the service identification screen.
struct InstrumentIdentity {
    char device_name[identity_string_size];
    char subversion[identity_string_size];
    char serial_number[identity_string_size];
    char cpu_card[identity_string_size];
    char tdr_card[identity_string_size];
    char option_card[identity_string_size];  // bridge or multimeter card number
    char hardware_version[identity_string_size];
    std::uint8_t language_flag;
};

enum : std::uint8_t {
    unit_master = 0,
    unit_slave_only = 1,
    unit_slave_in_menu = 2,  // slave-only unit running the main menu
};

enum : std::uint8_t {
    board_older = 0,
    board_operator = 1,
    board_standard = 2,
};

enum : std::uint8_t {
    option_none = 127,
    option_bridge = 1,
    option_multimeter = 2,
};

struct HardwareConfig {
    std::uint8_t UnitRole;
    char EditionName[identity_string_size];
    std::uint8_t BoardVariant;
    std::int32_t UpperFrequencyLimit;  // kHz
    std::int8_t LastImpedanceIndex;
    std::int16_t SpecialImpedance;  // ohm; 1 = none
    std::int32_t MaxTransmitLevel;  // 0.01 dBm
    std::int32_t OverloadLevel;     // 0.01 dBm
    std::int8_t AutoResultSlots;
    std::int8_t TdrResultSlots;
    char LevelSuffix[8];
    char RegionSuffix[5];
    std::uint8_t OptionCard;
    bool TdrPresent;
    bool DcOption;            // the TDR card measures capacitance, insulation and loop resistance
    bool MultimeterBoard;     // input switching of the multimeter tests
    bool MultimeterPresent;   // set with the multimeter card
    std::uint8_t MultimeterDisplayMode;
};

extern InstrumentIdentity instrumentIdentity;
// The instrument's identification number, kept with its results and reported by a slave: the
// digits at the end of the serial number ("KP-000001" is 1), the first five of them, at most
// 65535.
std::uint16_t instrumentIdentityNumber();
extern HardwareConfig hardwareConfig;

// The software version with the region suffix applied ("5.42dmo" in this build).
extern char softwareVersion[16];
inline constexpr const char* software_build_date = "Sep 21 2010";
inline constexpr const char* software_build_time = "07:04:57";

// Writes the identity strings this build carries (all but the serial number).
void writeBuildIdentity();
// Derives hardwareConfig from instrumentIdentity; an unknown TDR card number shows the
// wrong-card warning and leaves the defaults.
void deriveHardwareConfig();
// Sets the option card from the front panel's configuration index (0 basic, 1 DMM, 2 bridge).
void applyPanelConfig(int config);
// The operator edition ("KORAXT"): only it draws the remote RESET key and the slave notice,
// and only it resets the remote unit.
bool isOperatorEdition();
// True when s contains the given text.
bool textContains(const char* s, const char* part);
