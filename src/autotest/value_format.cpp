/*
 * Turns a stored integer measurement into result page text, the kind choosing scale, sign rule and
 * unit. printResultValue joins the number from formatResultNumber and the text from resultUnitText
 * at the cursor.
 */
#include "autotest/value_format.h"

#include <cstdio>

#include "autotest/system_params.h"
#include "core/service_flags.h"
#include "data/text_ids.h"
#include "platform/text.h"

bool resultDbKind(int kind) {
    switch (kind) {
    case 1: case 4: case 6: case 7: case 8: case 18: case 20: case 22: case 23: case 25: return true;
    default: return false;
    }
}

bool resultImpedanceKind(int kind) { return kind == 5 || kind == 24; }

void formatResultNumber(int kind, int value, char* out, std::size_t size) {
    // With no room even for the terminator, nothing may be written.
    if (size == 0) return;
    out[0] = 0;
    if (value == value_unset) return;
    if (kind == 0) {
        std::snprintf(out, size, "%3d", value);
        return;
    }
    if (resultImpedanceKind(kind)) {
        // Impedances come in tenths, so 1234 prints as " 123" with the fraction rounded away.
        std::snprintf(out, size, "%4.0f", value * 0.1);
        return;
    }
    // Losses below 0 and levels above 0 are measuring noise: shown as 0 unless raw.
    if (!RawDisplayService) {
        if (resultDbKind(kind) && value < 0) value = 0;
        if (!resultDbKind(kind) && value > 0) value = 0;
    }
    // Other kinds come in hundredths: -1234 of a level prints as "-12.3", or as "-12.34" in the
    // raw display.
    std::snprintf(out, size, RawDisplayService ? "%5.2f" : "%5.1f", value * 0.01);
}

std::uint32_t resultUnitText(int kind) {
    if (resultImpedanceKind(kind)) return txt_pg_ohm;
    if (kind == 2 || kind == 19 || kind == 21) return txt_pg_dbm;
    if (kind == 32) return txt_dbm_per_hz;
    return txt_pg_db;
}

void printResultValue(int kind, int value, bool with_unit) {
    if (value == value_unset) return;
    char number[16];
    formatResultNumber(kind, value, number, sizeof number);
    lcd_printf("%s", number);
    if (with_unit && kind != 0) {
        lcd_printf(" ");
        print_text(resultUnitText(kind));
    }
}
