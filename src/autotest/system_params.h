// The records of a test program: header, system parameters, limit block and the user-defined
// system record. They are kept byte for byte in the result memory, so every layout is packed
// and its size and field offsets are fixed here.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "autotest/measured_data.h"
#include "core/records.h"
#include "core/settings.h"

static_assert(std::endian::native == std::endian::little, "stored records are little-endian");

inline constexpr std::int16_t value_unset = -20000;       // not set, not measured, not shown
inline constexpr std::int16_t value_unmeasurable = -21000;  // limit rows: not measurable here
inline constexpr float float_unset = -20000.0f;

enum SystemGroup : std::uint8_t {
    group_free = 0,
    group_adsl_old = 1,   // handled like group_adsl
    group_one_pair = 2,
    group_two_pair = 3,
    group_voice = 6,
    group_free_sequence = 7,
    group_calibration = 9,
    group_adsl = 10,
    group_esel_result = 12,
    group_esel = 13,
    group_quick_xtalk = 14,
};

// The multi-tone (ADSL-type) groups: their measured data are the multi-tone arrays.
inline bool isMultiToneGroup(std::uint8_t group) { return group == group_adsl || group == group_adsl_old; }

// SystemParameters.kind values beyond the groups.
inline constexpr std::int16_t kind_multi_tone = 10;
inline constexpr std::int16_t kind_multi_tone_dpbo = 12;
inline constexpr std::int16_t kind_esel = 13;

// SystemCode of the multi-tone systems.
enum : std::uint8_t {
    code_esel_template = 141,
    code_operator_a = 146,
    code_operator_b = 147,
    code_adsl2plus_jm = 148,
    code_adsl2_jm = 149,
    code_readsl2_narrow = 150,
    code_readsl2_wide = 151,
    code_glite = 152,
    code_adsl2plus = 153,
    code_adsl2 = 154,
    code_adsl = 155,
};

inline constexpr int system_name_size = 34;
inline constexpr int depth_text_size = 21;
inline constexpr int program_name_size = object_name_size;  // the object name of a stored program

#pragma pack(push, 1)

struct TestProgramHeader {
    std::uint8_t group;  // SystemGroup; 0 marks a free slot
    char system_name[system_name_size];
    char depth_text[depth_text_size];      // "DISCRETE", "SHORT", "LONG" or "FREE"
    char program_name[program_name_size];  // the object name of the stored result
    char operator_name[operator_name_size];
    std::uint32_t time_stamp;  // seconds since 2000-01-01 00:00:00
    std::uint8_t reserved;
    std::uint8_t pair_mode;  // 2 when two pairs are measured
    std::uint8_t checksum;   // all 101 bytes add up to 0 modulo 256
};

struct MultiToneFields {
    std::int16_t min_tone[2];  // [0] downstream, [1] upstream
    std::int16_t max_tone[2];
    std::int16_t tx_level[2];  // 0.01 dBm per tone
    std::int16_t rate[2];      // kbit/s required
    std::int16_t margin[2];    // 0.01 dB
    std::int16_t max_bits[2];  // bits per tone
    std::int16_t coding_gain[2];
    std::int16_t impedance;  // line impedance index
    std::int16_t reserved;
};

struct SingleCarrierFields {
    std::int16_t bit_rate;  // kbit/s; voice-frequency systems 0.01 kbit/s
    std::int16_t f_min;     // kHz; voice-frequency systems Hz
    std::int16_t f_max;
    std::int16_t level;  // 0.01 dBm
    std::int16_t coding_gain;
    std::int16_t margin;
    std::int16_t impedance;  // line impedance index
    std::int16_t filter;     // noise weighting filter index
    std::int16_t additional_noise;  // 0.01 dBm, 0 = none
    std::uint8_t max_bits_per_hz;   // 0 means 6
    std::uint8_t reserved[13];
};

struct SystemParameters {
    std::int16_t kind;
    std::int16_t name_id[3];  // 0 = empty part
    union {
        MultiToneFields multi;
        SingleCarrierFields single;
    };
    std::int16_t name_id4;  // kind 10 only
    std::uint8_t system_code;
    std::int8_t esel;  // dB
};

inline constexpr int limit_rows = 9;
inline constexpr int limit_columns = 12;
enum : int {
    row_frequency = 0,
    row_loss_max = 1,
    row_reserved = 2,
    row_refl_min = 3,
    row_impedance_min = 4,
    row_impedance_max = 5,
    row_lcl_min = 6,
    row_next_min = 7,
    row_fext_min = 8,
};

struct CableParameters {
    std::uint8_t reserved[4];
    std::uint8_t line_code;
    std::int16_t rows[limit_rows][limit_columns];
    float loop_r_limit;  // ohm, maximum
    float insul_limit;   // ohm, minimum
    std::uint8_t reserved2[8];
};

// What a test program keeps of the system and of its limits.
struct SystemBlock {
    std::uint8_t reserved[4];
    SystemParameters system;
};

struct CableBlock {
    CableParameters cable;
    std::uint8_t reserved[72];
};

// The current test program, in the order the automatic-test work buffer holds it.
struct TestProgram {
    TestProgramHeader header;
    MeasuredData measured;
    SystemBlock system_block;
    CableBlock cable_block;
};

struct UserSystemRecord {
    std::uint8_t reserved[4];
    std::uint8_t checksum;  // all 439 bytes add up to 0 modulo 256
    std::uint8_t group;     // 1, 10, 2, 3 or 6; 0 = free slot
    std::uint8_t reserved2[8];
    char system_name[system_name_size];
    char kind_text[22];
    SystemParameters system;
    CableBlock cable_block;
    std::uint8_t reserved3[16];
};

#pragma pack(pop)

static_assert(sizeof(TestProgramHeader) == 101);
static_assert(offsetof(TestProgramHeader, system_name) == 1);
static_assert(offsetof(TestProgramHeader, depth_text) == 35);
static_assert(offsetof(TestProgramHeader, program_name) == 56);
static_assert(offsetof(TestProgramHeader, operator_name) == 73);
static_assert(offsetof(TestProgramHeader, time_stamp) == 94);
static_assert(offsetof(TestProgramHeader, pair_mode) == 99);
static_assert(offsetof(TestProgramHeader, checksum) == 100);

static_assert(sizeof(MultiToneFields) == 32 && sizeof(SingleCarrierFields) == 32);
static_assert(sizeof(SystemParameters) == 44);
static_assert(offsetof(SystemParameters, multi) == 8);
static_assert(offsetof(SystemParameters, multi.tx_level) == 16);
static_assert(offsetof(SystemParameters, multi.rate) == 20);
static_assert(offsetof(SystemParameters, multi.coding_gain) == 32);
static_assert(offsetof(SystemParameters, multi.impedance) == 36);
static_assert(offsetof(SystemParameters, single.level) == 14);
static_assert(offsetof(SystemParameters, single.impedance) == 20);
static_assert(offsetof(SystemParameters, single.additional_noise) == 24);
static_assert(offsetof(SystemParameters, single.max_bits_per_hz) == 26);
static_assert(offsetof(SystemParameters, name_id4) == 40);
static_assert(offsetof(SystemParameters, system_code) == 42);
static_assert(offsetof(SystemParameters, esel) == 43);

static_assert(sizeof(CableParameters) == 237);
static_assert(offsetof(CableParameters, line_code) == 4);
static_assert(offsetof(CableParameters, rows) == 5);
static_assert(offsetof(CableParameters, loop_r_limit) == 221);
static_assert(offsetof(CableParameters, insul_limit) == 225);

static_assert(sizeof(SystemBlock) == 48 && sizeof(CableBlock) == 309);
static_assert(sizeof(TestProgram) == 101 + 4234 + 48 + 309);

static_assert(sizeof(UserSystemRecord) == 439);
static_assert(offsetof(UserSystemRecord, checksum) == 4);
static_assert(offsetof(UserSystemRecord, group) == 5);
static_assert(offsetof(UserSystemRecord, system_name) == 14);
static_assert(offsetof(UserSystemRecord, kind_text) == 48);
static_assert(offsetof(UserSystemRecord, system) == 70);
static_assert(offsetof(UserSystemRecord, cable_block) == 114);

void setHeaderChecksum(TestProgramHeader& header);
bool headerChecksumValid(const TestProgramHeader& header);

// The name shown in the title line and stored in the header: the texts of the name parts of
// the current language joined with one blank each, the fourth part only for multi-tone kinds.
// Empty parts are left out. Always NUL-terminated within system_name_size bytes.
void buildSystemName(const SystemParameters& system, char* name);

// True for the group bytes a stored program may carry.
bool isStoredProgramGroup(std::uint8_t group);

// The current test program.
extern TestProgram currentProgram;
