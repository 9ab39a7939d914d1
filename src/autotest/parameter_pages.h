// The loaded program's parameters to look at: the system page and the cable page with the
// limits of each point. F6 "PAGE" turns to the cable page, F5 "PAGE" back; ESC leaves.
#pragma once

void showParameterPages();
