#include "autotest/slave_mode.h"

// The slave's exchange is not built yet: a pass serves nothing.
void runSlavePass() {}
