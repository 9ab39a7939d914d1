// The shell hands the lower layers what they call up to: the key poll's duties, the rows of
// the store table and the screens a recalled result opens.
#pragma once

// Registers every hook; the start-up runs it at each power-on, and registering again
// changes nothing.
void installInstrumentHooks();
