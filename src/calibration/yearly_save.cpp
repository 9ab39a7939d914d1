// SAVE AND EXIT of the xDSL yearly calibration, and the protocol a finished run leaves in the
// automatic tests' store.
#include <cstring>

#include "autotest/auto_results.h"
#include "autotest/system_params.h"
#include "calibration/calibration_protocol.h"
#include "calibration/yearly_run.h"
#include "core/hardware_config.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "frontpanel/clock_fields.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/text_field.h"

namespace {

// Reads the clock first, because the conversion works on clock_fields as they stand.
std::uint32_t now() {
    clock_read();
    return fields_to_clock(clock_fields);
}

// The words SAVE AND EXIT itself writes in an adjust run.
void finish_table(CalibrationTable& t) {
    computeDefaultCurves(t);
    t.w[cw_validity] = validityWordFor(hardwareConfig.UpperFrequencyLimit);
    t.w[cw_board] = hardwareConfig.BoardVariant != board_older ? cal_mark : 0;
    t.w[cw_tx_gain_valid] = cal_mark;
    t.w[cw_rx2_valid] = cal_mark;
    t.w[cw_version] = cal_table_version;
    t.w[cw_date] = static_cast<std::int32_t>(now());
    // A run that reused values is marked as partial; saveAndExit also leaves no protocol for such
    // a run.
    t.w[cw_completeness] = yearlyRun.reuse ? cal_mark_partial : cal_mark;
    t.w[cw_level] = yearlyRun.level;
    // A factory run starts the count again at 1; a user run adds one to the count already in the
    // table, so 4 becomes 5.
    t.w[cw_counter] = yearlyRun.level == cal_level_factory ? 1 : t.w[cw_counter] + 1;
    t.w[cw_reference] = yearlyRun.reference ? 1 : 0;
    t.w[cw_level_valid] = cal_mark;
}

// Only the message is placed at x; the prompt below it stays at column 20. Returns after a key has
// been taken.
void message_and_key(int x, std::uint32_t text) {
    print_text_at(x, 70, text);
    print_text_at(20, 95, txt_cal_press_any_key);
    get_key();
}

// A point belongs to the list when it lies inside a segment of its band and on that segment's
// step, counted from the segment's first index. With first 10, last 20 and step 4, the points 10,
// 14 and 18 match and 16 does not. A miss in one segment goes on to the next, since a band may
// have several.
bool in_transmitter_list(int band, int index) {
    const CalibrationPointList& l = transmitterPointList;
    for (int k = 0; k < l.count; ++k) {
        const CalibrationSegment& s = l.segments[k];
        if (s.band != band || index < segmentFirst(s) || index > segmentLast(s)) continue;
        if ((index - segmentFirst(s)) % s.step == 0) return true;
    }
    return false;
}

// The protocol of the run into the current test program (the array area and the header).
void build_protocol() {
    // Overwrites currentProgram: header and measured data are both reset, so nothing of the
    // program held there before gets into the protocol.
    TestProgram& p = currentProgram;
    const CalibrationTable& t = calibrationWork;
    p.header = TestProgramHeader{};
    p.header.group = group_calibration;
    copy_text_field(p.header.depth_text, protocol_depth_text);
    copy_text_field(p.header.operator_name, settings.operator_name);
    p.header.time_stamp = now();
    p.measured = MeasuredData{};
    stampMasterIdentity(p.measured);
    // Set after the identity stamp, so that this id is the one that stands.
    p.measured.masterId = protocol_master_id;

    std::uint8_t* a = protocolArea(p.measured);
    // Fills the whole area first, so that gain rows, receiver steps and transmitter responses
    // skipped below read as unset and not as zero.
    for (int i = 0; i < protocol_area_bytes; i += 2) setProtocolWord(a, i, protocol_unset);
    const bool check = !yearlyRun.adjust;
    setProtocolWord(a, pr_mode, check ? 1 : 0);
    char level[64];
    calibrationLevelName(t.w[cw_level], level, sizeof level);
    std::memset(a + pr_level_name, 0, protocol_level_name_size);
    const std::size_t n = std::strlen(level);
    // Copies at most one byte less than the field, which was just cleared, so the stored name
    // always ends in a zero.
    std::memcpy(a + pr_level_name, level, n < protocol_level_name_size ? n : protocol_level_name_size - 1);
    setProtocolWord(a, pr_counter, t.w[cw_counter]);
    const std::uint32_t date = static_cast<std::uint32_t>(t.w[cw_date]);
    std::memcpy(a + pr_date, &date, sizeof date);
    setProtocolWord(a, pr_reference, t.w[cw_reference]);
    setProtocolWord(a, pr_tx_absolute, t.w[cw_tx_absolute]);
    setProtocolWord(a, pr_rx_absolute, t.w[cw_rx_absolute]);
    // A check run or an older board has one transmitter gain row; otherwise there are three, read
    // with 6, 12 and 18 as the last argument.
    const int tx_rows = check || hardwareConfig.BoardVariant == board_older ? 1 : 3;
    for (int r = 1; r <= tx_rows; ++r) setProtocolWord(a, pr_tx_gain + 2 * (r - 1), txGainWord(t, 2, 6 * r));
    // The table's words count from 1 and the protocol's slots from 0: word cw_rx_gain + 1 goes to
    // the first slot.
    for (int k = 1; k <= (check ? 1 : 8); ++k) setProtocolWord(a, pr_rx_gain + 2 * (k - 1), t.w[cw_rx_gain + k]);
    const CalibrationPointList& list = check ? checkPointList : receiverPointList;
    int row = 0;
    for (int k = 0; k < list.count; ++k) {
        const CalibrationSegment& s = list.segments[k];
        const CalibrationBand& b = calibrationBands[s.band];
        // The row number runs on across the segments and stops at protocol_rows, which keeps the
        // writes inside their columns.
        for (int i = segmentFirst(s); i <= segmentLast(s) && row < protocol_rows; i += s.step, ++row) {
            setProtocolWord(a, pr_frequency + 2 * row, b.frequencyFactor * i);
            setProtocolWord(a, pr_impedance + 2 * row, b.impedance);
            // An adjust run lists the receiver's points; those the transmitter list lacks keep the
            // unset mark in this column.
            if (check || in_transmitter_list(s.band, i)) setProtocolWord(a, pr_tx_response + 2 * row, t.w[b.txWords + i]);
            setProtocolWord(a, pr_rx_response + 2 * row, t.w[b.rxWords + i]);
        }
    }
}

void offer_protocol() {
    build_protocol();
    saveAutoResult();
}

}  // namespace

// Returns false, back to the menu, when only some parts are done or the user does not confirm. A
// run with no part done leaves without saving, and a complete check run leaves a protocol but
// never writes the table.
bool saveAndExit() {
    clear_screen();
    draw_layer = layer_base;
    print_text_at(40, 10, yearlyRun.adjust ? txt_cal_saving_new_data : txt_cal_saving_results);
    if (partsDone() == 0) {
        message_and_key(20, yearlyRun.adjust ? txt_cal_no_changes : txt_cal_nothing_to_save);
        return true;
    }
    if (partsDone() < calibration_part_count) {
        message_and_key(10, txt_cal_uncompleted);
        return false;
    }
    if (!yearlyRun.adjust) {
        offer_protocol();
        return true;
    }
    print_text_at(20, 120, txt_cal_if_you_say_yes);
    print_text_at(20, 135, txt_cal_changes_take_effect);
    print_text_at(20, 175, txt_cal_save_new_q);
    softkey_label(2, txt_yes);
    softkey_label(5, txt_no);
    if (wait_keys(2, KEY_F2, KEY_F5) != KEY_F2) return false;
    // The table is finished only after YES, so a refusal does not raise the counter. It must be
    // finished before the write, and the protocol then reads the same date, level and counter from
    // calibrationWork.
    finish_table(calibrationWork);
    writeCalibrationTable(calibrationWork);
    print_text_at(20, 180, txt_cal_new_data_saved);
    delay_or_key(1000);
    if (!yearlyRun.reuse) offer_protocol();
    return true;
}
