// The hardware link's part of the instrument's cold start.
#pragma once

// Lamps, supplies, the battery controller's readings, the front end and the signal processor
// as a new program run has them.
void hwlink_cold_start();
