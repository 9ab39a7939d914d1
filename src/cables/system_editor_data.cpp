/*
 * Holds the rules behind the editor's fields: their ranges, the checks on them and the conversion
 * to and from the stored record. The fields are flat arrays whose index gives the meaning, so the
 * range tables, the checks and both conversions must agree on one order. The checks only fill
 * marks and report whether there were errors, leaving the values alone. arrangePoints is the step
 * that reorders points, and the caller decides when it runs.
 */
#include "cables/system_editor_data.h"

#include <cstring>

namespace {

// The index is the system field number. The leading flag means one decimal, with the value held in
// tenths, so -600 to 0 stands for -60.0 to 0.0.
constexpr FieldRange adsl_ranges[adsl_system_fields] = {
    {false, 6, 255}, {false, 6, 255}, {true, -600, 0}, {false, 0, 12000},  // DOWN
    {false, 6, 80},  {false, 6, 80},  {true, -600, 0}, {false, 0, 960},    // UP
    {true, 0, 2000}, {false, 1, 16},  {true, 0, 600},  // margin, bit load, coding gain
};

// Only the last field depends on the number of pairs: its upper limit is 120.0 for two pairs and
// 60.0 for one.
FieldRange pair_range(bool two_pair, int field) {
    switch (field) {
    case 0: return {false, 0, 2400};
    case 1: return {false, 0, 100};
    case 2: return {false, 10, 500};
    case 3: return {true, 0, 1600};
    case 4: return {true, 0, 600};
    default: return {true, 0, static_cast<std::int16_t>(two_pair ? 1200 : 600)};
    }
}

// Cable columns: FREQ, LOSS MAX, IMPEDANCE MIN, IMPEDANCE MAX, LCL MIN, REFL MIN, FEXT, NEXT.
// A one- or two-pair point at 0 kHz would be stored as no point: its frequency starts at 1.
constexpr FieldRange adsl_columns[] = {{false, 1, 255}, {true, 0, 7000}, {false, 0, 300},
                                       {false, 0, 2400}, {true, 0, 5000}, {true, 0, 4000}};
constexpr FieldRange one_pair_columns[] = {{false, 1, 500}, {true, 0, 7000}, {false, 0, 400},
                                           {false, 0, 2400}, {true, 0, 5000}, {true, 0, 4000}};
constexpr FieldRange two_pair_columns[] = {{false, 1, 500}, {true, 0, 7000}, {false, 0, 500}, {false, 0, 2400},
                                           {true, 0, 6000}, {true, 0, 6000}, {true, 0, 8000}, {true, 0, 8000}};

// The limit row each cable column is stored in.
constexpr int column_rows[max_cable_columns] = {row_frequency, row_loss_max,  row_impedance_min, row_impedance_max,
                                                row_lcl_min,   row_refl_min,  row_fext_min,      row_next_min};

bool set(std::int16_t v) { return v != field_empty; }

// Both ends are inside the range. An empty value gets no special treatment, so callers that allow
// one must test for it first.
bool in_range(std::int16_t v, const FieldRange& r) { return v >= r.min && v <= r.max; }

// Swaps all columns, including those the kind does not use, so a point always moves as a whole.
void swap_points(EditorFields& f, int a, int b) {
    for (int c = 0; c < max_cable_columns; ++c) {
        const std::int16_t t = f.cells[a][c];
        f.cells[a][c] = f.cells[b][c];
        f.cells[b][c] = t;
    }
}

}  // namespace

int systemFieldCount(EditorKind kind) { return kind == EditorKind::Adsl ? adsl_system_fields : pair_system_fields; }

// FEXT and NEXT, the last two columns, exist only for two pairs.
int cableColumnCount(EditorKind kind) { return kind == EditorKind::TwoPair ? 8 : 6; }

// An unknown field gets the range 0 to 0 instead of a read past the table.
FieldRange systemFieldRange(EditorKind kind, int field) {
    if (field < 0 || field >= systemFieldCount(kind)) return {false, 0, 0};
    return kind == EditorKind::Adsl ? adsl_ranges[field] : pair_range(kind == EditorKind::TwoPair, field);
}

FieldRange cableColumnRange(EditorKind kind, int column) {
    if (column < 0 || column >= cableColumnCount(kind)) return {false, 0, 0};
    if (kind == EditorKind::Adsl) return adsl_columns[column];
    return kind == EditorKind::OnePair ? one_pair_columns[column] : two_pair_columns[column];
}

// Any kind other than one or two pairs gives the ADSL group, matching the fallback in
// recordToFields.
std::uint8_t editorGroup(EditorKind kind) {
    if (kind == EditorKind::OnePair) return group_one_pair;
    if (kind == EditorKind::TwoPair) return group_two_pair;
    return group_adsl;
}

void clearEditorFields(EditorFields& f, EditorKind kind) {
    // Zeroing comes first and also empties the name. The numeric fields are then set to
    // field_empty, because 0 is a valid entry for many of them.
    std::memset(&f, 0, sizeof f);
    f.kind = kind;
    for (std::int16_t& v : f.system) v = field_empty;
    for (auto& point : f.cells)
        for (std::int16_t& v : point) v = field_empty;
    f.impedance = 0;
    f.filter = 0;
}

// Marks both fields of a pair whose maximum is below its minimum: 40 and 30 are marked, 40 and 40
// are accepted. A pair with an empty side is skipped. All marks are reset first, so the caller's
// array need not be initialised.
bool systemMonotonyErrors(const EditorFields& f, bool marks[adsl_system_fields]) {
    for (int i = 0; i < adsl_system_fields; ++i) marks[i] = false;
    bool any = false;
    const auto check = [&](int low, int high) {
        if (set(f.system[low]) && set(f.system[high]) && f.system[high] < f.system[low]) {
            marks[low] = marks[high] = true;
            any = true;
        }
    };
    if (f.kind == EditorKind::Adsl) {
        // The lowest and highest tone, first DOWN and then UP.
        check(0, 1);
        check(4, 5);
    } else {
        check(1, 2);
    }
    return any;
}

// Compares the minimum and maximum impedance within each point, skipping pairs that are not
// complete. The order of frequencies is no error here, since arrangePoints sorts them.
bool cableMonotonyErrors(const EditorFields& f, bool marks[editor_points][max_cable_columns]) {
    bool any = false;
    for (int p = 0; p < editor_points; ++p) {
        for (int c = 0; c < max_cable_columns; ++c) marks[p][c] = false;
        const std::int16_t low = f.cells[p][2];
        const std::int16_t high = f.cells[p][3];
        if (set(low) && set(high) && high < low) {
            marks[p][2] = marks[p][3] = true;
            any = true;
        }
    }
    return any;
}

// Sorts the points by rising frequency and moves those without one to the end: 300, empty, 100
// becomes 300, 100, empty in the first pass and 100, 300, empty in the second.
void arrangePoints(EditorFields& f) {
    for (bool changed = true; changed;) {
        changed = false;
        for (int p = 0; p + 1 < editor_points; ++p) {
            const std::int16_t here = f.cells[p][0];
            const std::int16_t next = f.cells[p + 1][0];
            // Equal frequencies are not swapped. This keeps their order and is also what lets the
            // loop end.
            if ((!set(here) && set(next)) || (set(here) && set(next) && here > next)) {
                swap_points(f, p, p + 1);
                changed = true;
            }
        }
    }
}

bool systemRangeErrors(const EditorFields& f, bool marks[adsl_system_fields]) {
    bool any = false;
    for (int i = 0; i < adsl_system_fields; ++i) {
        // The count is tested first, so fields the kind does not have stay unmarked. There is no
        // exception for empty fields, unlike in the cable cells.
        marks[i] = i < systemFieldCount(f.kind) && !in_range(f.system[i], systemFieldRange(f.kind, i));
        any = any || marks[i];
    }
    return any;
}

bool cableRangeErrors(const EditorFields& f, bool marks[editor_points][max_cable_columns]) {
    bool any = false;
    for (int p = 0; p < editor_points; ++p)
        for (int c = 0; c < max_cable_columns; ++c) {
            const std::int16_t v = f.cells[p][c];
            // An empty cell is accepted as a limit that is not given, even in a point that has a
            // frequency.
            marks[p][c] = c < cableColumnCount(f.kind) && set(v) && !in_range(v, cableColumnRange(f.kind, c));
            any = any || marks[p][c];
        }
    return any;
}

// Builds a complete record, starting from zeros so that parts the kind does not use have a defined
// content. Nothing is checked here; save calls it only after its checks have passed.
void fieldsToRecord(const EditorFields& f, UserSystemRecord& r) {
    std::memset(&r, 0, sizeof r);
    r.group = editorGroup(f.kind);
    std::memcpy(r.system_name, f.name, system_name_size);
    r.system_name[system_name_size - 1] = 0;  // 33 characters and the NUL
    SystemParameters& s = r.system;
    if (f.kind == EditorKind::Adsl) {
        MultiToneFields& m = s.multi;
        m.min_tone[0] = f.system[0];
        m.max_tone[0] = f.system[1];
        m.tx_level[0] = f.system[2];
        m.rate[0] = f.system[3];
        m.min_tone[1] = f.system[4];
        m.max_tone[1] = f.system[5];
        m.tx_level[1] = f.system[6];
        m.rate[1] = f.system[7];
        // The editor has one margin, bit load and coding gain for both directions, so each is
        // written twice. recordToFields reads back only the first, and a record with different
        // values per direction becomes equal when saved again.
        m.margin[0] = m.margin[1] = f.system[8];
        m.max_bits[0] = m.max_bits[1] = f.system[9];
        m.coding_gain[0] = m.coding_gain[1] = f.system[10];
        m.impedance = f.impedance;
        m.reserved = 6;
    } else {
        SingleCarrierFields& p = s.single;
        p.bit_rate = f.system[0];
        p.f_min = f.system[1];
        p.f_max = f.system[2];
        p.level = f.system[3];
        p.coding_gain = f.system[4];
        p.margin = f.system[5];
        p.impedance = f.impedance;
        p.filter = f.filter;
    }
    CableParameters& c = r.cable_block.cable;
    // Limit rows that have no column in the editor keep field_empty.
    for (int row = 0; row < limit_rows; ++row)  // packed: no references into the rows
        for (int col = 0; col < limit_columns; ++col) c.rows[row][col] = field_empty;
    for (int p = 0; p < editor_points; ++p) {
        // The table is turned round: a point is a row in the editor but a column in the record,
        // with column_rows giving the limit row.
        for (int col = 0; col < cableColumnCount(f.kind); ++col) c.rows[column_rows[col]][p] = f.cells[p][col];
        // A frequency of 0 is how the record says that there is no point. Other cells of such a
        // point are still written, but recordToFields drops them.
        if (!set(f.cells[p][0])) c.rows[row_frequency][p] = 0;
    }
}

// The reverse of fieldsToRecord. A group other than one or two pairs is read as ADSL, so the group
// must be right before the call.
void recordToFields(const UserSystemRecord& r, EditorFields& f) {
    const EditorKind kind = r.group == group_one_pair   ? EditorKind::OnePair
                            : r.group == group_two_pair ? EditorKind::TwoPair
                                                        : EditorKind::Adsl;
    clearEditorFields(f, kind);
    std::memcpy(f.name, r.system_name, system_name_size);
    // Ends the name even if the record's bytes hold no terminator.
    f.name[system_name_size - 1] = 0;
    const SystemParameters& s = r.system;
    if (kind == EditorKind::Adsl) {
        const MultiToneFields& m = s.multi;
        const std::int16_t values[adsl_system_fields] = {m.min_tone[0], m.max_tone[0], m.tx_level[0], m.rate[0],
                                                         m.min_tone[1], m.max_tone[1], m.tx_level[1], m.rate[1],
                                                         m.margin[0],   m.max_bits[0], m.coding_gain[0]};
        for (int i = 0; i < adsl_system_fields; ++i) f.system[i] = values[i];
        f.impedance = m.impedance;
    } else {
        const SingleCarrierFields& p = s.single;
        const std::int16_t values[pair_system_fields] = {p.bit_rate, p.f_min, p.f_max, p.level, p.coding_gain, p.margin};
        for (int i = 0; i < pair_system_fields; ++i) f.system[i] = values[i];
        f.impedance = p.impedance;
        f.filter = p.filter;
    }
    const CableParameters& c = r.cable_block.cable;
    for (int p = 0; p < editor_points; ++p) {
        if (c.rows[row_frequency][p] == 0) continue;  // no point: its cells stay empty
        for (int col = 0; col < cableColumnCount(kind); ++col) f.cells[p][col] = c.rows[column_rows[col]][p];
    }
}
