// The settings of the single tests, kept in non-volatile memory.
#pragma once

// Start-up: replaces invalid single-test settings by their defaults.
void validateSingleTestSettings();
