// The result pages of a micro-interruption measurement: the list of the slots (counts or
// relative durations) and the graph over time (one category's counts or the relative
// durations) with a cursor. F2 and F3 alternate between them, ESC returns.
#pragma once

#include <cstdint>

#include "singletest/micro_record.h"

// A label ending on column x, then a colon.
void print_label_with_colon(int x, std::uint8_t y, std::uint32_t id);

// Slots filled by the elapsed time: at most 240.
int filledSlots(const MicroRecord& record);
std::uint32_t slotSeconds(const MicroRecord& record);
// Runs the pages from the list (or the graph) until ESC or the power key (in last_key).
void runMicroPages(const MicroRecord& record, bool graphFirst);
