#pragma once
// A named pipe of the test's own, for what Windows may find at a file's name instead of a file.

#include <windows.h>

// The server end of a pipe, which a client may open while this object lives.
class NamedPipe {
 public:
  NamedPipe()
      : handle_(CreateNamedPipeA(kName, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, PIPE_UNLIMITED_INSTANCES, 4096, 4096, 0,
                                 nullptr)) {}
  ~NamedPipe() { CloseHandle(handle_); }
  NamedPipe(const NamedPipe&) = delete;
  NamedPipe& operator=(const NamedPipe&) = delete;

  bool Created() const { return handle_ != INVALID_HANDLE_VALUE; }
  static constexpr const char* kName = "\\\\.\\pipe\\screenxfer-tests";

 private:
  HANDLE handle_;
};
