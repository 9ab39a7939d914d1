/*
 * Moves a single test between the live settings and readings and a stored record. saveSingleTest
 * builds the record in place in singleWork's payload, sets the entry's type and hands over to
 * saveResult. On the way back loadSingleRecord copies a record into singleTestSettings,
 * singleTestMode and resultArray without checking it, so singleRecordValid has to accept the
 * record first.
 */
#include "singletest/single_record.h"

#include <algorithm>
#include <cstring>

#include "core/hardware_config.h"
#include "core/result_list.h"
#include "singletest/levels.h"
#include "platform/text_field.h"
#include "singletest/single_modes.h"
#include "singletest/ten_frequency_receiver.h"

namespace {

bool outside(int value, int low, int high) { return value < low || value > high; }

// Index 8 is a gap among the sweep ranges, as 9 is among the ten-frequency ranges.
bool sweep_range_valid(int range) { return !outside(range, 0, 9) && range != 8; }
bool ten_range_valid(int range) { return !outside(range, 0, 10) && range != 9; }

}  // namespace

SingleTestRecord& singleWorkRecord() {
    // The payload is used directly as the record, so a change in the size of one has to be matched
    // in the other.
    static_assert(sizeof singleWork.payload == sizeof(SingleTestRecord));
    return *reinterpret_cast<SingleTestRecord*>(singleWork.payload);
}

std::uint8_t saveSingleTest(const void* data, std::size_t size) {
    const SingleTestSettings& s = singleTestSettings;
    SingleTestRecord& r = singleWorkRecord();
    // The reserved bytes are carried across the clearing; the other fields start from 0 and keep
    // it unless set below.
    const std::uint8_t reserved[4] = {r.reserved[0], r.reserved[1], r.reserved[2], r.reserved[3]};
    std::memset(&r, 0, sizeof r);
    std::memcpy(r.reserved, reserved, sizeof reserved);
    copy_text_field(r.softwareVersion, softwareVersion);
    r.identityNumber = instrumentIdentityNumber();
    copy_text_field(r.serialNumber, instrumentIdentity.serial_number);
    r.mode = singleTestMode;
    r.line = s.line;
    r.termination = s.termination;
    r.impedanceIndex = s.impedanceIndex;
    r.frequency = s.frequency;
    r.txLevel = s.txLevel;
    r.frequencySetting = s.frequency;
    r.sweepRange = s.sweepRange;
    r.tenFrequencyRange = s.tenFrequencyRange;
    r.noiseFilter = s.noiseFilter;
    r.noiseTimeIndex = s.noiseTimeIndex;
    r.impulseThreshold = s.impulseThreshold;
    r.spectrumRange = s.spectrumRange;
    r.spectrumZoom = s.spectrumZoom;
    r.zoomStart = s.zoomStart;
    r.unit = static_cast<std::uint8_t>(singleTestMode == mode_spectrum ? s.spectrumUnit : s.levelUnit);
    r.spectrumMode = static_cast<std::uint8_t>(s.spectrumMode);
    r.hzResolution = static_cast<std::uint8_t>(s.hzResolution);
    r.spectrumInput = static_cast<std::uint8_t>(s.spectrumInput);
    if (s.impedanceIndex == impedance_special) r.specialImpedance = hardwareConfig.SpecialImpedance;
    r.referenceShown = static_cast<std::uint8_t>(s.referenceShown);
    std::memcpy(r.data, resultArray.data(), sizeof r.data);
    // The voice-band ranges keep their frequencies with the levels.
    if (singleTestMode == mode_receive_ten && (s.tenFrequencyRange == 8 || s.tenFrequencyRange == 10)) {
        r.listFlag = 1;
        std::memset(r.data, 0, sizeof r.data);
        // Each reading becomes a pair of frequency and level: reading 1 goes to data[0] and
        // data[1], reading 10 to data[18] and data[19]. resultArray holds these readings from
        // index 1 on.
        for (int n = 1; n <= 10; ++n) {
            r.data[2 * (n - 1)] = static_cast<std::int16_t>(tenFrequencyHz(s.tenFrequencyRange, n));
            r.data[2 * (n - 1) + 1] = resultArray[static_cast<std::size_t>(n)];
        }
    }
    if (data != nullptr) {
        std::uint8_t* tail = reinterpret_cast<std::uint8_t*>(&r) + offsetof(SingleTestRecord, data);
        // The caller's own data replaces the readings copied above. It may run up to the end of
        // the record; a longer block is cut there, and a shorter one leaves zeros behind it.
        constexpr std::size_t room = sizeof(SingleTestRecord) - offsetof(SingleTestRecord, data);
        std::memset(tail, 0, room);
        std::memcpy(tail, data, std::min(size, room));
    }
    const SingleModeInfo* m = singleModeInfo(singleTestMode);
    // Set before saveResult so that the entry carries it. A mode without a row gets 0, which
    // singleRecordValid refuses.
    singleWork.entry.type = m != nullptr ? m->resultType : 0;
    return saveResult(store_single);
}

bool singleRecordValid(std::uint8_t type, const SingleTestRecord& r) {
    // The entry's type code and the record's mode byte have to name the same mode.
    if (type == 0 || singleModeOfType(type) != r.mode) return false;
    if (outside(r.line, 0, 1) || outside(r.termination, 0, 1)) return false;
    if (outside(r.impedanceIndex, 0, impedance_special)) return false;
    if (!sweep_range_valid(r.sweepRange) || !ten_range_valid(r.tenFrequencyRange)) return false;
    if (r.hzResolution > 1 || r.unit > 2 || r.listFlag > 1) return false;
    // The limits follow the unit: 200 to 4000 in hertz, else 2 to 22000 in 0.1 kHz, which is 200
    // Hz to 2.2 MHz.
    if (r.hzResolution != 0 ? outside(r.frequency, 200, 4000) : outside(r.frequency, 2, 22000)) return false;
    if (outside(r.noiseFilter, 0, 9) || outside(r.noiseTimeIndex, 0, 10) || outside(r.spectrumRange, 0, 4))
        return false;
    return true;
}

void loadSingleRecord(const SingleTestRecord& r) {
    SingleTestSettings& s = singleTestSettings;
    singleTestMode = r.mode;
    s.line = r.line;
    s.termination = r.termination;
    s.impedanceIndex = r.impedanceIndex;
    s.frequency = r.frequency;
    s.txLevel = r.txLevel;
    s.sweepRange = r.sweepRange;
    s.tenFrequencyRange = r.tenFrequencyRange;
    s.noiseFilter = r.noiseFilter;
    s.noiseTimeIndex = r.noiseTimeIndex;
    s.impulseThreshold = r.impulseThreshold;
    s.spectrumRange = r.spectrumRange;
    s.spectrumZoom = r.spectrumZoom;
    s.zoomStart = r.zoomStart;
    // Validation lets unit 2 through for every mode, but only the spectrum screen takes it over;
    // for the others it becomes 0.
    if (r.mode == mode_spectrum) s.spectrumUnit = r.unit;
    else s.levelUnit = r.unit > 1 ? 0 : r.unit;
    s.spectrumMode = r.spectrumMode;
    s.hzResolution = r.hzResolution;
    s.spectrumInput = r.spectrumInput;
    s.referenceShown = r.referenceShown;
    std::memcpy(resultArray.data(), r.data, sizeof r.data);
    if (r.listFlag != 0) {
        // Wipes the pairs just copied, then puts the levels back at 1 to 10. The stored
        // frequencies are not taken over.
        resultArray.fill(no_reading);
        for (int n = 1; n <= 10; ++n) resultArray[static_cast<std::size_t>(n)] = r.data[2 * (n - 1) + 1];
    }
}
