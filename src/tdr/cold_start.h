// The reflectometer's part of the instrument's cold start.
#pragma once

// The stored traces' directory, work buffer and memory slot as a new program run has them.
void tdr_cold_start();
