// The working fields of the system and cable parameter editors, their ranges, the checks of
// the two pages, the arrangement of the points, and the mapping to and from a user-system
// record.
#pragma once

#include <cstdint>

#include "autotest/system_params.h"
#include "cables/system_field_text.h"

inline constexpr int editor_points = 10;
inline constexpr int adsl_system_fields = 11;
inline constexpr int pair_system_fields = 6;
inline constexpr int max_cable_columns = 8;

// The editor's kind: ADSL-type, one pair or two pairs (the store groups 10, 2 and 3).
enum class EditorKind : std::uint8_t { Adsl, OnePair, TwoPair };

struct EditorFields {
    EditorKind kind;
    std::int16_t system[adsl_system_fields];  // field_empty where not given
    std::int16_t impedance;                   // line impedance index (ZLINE)
    std::int16_t filter;                      // weighting filter index (pairs)
    std::int16_t cells[editor_points][max_cable_columns];
    char name[system_name_size];
};

// Fields, points and columns of the pages of a kind.
int systemFieldCount(EditorKind kind);
int cableColumnCount(EditorKind kind);
FieldRange systemFieldRange(EditorKind kind, int field);
FieldRange cableColumnRange(EditorKind kind, int column);

// Every field and cell empty, the choices at their first entries, no name.
void clearEditorFields(EditorFields& fields, EditorKind kind);

// Fields out of order (max tone below min tone, f max below f min, IMPEDANCE MAX below MIN):
// marks[] flags them; true when there is one.
bool systemMonotonyErrors(const EditorFields& fields, bool marks[adsl_system_fields]);
bool cableMonotonyErrors(const EditorFields& fields, bool marks[editor_points][max_cable_columns]);
// Points sorted by frequency, empty points last, each point keeping its cells.
void arrangePoints(EditorFields& fields);
// Fields outside their ranges (an empty system field fails, an empty cell passes).
bool systemRangeErrors(const EditorFields& fields, bool marks[adsl_system_fields]);
bool cableRangeErrors(const EditorFields& fields, bool marks[editor_points][max_cable_columns]);

// The record the fields give (group 10, 2 or 3) and the fields a record gives back.
void fieldsToRecord(const EditorFields& fields, UserSystemRecord& record);
void recordToFields(const UserSystemRecord& record, EditorFields& fields);
std::uint8_t editorGroup(EditorKind kind);
