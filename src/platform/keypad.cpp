#include "platform/keypad.h"

#include "frontpanel/front_panel.h"
#include "hwlink/status.h"

std::uint32_t ticks() {
    key_ready();
    return panel_ticks;
}

bool key_poll() {
    poll_duties();
    return key_ready();
}
