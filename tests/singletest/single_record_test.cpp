// SAVE and recall of the single-frequency results: the record's fields, the recalled screen
// that sends nothing, and records that are not opened.
#include <gtest/gtest.h>

#include <string>

#include "core/hardware_config.h"
#include "core/results_store.h"
#include "hwlink/dsp_link.h"
#include "hwlink/status.h"
#include "singletest/measurement_cycle.h"
#include "singletest/single_modes.h"
#include "singletest/single_record.h"
#include "single_fixture.h"
#include "support/headless_fixture.h"
#include "support/screen_text.h"

namespace {

// Saves a reading of the mode through the save dialog (ENTER on the free slot, ENTER on the
// object name) into slot 0.
void save_reading(std::uint8_t mode, std::int16_t reading) {
    call_with_keys(
        [&] {
            screen_start();
            standard_unit();
            singleTestMode = mode;
            singleTestSettings.frequency = 1200;
            singleTestSettings.impedanceIndex = 1;
            singleTestSettings.line = 1;
            resultArray[0] = reading;
            saveSingleTest();
        },
        "ENTER ENTER", 5000, 100);
}

// Loads slot 0 and opens it; the command block and the lamp show whether anything was sent.
HeadlessResult recall(const std::function<void(SingleTestRecord&)>& damage = {}, const std::string& keys = "") {
    return recall_first_single(keys, 2000, [] { standard_unit(); }, [&] {
        if (damage) damage(singleWorkRecord());
    });
}

TEST(SingleTestRecords, SaveFillsTheRecordAndTheEntryType) {
    save_reading(mode_insertion_loss, -1234);
    ASSERT_EQ(storeUsed(store_single), 1);
    EXPECT_EQ(storeType(store_single, 0), 12);
    // The working record is loaded afresh from the store, so the fields below are the saved ones.
    ASSERT_TRUE(loadResult(store_single, 0));
    const SingleTestRecord& r = singleWorkRecord();
    EXPECT_EQ(r.mode, mode_insertion_loss);
    EXPECT_EQ(r.frequency, 1200);
    EXPECT_EQ(r.frequencySetting, 1200);
    EXPECT_EQ(r.impedanceIndex, 1);
    EXPECT_EQ(r.line, 1);
    EXPECT_EQ(r.listFlag, 0);
    EXPECT_EQ(r.data[0], -1234);
    EXPECT_STREQ(r.softwareVersion, softwareVersion);
}

TEST(SingleTestRecords, RecallShowsTheStoredReadingOnItsScreenAndSendsNothing) {
    struct Case {
        std::uint8_t mode;
        std::int16_t reading;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {mode_receive, -2345, "RECEIVING", "-23.4"},
        {mode_insertion_loss, -1234, "INSERTION LOSS", "12.3"},
        {mode_next, -9000, "NEAR-END XTALK", ">82"},
        {mode_balance, -4560, "LONGITUDINAL BALANCE (LCL)", "45.6"},
        {mode_return_loss, -7000, "RETURN LOSS (REFL)", ">62"},
        {mode_impedance, 6543, "IMPEDANCE", ">400"},  // 120 kHz: the 400-ohm scale
        {mode_impedance, 3210, "IMPEDANCE", "321"},
    };
    for (const Case& c : cases) {
        save_reading(c.mode, c.reading);
        recall();
        EXPECT_TRUE(shows(c.title)) << c.title;
        EXPECT_TRUE(shows(c.text)) << c.title;
        EXPECT_FALSE(shows("PRESS START")) << c.title;
        EXPECT_FALSE(shows("SAVE")) << c.title;
        EXPECT_EQ(dsp_cmd.cmd, command_untouched) << c.title;
        EXPECT_EQ(lamp_port_image & lamp_meas, 0) << c.title;
        EXPECT_EQ(singleTestSettings.line, 1) << c.title;  // the recalled line stays as stored
        EXPECT_TRUE(recall({}, "START F1 F4 F5 HELP WAIT:300 POWER").returned) << c.title;
        EXPECT_EQ(dsp_cmd.cmd, command_untouched) << c.title;
        emptyStore(store_single);
    }
}

TEST(SingleTestRecords, ARecordThatDoesNotHoldTogetherIsNotOpened) {
    // Each entry breaks one rule while the rest of the record stays valid. The last one sets 5000
    // at the fine resolution, beyond the 4000 Hz where that range ends.
    const std::function<void(SingleTestRecord&)> damages[] = {
        [](SingleTestRecord& r) { r.mode = mode_receive; },  // a type 12 record of mode 21
        [](SingleTestRecord& r) { r.impedanceIndex = 6; },
        [](SingleTestRecord& r) { r.sweepRange = 8; },
        [](SingleTestRecord& r) { r.tenFrequencyRange = 9; },
        [](SingleTestRecord& r) { r.line = 2; },
        [](SingleTestRecord& r) { r.hzResolution = 1; r.frequency = 5000; },
    };
    int n = 0;
    for (const auto& damage : damages) {
        // A new record is saved for every damage, so the faults do not add up.
        save_reading(mode_insertion_loss, -1234);
        recall(damage);
        EXPECT_FALSE(shows("INSERTION LOSS")) << n;
        // The first damage turns the mode into receiving, so the record must not open under that
        // title either.
        EXPECT_FALSE(shows("RECEIVING")) << n;
        emptyStore(store_single);
        ++n;
    }
}

}  // namespace
