// The question before results that were not saved are dropped.
#pragma once

// Clears the screen and asks "Unsaved results will be lost." / "Continue?" with YES and NO.
// True to go on and drop them: F2, or the power key, whose ESC codes the question ignores, so
// that the instrument still unwinds (last_key then holds the power code). False on F5.
bool confirmDropUnsaved();
