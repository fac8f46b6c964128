#pragma once
// The mouse driver interface as a program calls it: on the installed backend's driver.

#include "console/mouse_driver.h"

void MouseDriverCall(MouseRegisters& registers);
