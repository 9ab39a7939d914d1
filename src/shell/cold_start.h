// The instrument's cold start: its whole state as a new program run has it.
#pragma once

// Every layer's state at its first value, the non-volatile memory cleared as a new program
// run finds it, then the power-on part. The hooks are in place, as the start-up's first step
// puts them: the test programs start every test from here and call pieces of the instrument
// without powering it on.
void instrumentColdStart();
