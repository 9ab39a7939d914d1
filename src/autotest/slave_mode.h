// Slave mode: the unit that answers a master's requests over the pair.
#pragma once

// One pass of the slave loop: serves the requests that wait, then returns with last_key set
// to the key that ended it (the power key, ESC or the menu key).
void runSlavePass();
