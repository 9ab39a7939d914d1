// The single tests' part of the instrument's cold start.
#pragma once

// The stored results' directory and work buffer as a new program run has them.
void singletest_cold_start();
