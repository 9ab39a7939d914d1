#include "platform/text.h"

std::uint8_t font_height() { return 10; }
