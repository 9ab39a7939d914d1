#include "hwlink/dsp_calibration_memory.h"

#include "hwlink/dmm_card_memory.h"

namespace {

constexpr DspCalibrationWords factory_table() {
    DspCalibrationWords t{};
    t[2062] = 0x55AC;  // made with the upper frequency limit 2200 kHz
    t[2071] = 0x55AA;  // on a board other than the older one
    t[2073] = static_cast<std::int32_t>(demonstration_calibration_date);
    t[2075] = 0x55AA;  // a full calibration
    t[2605] = 1;       // counter
    t[2606] = 0;       // Factory
    t[2607] = 0;       // not a reference instrument
    t[2608] = 0x55AA;
    t[3130] = 0x55AA;
    t[3323] = 0x55AA;
    t[3324] = 0x5A01;
    return t;
}

// What the instrument writes after opening the table; stored only by 0x0B1F.
DspCalibrationWords open_table = factory_table();

}  // namespace

DspCalibrationWords dsp_calibration_table = factory_table();

void dsp_calibration_factory_table() {
    dsp_calibration_table = factory_table();
    open_table = dsp_calibration_table;
}

void dsp_calibration_open() { open_table = dsp_calibration_table; }

void dsp_calibration_store() { dsp_calibration_table = open_table; }

std::int32_t dsp_calibration_read(std::uint32_t word) {
    return word < static_cast<std::uint32_t>(dsp_calibration_words) ? open_table[word] : 0;
}

void dsp_calibration_write(std::uint32_t word, std::int32_t value) {
    if (word < static_cast<std::uint32_t>(dsp_calibration_words)) open_table[word] = value;
}
