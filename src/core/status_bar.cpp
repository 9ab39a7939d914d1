#include "core/status_bar.h"

#include "hwlink/status.h"

void busyIndicatorAt(int x, int y) {
    busy_x = static_cast<std::uint32_t>(x);
    busy_y = static_cast<std::uint8_t>(y);
}
