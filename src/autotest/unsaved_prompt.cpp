/*
 * Draws the question once, then waits in get_key until F2, the power key or F5 answers; other keys
 * are dropped, and last_key keeps the answering code.
 */
#include "autotest/unsaved_prompt.h"

#include "data/text_ids.h"
#include "platform/display.h"
#include "platform/keypad.h"
#include "platform/text.h"

bool confirmDropUnsaved() {
    clear_all_layers();
    softkey_frame(layer_inverse);
    print_text_centred_at(160, 100, txt_sf_unsaved);
    print_text_centred_at(160, 120, txt_sf_continue);
    softkey_label(2, txt_cl_sk_yes);
    softkey_label(5, txt_cl_sk_no);
    for (;;) {
        last_key = get_key();
        if (last_key == KEY_F2 || last_key == KEY_POWER) return true;
        if (last_key == KEY_F5) return false;
    }
}
