// The platform's part of the instrument's cold start.
#pragma once

// What the screens open at power-off leave behind and a power-on forgets: the drawing state
// (base layer of the normal page, font 1, cursor at the top left), the highlight bar, the key.
void platform_power_on();
// Everything of the platform as a new program run has it: the power-on part, the language,
// the light, the shared buffers, the clock fields and the text runs.
void platform_cold_start();
