/*
 * Keeps the slave's status box on a measuring screen up to date, poll after poll. Each poll
 * updates the caller's SlaveWatch, which carries the miss count and the verdict from one call to
 * the next, and then redraws the lines to match. drawSlaveBox has to come first, since a poll
 * repaints just the inside of the frame.
 */
#include "autotest/slave_status.h"

#include "autotest/system_params.h"
#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/text_field.h"

namespace {

constexpr int box_w = 110;
constexpr std::uint8_t box_h = 68;
constexpr std::uint32_t poll_window_ms = 200;
constexpr int misses_for_error = 3;
// Four ticks make the window, so an answer counts as late from the fifth tick on.
constexpr std::uint32_t ms_per_tick = 50;
constexpr std::int32_t esel_min_level = 500;
constexpr std::int32_t esel_flag_bit = 1 << 23;  // bit 7 of the byte at offset 2

}  // namespace

void drawSlaveBox(const SlaveWatch& w) {
    draw_layer = layer_base;
    frame_box(w.box_x, w.box_y, box_w, box_h, 1);
    print_text_at(w.box_x + 4, static_cast<std::uint8_t>(w.box_y + 2), txt_slave_box_title);
}

void slaveBoxLines(const SlaveWatch& w, std::initializer_list<std::uint32_t> lines) {
    draw_layer = layer_base;
    // Starts below the title and stays inside the frame, so neither needs redrawing. The lines
    // begin at 14 and are 12 apart, so four of them (14, 26, 38, 50) fit the height of 68.
    fill_box(w.box_x + 1, static_cast<std::uint8_t>(w.box_y + 13), box_w - 2, box_h - 14, 0);
    int y = w.box_y + 14;
    for (std::uint32_t id : lines) {
        print_text_at(w.box_x + 4, static_cast<std::uint8_t>(y), id);
        y += 12;
    }
}

bool eselSlaveAcceptable(const AnswerBlock& answer, int delivered, const PollResult& poll) {
    if (poll.common_level < esel_min_level) return false;
    // A short answer may not reach the version reading, which must have been delivered before its
    // flag bit is looked at.
    if (trustedReadings(answer, delivered) <= reading_version_number) return false;
    return (answer.readings[reading_version_number] & esel_flag_bit) != 0;
}

PollResult pollSlaveStatus(SlaveWatch& w) {
    const std::uint32_t sent = ticks();
    AnswerBlock answer;
    int delivered = 0;
    const PollResult r = pollSlave(answer, delivered);
    if (r.answer == poll_none) {
        w.accepted = false;
        // The first two misses leave the old lines standing; an answer sets the count back to 0.
        if (++w.misses >= misses_for_error)
            slaveBoxLines(w, {txt_slave_communication, txt_slave_error, txt_slave_please_test, txt_slave_the_line});
    } else {
        w.misses = 0;
        w.common_level = r.common_level;
        w.accepted = r.answer != poll_incompatible && (!w.esel_rule || eselSlaveAcceptable(answer, delivered, r));
        if (r.answer != poll_incompatible && r.has_identity) {
            currentProgram.measured.slaveId = r.slave_number;
            copy_text_field(currentProgram.measured.slaveSerial, r.slave_serial);
        }
        // An answer handled after its window says the slave is still busy.
        const bool late = (ticks() - sent) * ms_per_tick > poll_window_ms;
        if (!w.accepted)
            slaveBoxLines(w, {txt_slave_incompatible});
        else if (w.loop_fault)
            slaveBoxLines(w, {txt_slave_loop, txt_slave_error, txt_slave_please_test, txt_slave_the_line});
        else
            slaveBoxLines(w, {late ? txt_slave_please_wait : txt_slave_ready});
    }
    delay_or_key(poll_window_ms);
    return r;
}
