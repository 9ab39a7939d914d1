// The ESEL result: the reported ESEL, the loss graph with its lists, the noise page, saving
// and the service views; also what a stored ESEL program (groups 12 and 13) opens.
#pragma once

#include <cstdint>

#include "autotest/system_params.h"

// The result screen of the current program. Returns the key that ended it: ESC (left, the
// prompt answered), START (measure again) or the power key.
std::uint8_t runEselResult(bool may_save);
// A stored ESEL program (groups 12 and 13) as recalled: the current program becomes it and
// its result screen opens without saving. Returns 0.
int showEselResult(const TestProgram& stored);

// The ESEL the screen reports for a program: the start-model fit, or for group 12 the
// single-frequency losses about the break with the group-12 model.
double reportedEsel(const TestProgram& program);
