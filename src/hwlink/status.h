// Status indicators: lamps, measuring supplies, busy indicator, battery gauge, and the
// periodic duties every key poll runs.
#pragma once

// Called by every key poll: steps the busy indicator and refreshes the battery gauge.
void poll_duties();
