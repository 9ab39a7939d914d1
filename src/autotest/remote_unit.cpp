#include "autotest/remote_unit.h"

// The line exchange with the remote unit comes with slave mode; until then no unit answers.
void remoteRequest(int, int) {}
