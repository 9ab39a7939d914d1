// The short-form result of an automatic test: one row per measured quantity with its pass
// marks, the overall verdict and the program's header; each row opens its detail page.
#pragma once

#include <cstdint>

#include "autotest/qualification.h"

enum ShortFormTable : std::uint8_t { table_multi_tone, table_one_pair, table_two_pair };

// What the short form of the current program shows, decided when it is entered.
struct ShortFormLayout {
    ShortFormTable table;
    int rows;        // rows shown, the DMM row included
    bool long_run;   // a LONG-only curve holds a value
    bool dmm;        // the DMM row is the last one shown
    bool pair[2];    // the pair columns L1 and L2
    bool qualified;  // marks and a verdict (not the free sequence)
};
ShortFormLayout shortFormLayout();

// The ResultKind a row opens, and the qualification flag it shows.
int shortFormRowKind(const ShortFormLayout& layout, int row);
int shortFormRowFlag(const ShortFormLayout& layout, int row);

// The flags of the current program as the short form shows them: the curve and DC checks, the
// rate verdicts, and every shown row without data failed.
void qualifyShortForm(const ShortFormLayout& layout, QualificationFlags& flags);

// The short form of the current program. After a run it offers SAVE and asks before unsaved
// results are dropped; a recalled program shows its object name. ESC leaves (last_key ESC, or
// the power code when the power key unwound it). Groups 12 to 14 open their own results.
void showShortForm(bool after_run);
// A program recalled from the stored results.
void showStoredAutoResult();
