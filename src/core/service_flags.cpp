#include "core/service_flags.h"

bool ServiceFlag = false;
bool RawDisplayService = false;
