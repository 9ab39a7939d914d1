#include "hwlink/status.h"

void poll_duties() {}
