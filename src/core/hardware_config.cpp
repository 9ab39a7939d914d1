/*
 * Turns the instrument's identity strings into the settings that the rest of the program reads
 * from hardwareConfig. writeBuildIdentity fills instrumentIdentity, and deriveHardwareConfig then
 * starts from defaults, looks up the TDR card, applies the changes of its board class and finally
 * lets the device name decide the edition. The derivation must run again after an identity string
 * changes, since nothing here tracks such changes. The option card's fields are set apart from
 * this, by applyPanelConfig.
 */
#include "core/hardware_config.h"

#include <cstring>

#include "data/text_ids.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/text_field.h"

InstrumentIdentity instrumentIdentity;
HardwareConfig hardwareConfig;
char softwareVersion[16];

namespace {

// The board classes the TDR card number selects.
enum class BoardClass : std::uint8_t {
    older_plain,
    older_a,
    operator_plain,
    operator_plain_special_impedance,
    operator_a,
    operator_a_5dbm,
    standard,
    standard_special_impedance,
    standard_regional,
    standard_5dbm,
};

struct CardEntry {
    const char* number;
    BoardClass board;
    bool dc = false;  // the card also measures capacitance, insulation and loop resistance
};

// Our card numbers: the letter after "KT" names the board family, a trailing letter the variant.
constexpr CardEntry tdr_cards[] = {
    {"KT100", BoardClass::older_plain},
    {"KT100A", BoardClass::older_a},
    {"KT200", BoardClass::operator_plain},
    {"KT200S", BoardClass::operator_plain_special_impedance},
    {"KT200A", BoardClass::operator_a},
    {"KT200A5", BoardClass::operator_a_5dbm},
    {"KT300", BoardClass::standard},
    {"KT300S", BoardClass::standard_special_impedance},
    {"KT300UK", BoardClass::standard_regional},
    {"KT300P5", BoardClass::standard_5dbm, true},
};

// CPU cards whose input switching the multimeter tests rely on.
constexpr const char* multimeter_board_cpu_cards[] = {"KC300", "KC310", "KC320"};
// Serial numbers of the two units that carry the "KORA+" edition on a standard board.
constexpr const char* kora_plus_serials[] = {"KP-000001", "KP-000002"};

constexpr const char* build_device_name = "KORA+";
constexpr const char* build_cpu_card = "KC300";
constexpr const char* build_tdr_card = "KT300P5";
constexpr const char* build_option_card = "KB100";
constexpr const char* build_hardware_version = "PCDEMO";
constexpr const char* build_software_version = "5.42dmo";

// Compares whole strings up to the field size, so KT300 does not match KT300S.
bool same(const char* a, const char* b) { return std::strncmp(a, b, identity_string_size) == 0; }

// Gives each field that the board functions change a starting value, so that a second derivation
// keeps nothing of the card found before. The board functions set only what differs from these
// values.
void set_defaults() {
    HardwareConfig& c = hardwareConfig;
    c.BoardVariant = board_standard;
    c.UpperFrequencyLimit = 2200;
    c.LastImpedanceIndex = 4;
    c.SpecialImpedance = 1;
    c.MaxTransmitLevel = 0;
    c.DcOption = false;
    c.OverloadLevel = 600;
    c.AutoResultSlots = 28;
    c.TdrResultSlots = 30;
    c.MultimeterDisplayMode = 2;
    c.MultimeterBoard = false;
    c.LevelSuffix[0] = 0;
    c.RegionSuffix[0] = 0;
    c.UnitRole = unit_master;
    copy_text_field(c.EditionName, "KORA");
}

// Older boards have the multimeter input switching whatever the CPU card is, and they keep the
// default result slots and edition name.
void older_board(std::int32_t upper_limit) {
    hardwareConfig.BoardVariant = board_older;
    hardwareConfig.MultimeterBoard = true;
    hardwareConfig.UpperFrequencyLimit = upper_limit;
    hardwareConfig.OverloadLevel = 0;
    hardwareConfig.MultimeterDisplayMode = 1;
}

// All the result slots go to the automatic tests here; none are left for the TDR. The edition name
// set here is replaced later if the identity holds a device name.
void operator_board(std::int32_t upper_limit) {
    copy_text_field(hardwareConfig.EditionName, "KORAXT");
    hardwareConfig.BoardVariant = board_operator;
    hardwareConfig.UpperFrequencyLimit = upper_limit;
    hardwareConfig.AutoResultSlots = 50;
    hardwareConfig.TdrResultSlots = 0;
}

// Applied after the board function, on operator and standard boards alike. It raises the last
// impedance index from 4 to 5, which makes room for the special impedance.
void special_impedance_variant() {
    hardwareConfig.LastImpedanceIndex = 5;
    hardwareConfig.SpecialImpedance = 965;
    hardwareConfig.MaxTransmitLevel = 500;
    copy_text_field(hardwareConfig.RegionSuffix, "REN ");
}

void plus_5dbm_variant() {
    hardwareConfig.MaxTransmitLevel = 500;
    copy_text_field(hardwareConfig.LevelSuffix, "/5dBm");
}

// Keeps the default limits; only the serial number and the CPU card can change something, the
// first the edition name and the second the multimeter board.
void standard_board() {
    for (const char* serial : kora_plus_serials)
        if (same(instrumentIdentity.serial_number, serial))
            copy_text_field(hardwareConfig.EditionName, "KORA+");
    for (const char* cpu : multimeter_board_cpu_cards)
        if (same(instrumentIdentity.cpu_card, cpu)) hardwareConfig.MultimeterBoard = true;
}

// About seven seconds of warning tones; a key ends it early and is dropped.
void wrong_card_warning() {
    clear_all_layers();
    print_text_at(80, 100, txt_wrong_card_id);
    // Ten rounds of 200 and 500 ms make up the seven seconds.
    for (int i = 0; i < 10; ++i) {
        buzzer_short();
        delay_or_key(200);
        buzzer_short();
        delay_or_key(500);
        if (key_poll()) {
            get_key();
            break;
        }
    }
    clear_all_layers();
}

}  // namespace

bool textContains(const char* s, const char* part) { return std::strstr(s, part) != nullptr; }

// Leaves the serial number's text as it is, because that is the unit's own. Call it before
// deriveHardwareConfig, which reads the card and device names written here.
void writeBuildIdentity() {
    InstrumentIdentity& id = instrumentIdentity;
    copy_text_field(id.device_name, build_device_name);
    id.subversion[0] = 0;
    copy_text_field(id.cpu_card, build_cpu_card);
    copy_text_field(id.tdr_card, build_tdr_card);
    copy_text_field(id.option_card, build_option_card);
    copy_text_field(id.hardware_version, build_hardware_version);
    id.language_flag = 0;
    id.serial_number[identity_string_size - 1] = 0;  // the only string kept: keep it terminated
}

// The order matters: defaults, board, variant, device name, then the version text, each step
// overriding the one before. For card KT300P5 with CPU card KC300 the result is a standard board
// with DcOption and MultimeterBoard set, MaxTransmitLevel 500 and the level suffix /5dBm.
void deriveHardwareConfig() {
    set_defaults();
    const CardEntry* found = nullptr;
    for (const CardEntry& e : tdr_cards)
        if (same(instrumentIdentity.tdr_card, e.number)) found = &e;
    // An unknown card only warns; the start goes on with the defaults, which describe a standard
    // board without the DC option.
    if (found == nullptr) {
        wrong_card_warning();
    } else {
        hardwareConfig.DcOption = found->dc;
        switch (found->board) {
        case BoardClass::older_plain: older_board(2000); break;
        case BoardClass::older_a: older_board(2200); break;
        case BoardClass::operator_plain: operator_board(2100); break;
        case BoardClass::operator_plain_special_impedance:
            operator_board(2100);
            special_impedance_variant();
            break;
        case BoardClass::operator_a: operator_board(2200); break;
        case BoardClass::operator_a_5dbm:
            operator_board(2200);
            plus_5dbm_variant();
            break;
        case BoardClass::standard: standard_board(); break;
        case BoardClass::standard_special_impedance:
            standard_board();
            special_impedance_variant();
            break;
        case BoardClass::standard_regional:
            standard_board();
            copy_text_field(hardwareConfig.RegionSuffix, "UK  ");
            hardwareConfig.AutoResultSlots = 42;
            hardwareConfig.TdrResultSlots = 15;
            hardwareConfig.LastImpedanceIndex = 5;
            hardwareConfig.SpecialImpedance = 1200;
            hardwareConfig.MaxTransmitLevel = 0;
            break;
        case BoardClass::standard_5dbm:
            standard_board();
            plus_5dbm_variant();
            break;
        }
    }
    // A device name in the identity wins over the name chosen by the board or the serial number;
    // an empty one leaves that name in place.
    if (instrumentIdentity.device_name[0] != 0)
        copy_text_field(hardwareConfig.EditionName, instrumentIdentity.device_name);
    // Tested after the device name is applied, since that name can make the unit a slave. The
    // limit of 2200 then replaces the board's own, such as 2100 for KT200.
    if (same(hardwareConfig.EditionName, "KORAS")) {
        hardwareConfig.UnitRole = unit_slave_only;
        hardwareConfig.UpperFrequencyLimit = 2200;
    }
    // The region suffix replaces the version text from its fifth character on.
    copy_text_field(softwareVersion, build_software_version);
    // Cuts the text after four characters and appends the suffix: 5.42dmo with the suffix UK
    // becomes 5.42UK and its two blanks. The bound of 11 leaves room for the four characters kept
    // and the closing zero in the 16 bytes.
    if (hardwareConfig.RegionSuffix[0] != 0) {
        softwareVersion[4] = 0;
        std::strncat(softwareVersion, hardwareConfig.RegionSuffix, sizeof softwareVersion - 5);
    }
}

// Goes by the final edition name and not by BoardVariant, so a device name that replaced KORAXT
// makes this false even on an operator board.
bool isOperatorEdition() { return std::strcmp(hardwareConfig.EditionName, "KORAXT") == 0; }

// 1 selects the multimeter and 2 the bridge; any other value means no option card.
// deriveHardwareConfig does not touch these two fields, so the choice outlives a new derivation.
void applyPanelConfig(int config) {
    hardwareConfig.OptionCard = config == 1 ? option_multimeter : config == 2 ? option_bridge : option_none;
    hardwareConfig.MultimeterPresent = config == 1;
}

// Makes a number from the digits that end the serial number: KP-000001 gives 1, and a serial
// without final digits gives 0. The bounded length keeps the search inside the field even if no
// zero ends it.
std::uint16_t instrumentIdentityNumber() {
    const char* s = instrumentIdentity.serial_number;
    const std::size_t n = strnlen(s, identity_string_size);
    std::size_t first = n;
    while (first > 0 && s[first - 1] >= '0' && s[first - 1] <= '9') --first;
    unsigned value = 0;
    // Stops once the value has five digits, so it cannot overflow: 123456 gives 12345. The last
    // line then limits values such as 70000 to 65535.
    for (std::size_t i = first; i < n && value < 10000; ++i) value = value * 10 + static_cast<unsigned>(s[i] - '0');
    return static_cast<std::uint16_t>(value < 65535u ? value : 65535u);
}
