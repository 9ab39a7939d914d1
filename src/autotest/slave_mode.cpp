/*
 * Runs the instrument as the far end of a line that takes requests, carries them out and answers
 * over the same line. runSlavePass repeats listen, wait_for_request and slaveExecute, plus
 * send_answer where the outcome calls for it, until a key or an aborted request ends the loop;
 * leave then puts the hardware at rest. slaveState holds the accepted request and the loop,
 * telephone and tone modes, which steer what listen sends, what the status line shows and which
 * keys work. The steps share dsp_cmd, so listen sets its fields afresh before each wait.
 */
#include "autotest/slave_mode.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "autotest/test_program.h"
#include "core/hardware_config.h"
#include "core/menu.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "frontpanel/front_panel.h"
#include "hwlink/dsp_link.h"
#include "hwlink/line_modem.h"
#include "hwlink/status.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "singletest/measurement_setup.h"

SlaveState slaveState;
SlaveAccessory slaveAccessoryFitted = SlaveAccessory::none;

namespace {

constexpr std::int32_t cmd_release_line = 0x0B02;
constexpr std::int32_t cmd_line_level = 2861;  // level at 3000 Hz
constexpr std::int32_t cmd_hook_level = 2865;
constexpr std::int32_t cmd_ring_burst = 8717;
constexpr std::int32_t cmd_ring_end = 2819;
constexpr std::int32_t listen_circuit = 8;
constexpr std::int32_t listen_impedance = 4;
constexpr std::int32_t listen_gain = 4;
// Both limits are compared with ticks(), which runs at 20 per second: 90 / 20 = 4.5.
constexpr std::uint32_t loop_ticks = 90;      // 4.5 s
constexpr std::uint32_t redraw_ticks = 300;   // 15 s without a request
constexpr std::uint32_t arrival_ms = 8;
constexpr std::uint32_t answer_delay_ms = 10;
constexpr std::uint32_t ring_ms = 1000;
constexpr std::int32_t line_level_floor = -7000;  // -70.00
constexpr std::int32_t hook_level_floor = -1000;  // -10.00
constexpr std::uint8_t status_row = 212;
constexpr std::uint8_t title_row = 10;
constexpr std::uint8_t debug_top = 24;
constexpr int debug_width = 130;
// The version number a poll answer carries: masters take no slave below 2000.
constexpr std::int32_t slave_version_number = 2010;

// What ended the wait for a request.
enum class Heard : std::uint8_t { request, listen_again, leave };

// A slave-only unit takes START and DOWN as extra telephone keys and keeps its remote lamp on
// after a pass.
bool dedicated() { return hardwareConfig.UnitRole == unit_slave_only; }

std::uint32_t command_text(std::int32_t id) {
    switch (id) {
    case request_tone: return txt_tone;
    case request_telephone: return txt_telephone;
    case request_restart: return txt_key_line;
    default: return txt_slave_measuring;
    }
}

std::uint32_t right_text() {
    // The first match wins: a telephone link hides the accessory, and an accessory hides the tone.
    // With 0 the right side stays empty.
    if (slaveState.telephone) return txt_telephone;
    if (slaveState.accessory == SlaveAccessory::line_adapter) return txt_key_line;
    if (slaveState.accessory == SlaveAccessory::hook) return slaveState.offHook ? txt_slave_off_hook : txt_slave_on_hook;
    if (slaveState.tone) return txt_tone;
    return 0;
}

void draw_status(std::uint32_t left) {
    select_font(1);
    clear_band(status_row);
    print_text_at(10, status_row, left);
    if (const std::uint32_t right = right_text()) print_text_right_at(310, status_row, right);
    // Cleared on each call, so the ring and microphone labels go away once telephone mode has
    // ended.
    softkey_clear(4);
    softkey_clear(6);
    if (slaveState.telephone) {
        softkey_label(4, txt_ring);
        softkey_label(6, txt_mic);
    }
}

void draw_waiting() {
    clear_all_layers();
    select_font(1);
    print_text_centred_at(160, title_row, txt_slave_mode_title);
    draw_status(slaveState.looped ? txt_slave_measuring : txt_slave_waiting);
}

// The request's fields in a column at the left, for the service engineer.
void debug_print(const RequestBlock& q) {
    select_font(0);
    const struct {
        const char* format;
        std::int32_t value;
    } rows[] = {
        {"n:%d", q.n}, {"id:%2d", q.id}, {"num:%5d", q.num}, {"step:%5d", q.step}, {"num1:%5d", q.num1},
        {"avg:%3d", q.avg}, {"freq:%5d", q.freq}, {"resolution:%5d", q.resolution}, {"lofreq:%5d", q.lofreq},
        {"hifreq:%5d", q.hifreq}, {"txlevel:%6d", q.txlevel}, {"filter:%2d", q.filter}, {"txsetcmd:%4x", q.txsetcmd},
        {"mastercmd:%4x", q.mastercmd}, {"slavecmd:%4x", q.slavecmd}, {"mastercirc:%2d", q.mastercirc},
        {"slavecirc:%2d", q.slavecirc}, {"masterimp:%2d", q.masterimp}, {"slaveimp:%2d", q.slaveimp},
    };
    // 19 rows of 9 starting at 24 end at 195, clear of the status row at 212. One more row would
    // still fit, two would not.
    int y = debug_top;
    for (const auto& r : rows) {
        fill_box(0, static_cast<std::uint8_t>(y), debug_width, 9, 0);
        text_at(2, static_cast<std::uint8_t>(y));
        lcd_printf(r.format, r.value);
        y += 9;
    }
    select_font(1);
}

// The line terminated for listening (or looped), the modem listening.
void listen() {
    // A looped line uses circuit 0 and the impedance named in the loop request; otherwise the
    // fixed listening values apply.
    dsp_cmd.circuit = slaveState.looped ? 0 : listen_circuit;
    dsp_cmd.impedance = slaveState.looped ? slaveState.request.slaveimp : listen_impedance;
    dsp_cmd.word17 = slaveState.looped ? 1 : 0;
    dsp_send_command(dsp_cmd_setup, false);
    // Telephone goes before tone. Both can be set, since tone stays from one request to the next
    // while telephone is cleared at each.
    dsp_cmd.txfreq = slaveState.telephone ? 2 : (slaveState.tone ? 1 : 0);
    dsp_cmd.gain = listen_gain;
    dsp_send_command(dsp_cmd_line_listen, false);
}

// Reads a delivered block; false when it is no request this slave takes.
bool take_request() {
    if (dsp_res.rxlevel[0] == 0 || dsp_res.length <= 0 || dsp_res.length > request_words) return false;
    std::int32_t words[request_words];
    // A short block is filled up with zeros: with a length of 5, words 0 to 4 are read and the
    // fields after them are 0.
    for (int k = 0; k < request_words; ++k)
        words[k] = k < dsp_res.length ? dsp_read(line_block_address + static_cast<std::uint32_t>(k)) : 0;
    RequestBlock q;
    std::memcpy(&q, words, sizeof q);
    if (!requestAcceptable(q, dsp_res.length)) return false;
    // Stored only once accepted, so a refused block leaves the previous request in place; listen
    // still needs its impedance while the line is looped.
    slaveState.request = q;
    return true;
}

void ring() {
    // Overwrites fields that listen sets and sends other commands, so the caller has to return
    // listen_again afterwards.
    dsp_cmd.txfreq = 4;
    dsp_cmd.txlevel = 0;
    dsp_send_command(cmd_ring_burst, false);
    dsp_send_command(cmd_ring_end, false);
    delay_or_key(ring_ms);
}

bool line_check();

// Waits for a request while watching the keys and the clocks of the loop and the
// redraw.
Heard wait_for_request() {
    for (;;) {
        if (dsp_result()) {
            if (take_request()) return Heard::request;
            return Heard::listen_again;  // not for us: listening goes on
        }
        if (key_ready()) {
            last_key = get_key();
            const std::uint8_t k = last_key;
            if (is_leave_key(k) || k == key_leave_menu) return Heard::leave;
            if (slaveState.telephone) {
                // These keys work only on a telephone link. Switching the microphone keeps the
                // present wait going, while ringing ends it so that listening is set up anew.
                if (k == KEY_F6 || (dedicated() && k == KEY_START)) line_microphone(!lineModem.microphone);
                if (k == KEY_F4 || (dedicated() && k == KEY_DOWN)) {
                    ring();
                    return Heard::listen_again;
                }
            }
            continue;
        }
        const std::uint32_t now = ticks();
        // A loop ends 90 ticks after its request unless another request comes first. Returning
        // makes runSlavePass call listen again, now with the listening circuit and impedance.
        if (slaveState.looped && now - slaveState.loopTick >= loop_ticks) {
            slaveState.looped = false;
            draw_status(txt_slave_waiting);
            return Heard::listen_again;
        }
        if (now - slaveState.requestTick >= redraw_ticks) {
            // Starts the next 15 s; without it the screen would be redrawn on every turn of the
            // loop.
            slaveState.requestTick = now;
            draw_waiting();
            // An adapter's line is checked again before listening goes on.
            if (slaveState.accessory == SlaveAccessory::line_adapter) return line_check() ? Heard::listen_again : Heard::leave;
        }
        // Sleeps until the nearer deadline. With both ticks at 1000 and the line looped, that is
        // 1090 rather than 1300. Without a loop, now + 300 is never the earlier one, so the redraw
        // decides.
        const std::uint32_t loop_end = slaveState.looped ? slaveState.loopTick + loop_ticks : now + redraw_ticks;
        key_wait_poll_until(std::min(loop_end, slaveState.requestTick + redraw_ticks));
    }
}

// An adapter or a hook waits for the line before the first request; false on ESC.
bool line_check() {
    if (slaveState.accessory == SlaveAccessory::none) return true;
    const bool adapter = slaveState.accessory == SlaveAccessory::line_adapter;
    // Counts readings in a row above the floor. An adapter needs three, and one reading at or
    // below -7000 starts the count again: -6500, -7200, -6000, -6000, -6000 passes on the fifth. A
    // hook needs a single reading above -1000, which also marks it off hook.
    int above = 0;
    for (;;) {
        if (adapter) {
            dsp_cmd.rxfreq = 3000;
        } else {
            dsp_cmd.word14 = 10;
            dsp_cmd.word15 = 60;
        }
        dsp_send_command(adapter ? cmd_line_level : cmd_hook_level, false);
        while (!dsp_result()) key_wait_ready();
        const std::int32_t level = dsp_res.rxlevel[0];
        above = level > (adapter ? line_level_floor : hook_level_floor) ? above + 1 : 0;
        if (above >= (adapter ? 3 : 1)) {
            slaveState.offHook = !adapter;
            return true;
        }
        if (!lineWait(50)) return false;
    }
}

// The answer back over the line.
void send_answer(AnswerBlock& answer) {
    answer.n = slaveState.request.n;
    answer.id = slaveState.request.id;
    // The number of words sent is built from count, so the clamp keeps the loop below inside the
    // answer's readings.
    answer.count = std::clamp(answer.count, 0, answer_readings);
    panel_delay(answer_delay_ms);
    // The order is fixed: circuit and prepare command first, then the wait for the processor, then
    // the words, and the send command last, once they and the length are in place.
    dsp_cmd.circuit = listen_circuit;
    dsp_send_command(dsp_cmd_setup, false);
    dsp_send_command(dsp_cmd_line_prepare, false);
    // The processor reports itself ready for the answer's words.
    while (!dsp_result()) key_wait_ready();
    std::int32_t words[answer_words];
    std::memcpy(words, &answer, sizeof words);
    // Only the header and the readings in use go out; a count of 3 sends answer_header_words + 3
    // words.
    const int length = answer_header_words + answer.count;
    for (int k = 0; k < length; ++k) dsp_write(line_block_address + static_cast<std::uint32_t>(k), words[k]);
    dsp_cmd.length = length;
    dsp_send_command(dsp_cmd_line_send, false);
}

// Everything back at rest.
void leave() {
    // The processor is stopped before the line is released and the relay goes to rest. word17 is
    // set back because listen leaves it at 1 for a looped line.
    dsp_stop();
    dsp_cmd.word17 = 0;
    dsp_send_command(cmd_release_line, false);
    line_relay(line_relay_rest);
    line_hardware(false);
    line_front_end_mode(0);
    lineModem.adapter = false;
    if (!dedicated()) remote_lamp(false);
    slaveState.looped = false;
    slaveState.telephone = false;
}

}  // namespace

void slaveIdentity(const RequestBlock& request, AnswerBlock& a) {
    std::memset(&a, 0, sizeof a);
    a.n = request.n;
    a.id = request.id;
    // The version number is the last reading that goes out; a reading placed behind it would need
    // a larger count.
    a.count = reading_version_number + 1;
    a.first_register = 1;
    // Bit 0 is the DC option and bit 1 a line adapter, so a unit with both reports 3.
    a.flags = (instrumentDcOption ? 1 : 0) | (slaveState.accessory == SlaveAccessory::line_adapter ? 2 : 0);
    a.common_level = hardwareConfig.MaxTransmitLevel;
    // The number travels in the upper 16 bits: 0x1234 becomes 0x12340000.
    a.readings[reading_identity_number] = static_cast<std::int32_t>(std::uint32_t{instrumentIdentityNumber()} << 16);
    putReadingsText(a, reading_serial, instrumentIdentity.serial_number, identity_serial_size);
    putReadingsText(a, reading_version, softwareVersion, identity_text_size);
    putReadingsText(a, reading_edition, hardwareConfig.EditionName, identity_text_size);
    putReadingsText(a, reading_hardware, instrumentIdentity.hardware_version, identity_hardware_size);
    putReadingsText(a, reading_device, instrumentIdentity.device_name, identity_device_size);
    a.readings[reading_version_number] = slave_version_number;
}

LineOutcome slaveExecute(const RequestBlock& q, AnswerBlock& a) {
    // The block is reused between requests, so it is cleared before any case fills it.
    std::memset(&a, 0, sizeof a);
    a.n = q.n;
    a.id = q.id;
    switch (q.id) {
    case request_poll: slaveIdentity(q, a); return LineOutcome::answered;
    case request_loop:
        // The tick is taken here, so the 4.5 s count from the moment the loop is carried out.
        slaveState.looped = true;
        slaveState.loopTick = ticks();
        line_relay(line_relay_loop);
        return LineOutcome::unanswered;
    case request_receive: return executeReceive(q, LineSide::slave, a);
    case request_timed_receive: return executeTimedReceive(q, LineSide::slave, a);
    case request_timed_transmit: return executeTimedTransmit(q, LineSide::slave, a);
    case request_multimeter: return executeMultimeter(q, a);
    // A num of 1 turns the tone on and any other value turns it off; it then lasts until the next
    // tone request.
    case request_tone: slaveState.tone = q.num == 1; return LineOutcome::unanswered;
    case request_telephone: slaveState.telephone = true; return LineOutcome::unanswered;
    case request_adapter: return executeAdapter(q);
    case request_restart: return LineOutcome::unanswered;
    case request_relay: return executeRelay(q);
    default: return LineOutcome::unanswered;
    }
}

void runSlavePass() {
    // Copied once per pass, so a change of slaveAccessoryFitted takes effect at the next start.
    slaveState.accessory = slaveAccessoryFitted;
    slaveState.looped = false;
    slaveState.telephone = false;
    slaveState.requests = 0;
    slaveState.offHook = false;
    slaveState.requestTick = ticks();
    line_hardware(true);
    line_relay(line_relay_listen);
    remote_lamp(true);
    draw_waiting();
    last_key = 0;
    if (!line_check()) {
        leave();
        return;
    }
    for (;;) {
        listen();
        const Heard heard = wait_for_request();
        if (heard == Heard::leave) break;
        if (heard == Heard::listen_again) continue;
        const RequestBlock& q = slaveState.request;
        ++slaveState.requests;
        slaveState.requestTick = ticks();
        // Both modes end with each new request. Only a loop or telephone request sets its own
        // again in slaveExecute, so this has to come before that call.
        slaveState.looped = false;
        slaveState.telephone = false;
        if (SlaveDebugFlag) debug_print(q);
        draw_status(command_text(q.id));
        // A false here, like an aborted outcome below, ends the whole pass and not just this
        // request.
        if (!lineWait(arrival_ms)) break;
        static AnswerBlock answer;
        const LineOutcome outcome = slaveExecute(q, answer);
        if (outcome == LineOutcome::aborted) {
            break;
        }
        if (outcome == LineOutcome::answered) send_answer(answer);
        if (q.id == request_restart) draw_waiting();
        else draw_status(slaveState.looped ? txt_slave_measuring : txt_slave_waiting);
        // Sets the relay to match the loop state, whatever position the request left it in.
        line_relay(slaveState.looped ? line_relay_loop : line_relay_listen);
    }
    leave();
}

std::uint8_t slaveModeAction() {
    runSlavePass();
    return 0;
}

void slaveColdStart() {
    // Clears everything, including the tone and the last request, which a new pass does not reset.
    std::memset(&slaveState, 0, sizeof slaveState);
    slaveAccessoryFitted = SlaveAccessory::none;
}
