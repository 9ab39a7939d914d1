// Screens the result screens hand over to that live elsewhere: each is a plain function here.
#pragma once

#include <cstdint>

// The multimeter result page of a pair, with the values of the current program.
void showDmmResultPage(int pair);
