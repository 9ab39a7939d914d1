// The status bar every screen shares: the busy indicator.
#pragma once

// Shows the busy indicator at (x, y); (0, 0) removes it.
void busyIndicatorAt(int x, int y);
