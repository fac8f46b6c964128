#pragma once
// Handles of the console that the program opens, closed when their owner goes.

#include <windows.h>

#include <utility>

class OwnedHandle {
 public:
  OwnedHandle() = default;
  explicit OwnedHandle(HANDLE handle) : handle_(handle) {}
  ~OwnedHandle() { Close(); }
  OwnedHandle(OwnedHandle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
  OwnedHandle& operator=(OwnedHandle&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = std::exchange(other.handle_, INVALID_HANDLE_VALUE);
    }
    return *this;
  }
  OwnedHandle(const OwnedHandle&) = delete;
  OwnedHandle& operator=(const OwnedHandle&) = delete;

  HANDLE Get() const { return handle_; }
  bool Valid() const { return handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr; }
  void Close();

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
};

// The screen buffer that the console shows now, held as that buffer: the standard output may
// follow whichever buffer is active (wine's does), this one stays the user's.
OwnedHandle OpenActiveScreenBuffer();
// A new screen buffer of the program's own, not yet shown.
OwnedHandle CreateScreenBuffer();
