#pragma once
// Mouse reports in the three forms terminals send them, to one MouseReport:
// SGR (1006) "CSI < b ; x ; y M/m", urxvt (1015) "CSI b+32 ; x ; y M" and the old X10/normal
// form "CSI M" with three bytes of b+32, x+32, y+32. x and y are 1-based cells.

#include <optional>

#include "console/input_event.h"

// released: the SGR report ended with 'm'.
std::optional<MouseReport> SgrMouseReport(int button, int column, int row, bool released);
// The urxvt and the old form, whose button code carries 32 and tells no button on release.
std::optional<MouseReport> OffsetMouseReport(int buttonPlus32, int column, int row);
