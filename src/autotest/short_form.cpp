/*
 * Shows the result of an automatic test as a table with one row per quantity, and lets the keys
 * open a row, save the result or leave. showShortForm resets the file-wide form state, takes a
 * layout from currentProgram and draws; the first draw_form also runs the qualification, and later
 * redraws reuse its flags. The key handlers ignore their argument and work on form. A layout's
 * table and a row number together give the text, the ResultKind and the flag, so the row tables,
 * the flag order and row_measured have to change together.
 */
#include "autotest/short_form.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

#include "autotest/auto_results.h"
#include "autotest/capacity.h"
#include "autotest/esel_result.h"
#include "autotest/parameter_pages.h"
#include "autotest/quick_xtalk.h"
#include "autotest/result_pages.h"
#include "autotest/system_params.h"
#include "autotest/unsaved_prompt.h"
#include "core/hardware_config.h"
#include "core/screen.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"
#include "platform/text_field.h"

namespace {

constexpr std::uint8_t service_y = 2;
constexpr std::uint8_t title_y = 14;
constexpr std::uint8_t system_y = 30, program_y = 42, object_y = 54, date_y = 66, verdict_y = 82;
constexpr int head_x = 6, value_x = 112;
constexpr std::uint32_t value_right = 310;  // the header values end before this column
constexpr std::uint8_t first_row_y = 104, row_pitch = 12;
constexpr int label_x = 6;
constexpr int pair_x[2] = {206, 250};
constexpr int pair_label_w = 13;
constexpr int mark_dx = 15;
constexpr int link_x = 223;
constexpr std::uint8_t select_y = 212;

// A row's text and the ResultKind it opens; the DMM row is always the last of a table.
struct FormRow {
    std::uint32_t text;
    int kind;
};
// The order of the rows carries meaning in all three tables. shortFormRowFlag uses the row number
// as the flag index, and shortFormLayout shows only the first rows after a SHORT run, so curves
// that only LONG measures must come after the others.
constexpr FormRow multi_rows[] = {
    {txt_sf_row_cable_loss, 18}, {txt_sf_row_noise_r, 19}, {txt_sf_row_noise_c, 21},
    {txt_sf_row_snr_down, 20},   {txt_sf_row_snr_up, 22},  {txt_return_loss, 23},
    {txt_impedance, 24},         {txt_balance, 25},        {txt_sf_row_dmm, kind_dmm_page},
};
constexpr FormRow one_pair_rows[] = {
    {txt_sf_row_cable_loss, 1}, {txt_sf_row_noise_spectrum, 2}, {txt_sf_row_snr, 3}, {txt_return_loss, 4},
    {txt_impedance, 5},         {txt_balance, 6},               {txt_sf_row_dmm, kind_dmm_page},
};
constexpr FormRow two_pair_rows[] = {
    {txt_sf_row_cable_loss, 1}, {txt_sf_row_noise_spectrum, 2}, {txt_sf_row_snr, 3},
    {txt_return_loss, 4},       {txt_impedance, 5},             {txt_balance, 6},
    {txt_se_fext, 7},           {txt_se_next, 8},               {txt_sf_row_dmm, kind_dmm_page},
};
struct FormTable {
    const FormRow* rows;
    int size;
};
// By ShortFormTable.
constexpr FormTable form_tables[] = {
    {multi_rows, static_cast<int>(std::size(multi_rows))},
    {one_pair_rows, static_cast<int>(std::size(one_pair_rows))},
    {two_pair_rows, static_cast<int>(std::size(two_pair_rows))},
};


// The arrays lie at odd offsets of the packed record: read value by value, never by pointer.
bool any_set(const std::uint8_t* at, int values) {
    // A single value other than value_unset is enough, and a measured 0 counts as set.
    for (int i = 0; i < values; ++i) {
        std::int16_t v;
        std::memcpy(&v, at + 2 * i, 2);
        if (v != value_unset) return true;
    }
    return false;
}

// Multi-tone and single-carrier offsets are both counted from this one address, so the caller must
// know from the group which set of arrays the record holds.
const std::uint8_t* arrays_base() {
    return reinterpret_cast<const std::uint8_t*>(&currentProgram.measured) + offsetof(MeasuredData, multi);
}

// A LONG run leaves a value in one of the curves only LONG measures; a failed step of it does
// not make the run SHORT.
bool long_curves_measured(bool multi) {
    const std::uint8_t* a = arrays_base();
    if (multi) {
        // The count runs on past dmtReturnLoss over three arrays of two ends each, so those three
        // must stay next to each other in the record.
        return any_set(a + offsetof(MultiToneArrays, dmtReturnLoss), 3 * 2 * dmt_point_values);
    }
    // The same with a pair index: three arrays of two pairs by two ends from returnLoss on, then
    // two arrays of two ends from fext on.
    return any_set(a + offsetof(SingleCarrierArrays, returnLoss), 3 * 2 * 2 * sc_points) ||
           any_set(a + offsetof(SingleCarrierArrays, fext), 2 * 2 * sc_points);
}

float capacitance(bool multi, int pair) { return pairDcValues(currentProgram.measured, multi, pair).capacitance; }

// Whether the data a row shows holds any value, for each end it shows. The rate rows are judged
// by the rate verdict, which fails where nothing could be computed.
bool row_measured(const ShortFormLayout& l, int row, int pair) {
    const int kind = shortFormRowKind(l, row);
    const std::uint8_t* a = arrays_base();
    // Blocks are ordered by pair and then by end, two bytes a value: with two ends, pair 1 end 0
    // is block 1 * 2 + 0 = 2. Each end shown must hold something, so one empty end fails the row.
    auto sc = [&](std::size_t field, int ends) {
        for (int end = 0; end < ends; ++end)
            if (!any_set(a + field + 2 * sc_points * (pair * ends + end), sc_points)) return false;
        return true;
    };
    // These arrays have ends but no pair index, so both pair columns get the same answer.
    auto sc_by_end = [&](std::size_t field) {
        return any_set(a + field, sc_points) && any_set(a + field + 2 * sc_points, sc_points);
    };
    auto dmt = [&](std::size_t field) {
        return any_set(a + field, dmt_point_values) && any_set(a + field + 2 * dmt_point_values, dmt_point_values);
    };
    switch (kind) {
    case 1: return sc(offsetof(SingleCarrierArrays, loss), 1);
    case 2: return sc(offsetof(SingleCarrierArrays, noise), 2);
    case 4: return sc(offsetof(SingleCarrierArrays, returnLoss), 2);
    case 5: return sc(offsetof(SingleCarrierArrays, impedance), 2);
    case 6: return sc(offsetof(SingleCarrierArrays, balance), 2);
    case 7: return sc_by_end(offsetof(SingleCarrierArrays, fext));
    case 8: return sc_by_end(offsetof(SingleCarrierArrays, next));
    case 18: return any_set(a + offsetof(MultiToneArrays, toneLoss), tone_values);
    case 19: return any_set(a + offsetof(MultiToneArrays, noiseDown), tone_values);
    case 21: return any_set(a + offsetof(MultiToneArrays, noiseUp), tone_values);
    case 23: return dmt(offsetof(MultiToneArrays, dmtReturnLoss));
    case 24: return dmt(offsetof(MultiToneArrays, dmtImpedance));
    case 25: return dmt(offsetof(MultiToneArrays, dmtBalance));
    // The capacitance alone stands for the multimeter values, as it does in shortFormLayout.
    case kind_dmm_page: return capacitance(l.table == table_multi_tone, pair) != float_unset;
    // The rate kinds 3, 20 and 22 end here, which leaves them to the rate check in
    // qualifyShortForm.
    default: return true;
    }
}

// flags holds results only once qualification_done is set. saved decides both whether the object
// name is printed and whether ESC asks before leaving.
struct FormState {
    ShortFormLayout layout;
    QualificationFlags flags;
    bool qualification_done;
    bool after_run;
    bool saved;
    int row;
    int column;  // 0 L1, 1 L2
    Screen screen;
};

FormState form;

bool link_row(int row) {
    const int kind = shortFormRowKind(form.layout, row);
    return form.layout.table == table_two_pair && (kind == 7 || kind == 8);
}

std::uint32_t row_text(int row) { return form_tables[form.layout.table].rows[row].text; }

std::uint8_t row_y(int row) { return static_cast<std::uint8_t>(first_row_y + row_pitch * row); }

// One cleared flag among the shown rows fails the pair. Rows that are not shown, such as the LONG
// curves after a SHORT run, have no say.
bool pair_passed(int pair) {
    for (int row = 0; row < form.layout.rows; ++row)
        if (!form.flags[pair][shortFormRowFlag(form.layout, row)]) return false;
    return true;
}

// A text field of the program header at the cursor, to the header's right edge. A recalled
// record's field may be full without its end mark: no more than the field is read.
template <std::size_t N>
void print_header_field(const char (&field)[N]) {
    // The extra zeroed byte ends the text even when all N characters are in use.
    char text[N + 1] = {};
    std::memcpy(text, field, N);
    print_str_clipped(text, value_right);
}

void print_verdict(bool pass) { print_text(pass ? txt_sf_pass : txt_sf_fail); }

void draw_verdict() {
    print_text_at(head_x, verdict_y, txt_sf_qualification);
    // The free sequence keeps the heading but gets no verdict, because its flags are never filled
    // in.
    if (!form.layout.qualified) return;
    text_at(value_x, verdict_y);
    const ShortFormLayout& l = form.layout;
    // The two-pair group gets one verdict that needs every shown pair to pass. Elsewhere two shown
    // pairs are judged separately and printed side by side.
    if (l.table == table_two_pair && currentProgram.header.group == group_two_pair) {
        print_verdict(pair_passed(0) && (!l.pair[1] || pair_passed(1)));
    } else if (l.pair[0] && l.pair[1]) {
        print_verdict(pair_passed(0));
        print_text(txt_sf_verdict_join);
        print_verdict(pair_passed(1));
    } else {
        // With pair_mode 1 only L2 is shown, so its flags decide.
        print_verdict(pair_passed(l.pair[0] ? 0 : 1));
    }
}

// Prints bit sums from lineCapacity, which is why draw_form calls it a second time after the
// qualification. Font 1 is selected again at the end, as the rest of the form follows without
// choosing a font.
void draw_service_line() {
    if (!ServiceFlag) return;
    const std::uint8_t g = currentProgram.header.group;
    const int code = currentProgram.cable_block.cable.line_code;
    select_font(0);
    text_at(head_x, service_y);
    if (g == group_adsl)
        lcd_printf("Sys: %d/%d   L1: Down_b=%d  Up_b=%d", code, currentProgram.system_block.system.system_code,
                   lineCapacity.bit_sum[0], lineCapacity.bit_sum[1]);
    else if (g == group_one_pair || g == group_two_pair)
        lcd_printf("Sys: %d   L1: %d  L2: %d", code, 0, 0);
    select_font(1);
}

// A link row gets one bar across both columns: w is 250 + 13 - 206 = 57 and the bar 59 wide,
// against 15 for a single column. The help topic is set here too, so a change of row that did not
// come through here would leave the old help in place.
void draw_cursor() {
    const int x = link_row(form.row) ? pair_x[0] : pair_x[form.column];
    const int w = link_row(form.row) ? pair_x[1] + pair_label_w - pair_x[0] : pair_label_w;
    highlight_bar(x, row_y(form.row), w + 2);
    form.screen.helpTopic = resultKindHelp(shortFormRowKind(form.layout, form.row));
}

// Rebuilds the whole screen from the frame to the cursor, so it can follow any page that has drawn
// over the form.
void draw_form() {
    screenFrame(form.screen);
    const TestProgramHeader& h = currentProgram.header;
    draw_service_line();
    print_text_centred_at(160, title_y, txt_sf_title);
    print_text_at(head_x, system_y, txt_rs_system_colon);
    text_at(value_x, system_y);
    print_header_field(h.system_name);
    print_text_at(head_x, program_y, txt_rs_program_colon);
    text_at(value_x, program_y);
    print_header_field(h.depth_text);
    // A fresh result has no object name to show until it is saved.
    if (form.saved) {
        print_text_at(head_x, object_y, txt_sf_object);
        text_at(value_x, object_y);
        print_header_field(h.program_name);
    }
    print_text_at(head_x, date_y, txt_date_);
    print_date_long(h.time_stamp, value_x, date_y);
    print_time(h.time_stamp, value_x + 80, date_y);
    // Runs once per entry, with the header already on the screen. Coming back from a detail page
    // reuses the flags rather than judging the curves again.
    if (form.layout.qualified && !form.qualification_done) {
        qualifyShortForm(form.layout, form.flags);
        form.qualification_done = true;
        draw_service_line();
    }
    for (int row = 0; row < form.layout.rows; ++row) {
        print_text_at(label_x, row_y(row), row_text(row));
        for (int pair = 0; pair < 2; ++pair) {
            if (!form.layout.pair[pair]) continue;
            print_text_at(pair_x[pair], row_y(row), pair == 0 ? txt_l1 : txt_l2);
            if (form.layout.qualified && !form.flags[pair][shortFormRowFlag(form.layout, row)])
                print_text_at(pair_x[pair] + mark_dx, row_y(row), txt_sf_fail_mark);
        }
        if (link_row(row) && form.layout.rows >= 8 && form.layout.pair[0] && form.layout.pair[1])
            print_text_at(link_x, row_y(row), txt_sf_pair_link);
    }
    draw_verdict();
    print_text_centred_at(160, select_y, txt_sf_select);
    draw_cursor();
}

// The column where the cursor starts; it must be a shown one, so it is L2 when L1 is absent.
int first_column() { return form.layout.pair[0] ? 0 : 1; }

std::uint8_t move_row(void*) {
    const int step = (last_key == KEY_UP || last_key == KEY_XUP) ? -1 : 1;
    const bool free_sequence = currentProgram.header.group == group_free_sequence;
    int row = form.row;
    // Adding rows keeps the sum from going negative: up from row 0 of 8 gives 7 % 8 = 7. In the
    // free sequence the cursor steps over row 2, so down from row 1 lands on 3. The test for more
    // than one row makes sure the loop ends.
    do {
        row = (row + step + form.layout.rows) % form.layout.rows;
    } while (free_sequence && row == 2 && form.layout.rows > 1);
    form.row = row;
    draw_cursor();
    return screen_stay;
}

std::uint8_t move_column(void*) {
    const bool right = last_key == KEY_RIGHT || last_key == KEY_XRIGHT;
    // With a single pair shown the column stays where first_column put it, and left and right
    // change nothing.
    if (form.layout.pair[0] && form.layout.pair[1]) form.column = right ? 1 : 0;
    draw_cursor();
    return screen_stay;
}

std::uint8_t open_row(void*) {
    // A link row has one result for both pairs, so it is opened with pair 0 whatever the column.
    const int pair = link_row(form.row) ? 0 : form.column;
    showResultRow(shortFormRowKind(form.layout, form.row), pair);
    // The power key pressed inside the detail page is passed on by leaving at once, without a
    // redraw; last_key still holds it for the callers. Any other way back needs the form drawn
    // again.
    if (last_key == KEY_POWER) return screen_leave;
    draw_form();
    return screen_stay;
}

std::uint8_t open_parameters(void*) {
    showParameterPages();
    if (last_key == KEY_POWER) return screen_leave;
    draw_form();
    return screen_stay;
}

// The program goes into the store with this instrument's identity and version.
std::uint8_t save(void*) {
    // The identity goes into the record before saveAutoResult runs, so that the stored copy
    // carries it. Only a return of 1 marks the result as saved; after any other value an unsaved
    // result stays unsaved and ESC goes on asking.
    MeasuredData& m = currentProgram.measured;
    std::memset(m.reserved2, 0, sizeof m.reserved2);
    m.masterId = instrumentIdentityNumber();
    stampMasterIdentity(m);
    if (saveAutoResult() == 1) form.saved = true;
    draw_form();
    return screen_stay;
}

// Depends on the run and not on saved, so SAVE stays on offer after a successful save.
bool save_shown(void*) { return form.after_run; }
bool parameters_shown(void*) { return currentProgram.header.group != group_free_sequence; }

constexpr ScreenKey form_keys[] = {
    {KEY_UP, 0, move_row, nullptr},
    {KEY_XUP, 0, move_row, nullptr},
    {KEY_DOWN, 0, move_row, nullptr},
    {KEY_XDOWN, 0, move_row, nullptr},
    {KEY_LEFT, 0, move_column, nullptr},
    {KEY_XLEFT, 0, move_column, nullptr},
    {KEY_RIGHT, 0, move_column, nullptr},
    {KEY_XRIGHT, 0, move_column, nullptr},
    {KEY_ENTER, 0, open_row, nullptr},
    {KEY_F1, txt_st_sk_save, save, save_shown},
    {KEY_F6, txt_key_param, open_parameters, parameters_shown},
    {0, 0, nullptr, nullptr},
};

}  // namespace

// Works from the group, pair_mode and the measured data alone. A one-pair program after a LONG run
// gets table_one_pair with 6 rows, and a seventh for the DMM if pair 0 has a capacitance.
ShortFormLayout shortFormLayout() {
    const TestProgramHeader& h = currentProgram.header;
    ShortFormLayout l{};
    const bool multi = isMultiToneGroup(h.group);
    const bool two_pairs = h.pair_mode == 2;
    l.table = multi ? table_multi_tone
            : h.group == group_two_pair || (h.group == group_free_sequence && two_pairs) ? table_two_pair
                                                                                         : table_one_pair;
    l.long_run = long_curves_measured(multi);
    // Groups without a case below show three rows, whether the run was LONG or not.
    int short_rows = 3, long_rows = 3;
    switch (h.group) {
    case group_adsl:
    case group_adsl_old: short_rows = 5, long_rows = 8; break;
    case group_one_pair:
    case group_voice: long_rows = 6; break;
    case group_two_pair: long_rows = 8; break;
    case group_free_sequence: short_rows = 2, long_rows = two_pairs ? 8 : 6; break;
    default: break;
    }
    l.rows = l.long_run ? long_rows : short_rows;
    // The DMM row follows a LONG run whose multimeter values were read.
    const int dmm_row = form_tables[l.table].size - 1;
    // The DMM row is the last of its table, so it can be added only when all rows before it are
    // shown; with fewer, one more row would bring up a different quantity.
    if (l.long_run && l.rows == dmm_row && capacitance(multi, 0) != float_unset) {
        l.dmm = true;
        ++l.rows;
    }
    // pair_mode 1 shows L2 alone, 2 shows both, and other values L1 alone. A multi-tone program
    // shows only L1 even with 2.
    l.pair[0] = h.pair_mode != 1;
    l.pair[1] = h.pair_mode == 1 || (two_pairs && !multi);
    l.qualified = h.group != group_free_sequence;
    return l;
}

int shortFormRowKind(const ShortFormLayout& l, int row) {
    // A row outside the table gives kind 0 instead of a read past its end.
    const FormTable& t = form_tables[l.table];
    return row >= 0 && row < t.size ? t.rows[row].kind : 0;
}

int shortFormRowFlag(const ShortFormLayout& l, int row) {
    // The DMM row is number 6 or 8 depending on the table, so it is matched by kind and sent to
    // flag_dc. Other rows use their own number, clamped to the flag array.
    return shortFormRowKind(l, row) == kind_dmm_page ? flag_dc : std::clamp(row, 0, qualification_flag_count - 1);
}

void qualifyShortForm(const ShortFormLayout& l, QualificationFlags& flags) {
    // qualifyCurves fills the flags first. The steps after it only clear them, so a curve that
    // passed can still fail, but a failed one is never restored. Running them in the other order
    // would lose their failures.
    qualifyCurves(currentProgram, l.rows, l.dmm, flags);
    const CapacityInput in = currentCapacityInput();
    for (int pair = 0; pair < 2; ++pair) {
        if (!l.pair[pair]) continue;
        const RateVerdict v = rateVerdict(in, pair, lineCapacity);
        if (l.table == table_multi_tone) {
            if (!v.down_pass) flags[pair][flag_mt_rate_down] = 0;
            if (!v.up_pass) flags[pair][flag_mt_rate_up] = 0;
        } else if (!v.rate_pass) {
            flags[pair][flag_sc_rate] = 0;
        }
        // Unmeasured data never passes.
        for (int row = 0; row < l.rows; ++row)
            if (!row_measured(l, row, pair)) flags[pair][shortFormRowFlag(l, row)] = 0;
    }
}

void showShortForm(bool after_run) {
    const std::uint8_t g = currentProgram.header.group;
    // The ESEL and quick crosstalk programs have result screens of their own.
    if (g == group_esel_result || g == group_esel) {
        if (after_run) runEselResult(true);
        else showEselResult(currentProgram);
        return;
    }
    if (g == group_quick_xtalk) {
        showQuickXtalkResult(currentProgram);
        return;
    }
    // Clears the levels and rates that an earlier program may have left, so they cannot be taken
    // for values of this one.
    for (auto* values : {&lineCapacity.noise_level, &lineCapacity.signal_level, &lineCapacity.sc_rate})
        for (auto& pair : *values) std::fill(std::begin(pair), std::end(pair), sc_not_computed);
    form = FormState{};
    form.layout = shortFormLayout();
    form.after_run = after_run;
    // A recalled program counts as saved, so ESC leaves it without a question.
    form.saved = !after_run;
    form.column = first_column();
    form.screen = Screen{ScreenClear::AllLayers, 0, 0, form_keys, 0, nullptr, nullptr};
    draw_form();
    for (;;) {
        const std::uint8_t key = screenKeyLoop(form.screen);
        // Only ESC on an unsaved fresh result asks. Other keys that end the loop, the power key
        // among them, return at once. If the user decides to stay, the form is drawn again and the
        // loop goes on.
        if (key != KEY_ESC || !form.after_run || form.saved) return;
        if (confirmDropUnsaved()) return;
        draw_form();
    }
}

void showStoredAutoResult() { showShortForm(false); }
