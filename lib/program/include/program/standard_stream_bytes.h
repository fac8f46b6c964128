#pragma once
// The standard streams carry the programs' bytes as they are, as on POSIX. Windows' C runtime
// would turn each "\n" into "\r\n" on the way out and back on the way in, which doubles the CSV's
// own "\r" and breaks the art files written to or read from a pipe.

void KeepStandardStreamBytes();
