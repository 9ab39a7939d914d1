// The stored form of a single-test result: the 1083-byte payload of the single-test store,
// little-endian, filled by SAVE and read back by the recall.
#pragma once

#include <cstddef>
#include <cstdint>

#include "singletest/single_results.h"
#include "singletest/single_test_settings.h"

#pragma pack(push, 1)
struct SingleTestRecord {
    std::uint8_t reserved[4];  // not set by a save: what the work buffer held
    char softwareVersion[8];
    std::uint16_t identityNumber;
    char serialNumber[16];
    std::uint8_t mode;
    std::int16_t line;
    std::int16_t termination;
    std::int16_t impedanceIndex;  // the one in use (the sweep index on sweep screens)
    std::int16_t frequency;       // the measuring frequency
    std::int16_t txLevel;
    std::int16_t frequencySetting;
    std::int16_t sweepRange;
    std::int16_t tenFrequencyRange;
    std::int16_t noiseFilter;
    std::int16_t noiseTimeIndex;
    std::int16_t impulseThreshold;
    std::int16_t spectrumRange;
    std::int16_t spectrumZoom;
    std::int16_t zoomStart;
    std::uint8_t unit;  // spectrumUnit for the spectrum analyser, else levelUnit
    std::uint8_t spectrumMode;
    std::uint8_t hzResolution;
    std::uint8_t spectrumInput;
    std::uint8_t listFlag;  // the data holds ten (frequency in Hz, level) pairs
    std::int16_t specialImpedance;
    std::uint8_t referenceShown;
    std::uint8_t zero[8];
    std::int16_t data[result_array_size];
    std::uint8_t unused[48];
};
#pragma pack(pop)
static_assert(sizeof(SingleTestRecord) == single_result_size);
static_assert(offsetof(SingleTestRecord, identityNumber) == 12);
static_assert(offsetof(SingleTestRecord, mode) == 30);
static_assert(offsetof(SingleTestRecord, frequency) == 37);
static_assert(offsetof(SingleTestRecord, frequencySetting) == 41);
static_assert(offsetof(SingleTestRecord, zoomStart) == 57);
static_assert(offsetof(SingleTestRecord, unit) == 59);
static_assert(offsetof(SingleTestRecord, listFlag) == 63);
static_assert(offsetof(SingleTestRecord, specialImpedance) == 64);
static_assert(offsetof(SingleTestRecord, referenceShown) == 66);
static_assert(offsetof(SingleTestRecord, data) == 75);
static_assert(offsetof(SingleTestRecord, unused) == 1035);

// The record in the store's work buffer.
SingleTestRecord& singleWorkRecord();
// Fills the work buffer from the settings, the mode and the readings, then runs the save
// dialog of the single-test store. Returns 1 when stored. A measurement with a data part of
// its own hands it over (at most the data and the unused tail, 1008 bytes) in place of the
// readings.
std::uint8_t saveSingleTest(const void* data = nullptr, std::size_t size = 0);
// True when the record can be opened: its mode carries its type and every index it holds
// lies in its range.
bool singleRecordValid(std::uint8_t type, const SingleTestRecord& record);
// Copies a valid record's parameters and readings into the settings and the readings.
void loadSingleRecord(const SingleTestRecord& record);
