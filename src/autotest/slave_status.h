// The SLAVE status box of the screens that measure with a slave (ESEL, quick crosstalk) and
// their poll: a 200 ms window a poll, the communication error after three misses.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "autotest/exchange.h"

struct SlaveWatch {
    int box_x;
    std::uint8_t box_y;
    bool esel_rule;  // a ready slave counts only with a common level of 5 dBm and bit 7
    int misses;
    bool accepted;  // the last answer was ready (and passed the rule)
    std::int32_t common_level;
};

// The box's frame and title.
void drawSlaveBox(const SlaveWatch& watch);
// The lines inside the box, the old ones erased.
void slaveBoxLines(const SlaveWatch& watch, std::initializer_list<std::uint32_t> lines);
// One poll and its 200 ms window (a key ends the wait early); the box shows the answer.
void pollSlaveStatus(SlaveWatch& watch);
// The ESEL screens' rule on a ready answer of `delivered` words.
bool eselSlaveAcceptable(const AnswerBlock& answer, int delivered, const PollResult& poll);
