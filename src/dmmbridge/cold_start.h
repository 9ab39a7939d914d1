// The option cards' part of the instrument's cold start.
#pragma once

// The stored bridge and multimeter results' directory and work buffer as a new program run
// has them.
void dmmbridge_cold_start();
