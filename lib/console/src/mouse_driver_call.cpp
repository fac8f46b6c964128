#include "console/mouse_driver_call.h"

#include "console/backend.h"

// Input is let in by the keyboard poll and the waits that every event loop makes, not here: the
// pointer must stay where an event left it while the program reads the position and counts.
void MouseDriverCall(MouseRegisters& registers) { ActiveBackend().Mouse().Call(registers); }
