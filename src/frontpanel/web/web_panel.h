// The front panel in a web page. The page's handlers only queue what the user did; the pump
// takes it, as the window's event handlers run inside the pump.
#pragma once

#include <cstdint>
#include <span>
#include <string>

// Hands the page's operations to the front-panel core.
void web_use_backend();

// Why these bytes are no movie file, or empty when they are one: whole 5-byte records of
// known queue codes whose ticks never decrease.
std::string movie_bytes_problem(std::span<const std::uint8_t> bytes);
