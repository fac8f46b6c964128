#pragma once
// The standard streams carry the programs' bytes as they are, as on POSIX. Windows' C runtime
// would turn each "\n" into "\r\n" on the way out and back on the way in, which doubles the CSV's
// own "\r" and breaks the art files written to or read from a pipe. A standard output or error
// that is a console gets the text of std::cout and std::cerr as UTF-16 instead, so that it shows
// whatever the console's code page (console_text_buffer_windows.h).

void KeepStandardStreamBytes();
