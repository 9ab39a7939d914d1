// Screens the result screens hand over to that live elsewhere or come later: each is a plain
// function here, standing in with the placeholder until its screen is wired in.
#pragma once

#include <cstdint>

// The multimeter result page of a pair, with the values of the current program.
void showDmmResultPage(int pair);
// The SYSTEM PARAMETERS and CABLE PARAMETERS pages of the current program.
void showProgramParameterPages();
