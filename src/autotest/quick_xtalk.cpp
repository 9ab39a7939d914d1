/*
 * Measures the crosstalk between two pairs at one frequency and shows, saves and recalls the four
 * attenuations. quickXtalkAction owns the screen: it swaps the settings in, builds a fresh
 * currentProgram and then polls the slave and the keys until ESC or POWER. START goes through run
 * and reading_pair to quickXtalkReading, which sends one request per result; the values land in
 * xs, from which the blocks are drawn. save copies xs into currentProgram.measured, and
 * showQuickXtalkResult reads the same fields back. A change of mode, frequency or impedance clears
 * the results, since they hold only for the settings they were measured with.
 */
#include "autotest/quick_xtalk.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "autotest/auto_results.h"
#include "autotest/exchange.h"
#include "autotest/far_end_esel.h"
#include "autotest/slave_status.h"
#include "autotest/system_catalogue.h"
#include "core/hardware_config.h"
#include "core/message_screen.h"
#include "core/settings.h"
#include "data/text_ids.h"
#include "platform/catalogue.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/text_field.h"
#include "singletest/levels.h"
#include "singletest/parameter_editors.h"
#include "singletest/single_test_settings.h"

// The frequency counts in 0.1 kHz while the hertz flag is 0, so 400 is 40.0 kHz.
QuickXtalkSettings quickXtalkSettings{400, 0, 2};

namespace {

constexpr int block_x = 6;
constexpr int block_w = 198;
constexpr std::uint8_t block_h = 47;
constexpr std::uint8_t single_block_y = 80;
constexpr std::uint8_t next_block_y = 38;
constexpr std::uint8_t fext_block_y = 125;
constexpr int master_x = 60;
constexpr int slave_x = 168;
constexpr int impedance_x = 212;
constexpr int frequency_x = 265;
constexpr std::uint8_t values_y = 214;
constexpr int editor_x = 271;
constexpr std::uint8_t editor_y = 210;
constexpr std::uint32_t pair_pause_ms = 500;
// In 0.01 dB like the readings: 6.00 dB above the common level.
constexpr std::int32_t level_above_common = 600;

// Results by index: NEXT at the master, NEXT at the slave, FEXT at the master, FEXT at the slave.
struct XtalkState {
    XtalkMode mode;
    std::int32_t result[4];
    // Keeps draw_keys from offering SAVE for results that came from a stored program.
    bool recalled;
};
XtalkState xs;
SlaveWatch watch = slaveWatchAt(208, 14);

// One measured value is enough, so a run that broke off after its first reading can still be
// saved.
bool has_result() {
    return std::any_of(std::begin(xs.result), std::end(xs.result), [](std::int32_t v) { return v != value_unset; });
}

void clear_results() {
    for (std::int32_t& v : xs.result) v = value_unset;
}

// Frequency in 0.1 kHz whatever the resolution.
std::int32_t tenths_of_khz(const QuickXtalkSettings& s) { return s.hz_resolution ? s.frequency / 100 : s.frequency; }

// The measuring command of a band: above 100 kHz, from 10 to 100 kHz, below 10 kHz.
std::int32_t by_band(std::int32_t f, std::int32_t high, std::int32_t middle, std::int32_t low) {
    // The bounds are in 0.1 kHz and both belong to the middle band: 1000 (100.0 kHz) and 100 (10.0
    // kHz) give middle, 1001 gives high, 99 gives low.
    return f > 1000 ? high : f >= 100 ? middle : low;
}

// ---- drawing ------------------------------------------------------------------------------

void diagonal(int x0, int y0, int x1, int y1) {
    // Stepping along the longer axis leaves no gaps. The divisor is held at 1 or more for the case
    // where both ends coincide and steps is 0.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    for (int i = 0; i <= steps; ++i)
        pixel_on(x0 + (x1 - x0) * i / std::max(steps, 1), static_cast<std::uint8_t>(y0 + (y1 - y0) * i / std::max(steps, 1)));
}

// The two pairs between the two instruments, and the path of the crosstalk.
void draw_pairs(XtalkKind kind, std::uint8_t y) {
    draw_layer = layer_base;
    // The instrument boxes start at columns 6 and 180, which leaves 150 columns for the lines
    // between them.
    const int left = block_x, right = block_x + block_w - 24;
    frame_box(left, y, 24, block_h, 1);
    frame_box(right, y, 24, block_h, 1);
    const std::uint8_t l1 = static_cast<std::uint8_t>(y + 12), l2 = static_cast<std::uint8_t>(y + 34);
    hline(left + 24, l1, right - left - 24, 1);
    hline(left + 24, static_cast<std::uint8_t>(l1 + 3), right - left - 24, 1);
    hline(left + 24, l2, right - left - 24, 1);
    hline(left + 24, static_cast<std::uint8_t>(l2 + 3), right - left - 24, 1);
    select_font(0);
    text_at(left + 90, static_cast<std::uint8_t>(l1 - 9));
    lcd_printf("L1");
    text_at(left + 90, static_cast<std::uint8_t>(l2 + 5));
    lcd_printf("L2");
    select_font(1);
    // NEXT is drawn as a short diagonal at each end, because it is received where it is sent; FEXT
    // as two diagonals that cross the whole length to the other pair at the other end.
    if (kind == xtalk_kind_next) {
        diagonal(left + 34, l1 + 4, left + 52, l2 - 1);
        diagonal(right - 10, l1 + 4, right - 28, l2 - 1);
    } else {
        diagonal(left + 34, l1 + 4, right - 10, l2 - 1);
        diagonal(right - 10, l1 + 4, left + 34, l2 - 1);
    }
}

void print_value(int x, std::uint8_t y, std::int32_t v) {
    // Blanked first, so a shorter or missing value leaves nothing of the old one. Values are in
    // 0.01 dB: 6543 prints as 65.4.
    fill_box(x, y, 44, 12, 0);
    if (v == value_unset) return;  // unmeasured: blank
    text_at(x, y);
    lcd_printf("%5.1f", v * 0.01);
}

void draw_results_row(std::uint8_t y, std::int32_t at_master, std::int32_t at_slave) {
    fill_box(block_x, y, block_w + 70, 12, 0);
    print_text_at(master_x, y, txt_qx_master);
    // The value starts after the measured width of the label, so a label text of another length
    // shifts value and unit together.
    const int mx = master_x + text_width(txt_qx_master) + 2;
    print_value(mx, y, at_master);
    print_text_at(mx + 44, y, txt_st_db);
    print_text_at(slave_x, y, txt_qx_slave);
    const int sx = slave_x + text_width(txt_qx_slave) + 2;
    print_value(sx, y, at_slave);
    print_text_at(sx + 44, y, txt_st_db);
}

void draw_block(XtalkKind kind, std::uint8_t y) {
    print_text_centred_at(block_x + block_w / 2, static_cast<std::uint8_t>(y - 12), kind == xtalk_kind_next ? txt_qx_next : txt_qx_fext);
    draw_pairs(kind, y);
    const int first = kind == xtalk_kind_next ? 0 : 2;
    draw_results_row(static_cast<std::uint8_t>(y + block_h + 2), xs.result[first], xs.result[first + 1]);
}

void draw_blocks() {
    draw_layer = layer_base;
    // The cleared area ends before column 208, where the SLAVE box stands, and before row 210,
    // where the frequency editor opens.
    fill_box(0, 24, 206, 186, 0);
    switch (xs.mode) {
    case xtalk_next: draw_block(xtalk_kind_next, single_block_y); break;
    case xtalk_fext: draw_block(xtalk_kind_fext, single_block_y); break;
    case xtalk_both:
        draw_block(xtalk_kind_next, next_block_y);
        draw_block(xtalk_kind_fext, fext_block_y);
        break;
    default: print_text_centred_at(105, 100, txt_qx_please_select); break;
    }
}

void draw_values() {
    const std::uint8_t previous = current_font;
    fill_box(impedance_x - 2, values_y - 1, 320 - impedance_x + 2, 10, 0);
    select_font(0);
    text_at(impedance_x, values_y);
    printImpedance(singleTestSettings.impedanceIndex);
    // Past the selector's highlight, which covers 30 columns.
    print_text_at(impedance_x + 31, values_y, txt_st_ohm);
    printFrequency(frequency_x, values_y, TestFrequency{singleTestSettings.frequency, singleTestSettings.hzResolution});
    lcd_printf(" ");  // the unit apart from the last digit, as "Ohm" stands apart
    print_text(txt_st_khz);
    select_font(previous);
}

// The mode already chosen gets no label. The labels depend on xs, so they are drawn again after a
// run and after each change of settings.
void draw_keys() {
    softkey_clear_all();
    if (has_result() && !xs.recalled) softkey_label(1, txt_st_sk_save);
    if (xs.mode != xtalk_next) softkey_label(2, txt_qx_next);
    if (xs.mode != xtalk_fext) softkey_label(3, txt_qx_fext);
    if (xs.mode != xtalk_both) softkey_label(4, txt_qx_both);
    softkey_label(5, txt_st_sk_z);
    softkey_label(6, txt_qx_sk_freq);
}

void draw_screen() {
    clear_all_layers();
    draw_layer = layer_base;
    select_font(1);
    print_text_centred_at(160, 2, txt_qx_title);
    draw_blocks();
    drawSlaveBox(watch);
    draw_values();
    draw_keys();
}

// ---- settings ------------------------------------------------------------------------------

// The screen works on the single tests' frequency and impedance: they are swapped in while it is
// open, and the single tests get their own back when it is left.
QuickXtalkSettings current() {
    return QuickXtalkSettings{singleTestSettings.frequency, singleTestSettings.hzResolution, singleTestSettings.impedanceIndex};
}

void make_current(const QuickXtalkSettings& s) {
    singleTestSettings.frequency = s.frequency;
    singleTestSettings.hzResolution = s.hz_resolution;
    singleTestSettings.impedanceIndex = s.impedance;
}

// The settings sit in the system record while the screen is open.
void to_system_record() {
    SystemParameters& s = currentProgram.system_block.system;
    // This group uses the tone fields for other things than tones: min_tone[0] is the frequency,
    // min_tone[1] the hertz flag and max_tone[0] the impedance index.
    s.multi.min_tone[0] = singleTestSettings.frequency;
    s.multi.min_tone[1] = singleTestSettings.hzResolution;
    s.multi.max_tone[0] = singleTestSettings.impedanceIndex;
}

void set_up_program() {
    // Starting from zero bytes keeps anything of the program loaded before out of the stored
    // result. The template overwrites the whole system record, so to_system_record has to come
    // last.
    std::memset(&currentProgram, 0, sizeof currentProgram);
    currentProgram.header.group = group_quick_xtalk;
    char text[text_buffer_size];
    copy_text(txt_qx_system_name, text);
    copy_text_field(currentProgram.header.system_name, text);
    copy_text(txt_qx_depth, text);
    copy_text_field(currentProgram.header.depth_text, text);
    currentProgram.system_block.system = systemTemplate(template_multi_tone);
    currentProgram.cable_block.cable = blankCableParameters();
    to_system_record();
}

void choose_impedance() {
    const bool low = frequencyIsLow(singleTestSettings.frequency, singleTestSettings.hzResolution);
    // At a low frequency the choice runs from impedance_600 to the last index of the hardware,
    // otherwise from 0 to 3.
    const int last = hardwareConfig.LastImpedanceIndex;
    impedanceSelector(low ? impedance_600 : 0, low ? last : 3, singleTestSettings.impedanceIndex, impedance_x, values_y);
}

// The frequency editor takes one key at a time, so the SLAVE box keeps polling while it is
// open. The value being edited stays in the editor until ENTER or ESC ends it.
EditorField frequency_field{editor_x, editor_y, false};
TestFrequency edited_frequency{};

void open_frequency_editor() {
    frequency_field = EditorField{editor_x, editor_y, true};
    // A copy is edited, so singleTestSettings keeps the old frequency until edit_frequency takes
    // the new one over; leaving with POWER drops the copy.
    edited_frequency = TestFrequency{singleTestSettings.frequency, singleTestSettings.hzResolution};
    fill_box(frequency_x - 2, values_y - 1, 320 - frequency_x + 2, 10, 0);
    // The field shows the value being edited, marked as the single tests mark theirs; a key
    // the editor does not know only prints it.
    highlight_bar(editor_x - 1, editor_y, 30);
    frequencyEditor(frequency_field, 0, edited_frequency);
}

// A key for the open editor; true when it ended the editing and the new frequency holds.
bool edit_frequency(std::uint8_t key) {
    frequencyEditor(frequency_field, key, edited_frequency);
    if (frequency_field.editing) return false;
    // With the hertz flag set, 4000 Hz becomes 40, that is 4.0 kHz; 50 Hz would give 0, so it is
    // raised to 1, the smallest step.
    TestFrequency f = edited_frequency;
    // The test keeps its frequency in 0.1 kHz.
    if (f.hzResolution) f = TestFrequency{static_cast<std::int16_t>(std::max(f.frequency / 100, 1)), 0};
    singleTestSettings.frequency = f.frequency;
    singleTestSettings.hzResolution = f.hzResolution;
    // The impedance has to follow the frequency, because choose_impedance offers another index
    // range at low frequencies than at high ones.
    singleTestSettings.impedanceIndex =
        autoImpedance(singleTestSettings.impedanceIndex, frequencyIsLow(f.frequency, f.hzResolution));
    return true;
}

// ---- the run --------------------------------------------------------------------------------

// A pair of readings and the pause after them; false when one failed or ESC stopped the run.
bool reading_pair(XtalkKind kind, int first) {
    const QuickXtalkSettings at = current();
    for (int i = 0; i < 2; ++i) {
        const std::int32_t v = quickXtalkReading(kind, i == 0 ? xtalk_at_master : xtalk_at_slave, at, watch.common_level);
        if (v == xtalk_failed) return false;
        // Stored as soon as it arrives, so when the slave reading fails the master result stays
        // and can still be shown and saved.
        xs.result[first + i] = v;
    }
    // The key is looked at only after both readings; ESC or POWER then stops the run, but both
    // results are kept.
    const std::uint8_t key = waitOrKey(pair_pause_ms);
    return key != KEY_ESC && key != KEY_POWER;
}

void run() {
    clear_results();
    draw_blocks();
    draw_keys();
    slaveBoxLines(watch, {txt_slave_measuring});
    // The time is taken before the first reading, so the program carries the start of its run.
    clock_read();
    currentProgram.header.time_stamp = fields_to_clock(clock_fields);
    bool ok = true;
    if (xs.mode == xtalk_next || xs.mode == xtalk_both) ok = reading_pair(xtalk_kind_next, 0);
    // Skipped once the NEXT pair failed or was stopped; the FEXT results then stay value_unset and
    // print as blanks.
    if (ok && (xs.mode == xtalk_fext || xs.mode == xtalk_both)) ok = reading_pair(xtalk_kind_fext, 2);
    draw_blocks();
    draw_keys();
    if (!ok) slaveBoxLines(watch, {txt_slave_please_wait});
}

void save() {
    if (!has_result()) return;
    MeasuredData& m = currentProgram.measured;
    // Results have 32 bits here and 16 in the record; clamping keeps an extreme value from
    // wrapping round: 40000 becomes 32767.
    auto field = [](std::int32_t v) { return static_cast<std::int16_t>(std::clamp<std::int32_t>(v, -32767, 32767)); };
    // The first index is the receiving end, 0 master and 1 slave; showQuickXtalkResult relies on
    // this order.
    m.single.next[0][0] = field(xs.result[0]);
    m.single.next[1][0] = field(xs.result[1]);
    m.single.fext[0][0] = field(xs.result[2]);
    m.single.fext[1][0] = field(xs.result[3]);
    stampMasterIdentity(m);
    to_system_record();
    saveAutoResult();
}

}  // namespace

void quickXtalkColdStart() { quickXtalkSettings = QuickXtalkSettings{400, 0, 2}; }

std::int32_t quickXtalkReading(XtalkKind kind, XtalkEnd end, const QuickXtalkSettings& at, std::int32_t common_level) {
    const std::int32_t f = tenths_of_khz(at);
    RequestBlock q{};
    q.num = 1;
    q.step = 0;
    q.num1 = 1;
    q.avg = 5;
    q.freq = at.frequency;
    q.resolution = 0;
    q.filter = 0;
    q.masterimp = q.slaveimp = at.impedance;
    // From impedance_600 upwards the level is fixed at 0; below that it follows the common level,
    // so -1000 there gives -400.
    q.txlevel = at.impedance >= impedance_600 ? 0 : common_level + level_above_common;
    q.txsetcmd = by_band(f, 8714, 8715, 8717);
    // At 40.0 kHz (f = 400) the middle commands apply: 8715 for txsetcmd, and 2823 to receive NEXT
    // or 2822 to receive FEXT.
    const std::int32_t receive = kind == xtalk_kind_next ? by_band(f, 2821, 2823, 2825) : by_band(f, 2820, 2822, 2824);
    constexpr std::int32_t transmit = 2819;
    // For NEXT only the receiving end gets a command, and the other end's command and circuit stay
    // 0. For FEXT the receiving end gets the receive command and circuit 1, the opposite end the
    // transmit command and circuit 2.
    if (kind == xtalk_kind_next) {
        q.id = end == xtalk_at_master ? 1 : 2;
        q.mastercmd = end == xtalk_at_master ? receive : 0;
        q.slavecmd = end == xtalk_at_master ? 0 : receive;
        q.mastercirc = end == xtalk_at_master ? 4 : 0;
        q.slavecirc = end == xtalk_at_master ? 0 : 4;
    } else {
        q.id = end == xtalk_at_master ? 4 : 3;
        q.mastercmd = end == xtalk_at_master ? receive : transmit;
        q.slavecmd = end == xtalk_at_master ? transmit : receive;
        q.mastercirc = end == xtalk_at_master ? 1 : 2;
        q.slavecirc = end == xtalk_at_master ? 2 : 1;
    }
    q.reserved[0] = far_end_kind_xtalk;
    static AnswerBlock answer;
    const int delivered = sendRequest(q, answer);
    // readings[0] may be used only after this check has found at least one reading.
    if (trustedReadings(answer, delivered) < 1) return xtalk_failed;
    // Transmit level minus received level: sent at 600 and received at -5400 gives 6000, or 60.00
    // dB.
    return q.txlevel - answer.readings[0];
}

std::uint8_t quickXtalkAction() {
    // Saved before anything is overwritten and given back after the loop. Every way out has to go
    // through open = false, or the single tests would be left with this screen's settings.
    const QuickXtalkSettings single = current();
    make_current(quickXtalkSettings);
    xs = XtalkState{xtalk_both, {}, false};
    // The empty braces above give zeros; this sets the value_unset mark that has_result and
    // print_value test for.
    clear_results();
    frequency_field.editing = false;
    watch = slaveWatchAt(208, 14);
    set_up_program();
    draw_screen();
    for (bool open = true; open;) {
        pollSlaveStatus(watch);
        if (!key_poll()) continue;
        const std::uint8_t key = last_key = get_key();
        // An open editor gets each key, ESC included; only POWER goes past it and closes the
        // screen.
        if (frequency_field.editing && key != KEY_POWER) {
            if (!edit_frequency(key)) continue;
            clear_results();
            to_system_record();
            draw_screen();
            continue;
        }
        switch (key) {
        case KEY_ESC:
        case KEY_POWER: open = false; continue;
        case KEY_F1:
            if (!has_result()) continue;
            save();
            // last_key may have changed during saving: POWER pressed there closes this screen too.
            if (last_key == KEY_POWER) open = false;
            break;
        case KEY_F2:
        case KEY_F3:
        case KEY_F4:
            xs.mode = key == KEY_F2 ? xtalk_next : key == KEY_F3 ? xtalk_fext : xtalk_both;
            clear_results();
            break;
        case KEY_F5:
            choose_impedance();
            clear_results();
            break;
        case KEY_F6:
            open_frequency_editor();
            continue;
        // A run draws its own results and changes no settings, so the record update and full
        // redraw below are skipped.
        case KEY_START:
            run();
            continue;
        default: continue;
        }
        to_system_record();
        if (open) draw_screen();
    }
    // The screen's settings are kept for the next visit before the single tests' values overwrite
    // them.
    quickXtalkSettings = current();
    make_current(single);
    return 0;
}

int showQuickXtalkResult(const TestProgram& stored) {
    // The stored program replaces the current one; the address test avoids copying the program
    // onto itself.
    if (&stored != &currentProgram) currentProgram = stored;
    const MeasuredData& m = currentProgram.measured;
    xs = XtalkState{xtalk_both, {m.single.next[0][0], m.single.next[1][0], m.single.fext[0][0], m.single.fext[1][0]}, true};
    clear_all_layers();
    draw_layer = layer_base;
    select_font(1);
    print_text_centred_at(160, 2, txt_qx_title);
    draw_blocks();
    const TestProgramHeader& h = currentProgram.header;
    print_text_at(10, 196, txt_esel_object);
    // One byte more than the field and zero-filled, so a name that uses the full width still ends
    // in a zero for the "%s" below.
    char name[program_name_size + 1] = {};
    std::copy_n(h.program_name, program_name_size, name);
    text_at(70, 196);
    lcd_printf("%s", name);
    print_text_at(170, 196, txt_date_);
    print_date_short(h.time_stamp, 215, 196);
    print_time(h.time_stamp, 275, 196);
    last_key = wait_keys(1, KEY_POWER);
    return 0;
}
