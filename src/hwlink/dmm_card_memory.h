// The multimeter card's own 128-byte memory: its software identification, the card type and
// number, the calibration date and constants, and a checksum in the last byte. The card of this
// build is simulated; its memory outlives power cycles and is lost when the program ends.
#pragma once

#include <cstdint>

inline constexpr int dmm_card_memory_size = 128;
inline constexpr int dmm_constant_count = 11;  // one per calibration kind 5..15

struct DmmCardMemory {
    std::uint8_t bytes[dmm_card_memory_size];
};

// Where the fields lie; text fields are zero-terminated within their bytes.
inline constexpr int dmm_mem_software_id = 0;   // "DMM1.0"
inline constexpr int dmm_mem_software_id_size = 8;
inline constexpr int dmm_mem_card_type = 8;     // the card-type prefix and up to 11 typed characters
inline constexpr int dmm_mem_card_type_size = 16;
inline constexpr int dmm_mem_card_number = 24;  // as IDENTIFICATION saves it
inline constexpr int dmm_mem_card_number_size = 16;
inline constexpr int dmm_mem_date = 40;         // u32: clock seconds of the last calibration
inline constexpr int dmm_mem_constants = 44;    // f32 x dmm_constant_count
inline constexpr int dmm_mem_checksum = dmm_card_memory_size - 1;

inline constexpr char dmm_software_id[] = "DMM1.0";
inline constexpr char dmm_card_type_prefix[] = "DMC-";

// Whether a multimeter card answers at all (the configuration without the card has none).
extern bool dmm_card_fitted;

// The card's transfers: false when no card answers.
bool dmm_card_read(DmmCardMemory& out);
bool dmm_card_write(const DmmCardMemory& in);

// The byte that makes all 128 bytes sum to 0 modulo 256.
std::uint8_t dmmChecksumByte(const DmmCardMemory& m);
bool dmmChecksumValid(const DmmCardMemory& m);
void dmmSetChecksum(DmmCardMemory& m);
bool dmmSoftwareIdValid(const DmmCardMemory& m);
// A memory counts as calibrated when its checksum and identification are right.
bool dmmCalibrated(const DmmCardMemory& m);

// Field access (little-endian, as every record).
float dmmConstant(const DmmCardMemory& m, int index);
void setDmmConstant(DmmCardMemory& m, int index, float value);
std::uint32_t dmmDate(const DmmCardMemory& m);
void setDmmDate(DmmCardMemory& m, std::uint32_t seconds);
// Copies a text into a field, cut to its size less the terminating zero.
void setDmmText(DmmCardMemory& m, int offset, int size, const char* text);

// A calibrated memory with the nominal constants (1.0), the type and the date given, no card
// number, and the bytes no field holds as `unused` (0, or 255 where the card was never written).
DmmCardMemory dmmNominalMemory(const char* type_text, std::uint32_t date, std::uint8_t unused = 0);

// The constants by range, in the order of the calibration kinds 5..15.
enum : int {
    dmm_range_10v, dmm_range_100v, dmm_range_180v, dmm_range_200mv, dmm_range_2v, dmm_range_3v,
    dmm_range_current, dmm_range_loop, dmm_range_insulation, dmm_range_100nf, dmm_range_500nf,
};

// The scale the card reads a range with: the constant its memory holds, or the nominal 1 when
// the memory holds no usable one there.
float dmmRangeScale(int constantIndex);
// The DC voltage range the card measures a voltage on: the smallest that holds it.
int dmmVoltageRange(float volts);

// The simulated card's reading of a calibration reference on the range of a constant: the
// range's own fixed deviation (within 10 %), scaled by the constant its memory holds, with
// noise well under 0.1 %. A constant stored from such readings therefore brings the next
// readings onto the reference.
float dmm_calibration_reading(int constantIndex, float reference);

// The demonstration card's memory as at the start of a program run: calibrated on
// 21 September 2010.
void dmm_card_cold_start();
inline constexpr std::uint32_t demonstration_calibration_date = 338342400;  // 21.09.2010 00:00:00
