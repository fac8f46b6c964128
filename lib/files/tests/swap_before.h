#pragma once
// Something done once just before a chosen step of the file layer (file_operations.h): a swap of
// names that another user makes in a shared folder, or a look at a file, run through the seam
// so that a race runs the same way every time.

#include <functional>
#include <string>
#include <utility>

#include "files/file_operations.h"

// Runs the swap once, just before the first operation of that kind on a name ending so.
class SwapBefore final : public FileOperationObserver {
 public:
  SwapBefore(FileOperationKind kind, std::string nameEnd, std::function<void()> swap)
      : kind_(kind), nameEnd_(std::move(nameEnd)), swap_(std::move(swap)) {
    SetFileOperationObserver(this);
  }
  ~SwapBefore() { SetFileOperationObserver(nullptr); }
  SwapBefore(const SwapBefore&) = delete;
  SwapBefore& operator=(const SwapBefore&) = delete;

  FileOperationOutcome Before(const FileOperation& operation) override {
    if (!swapped && operation.kind == kind_ && operation.path.ends_with(nameEnd_)) {
      swapped = true;
      swap_();
    }
    return {};
  }
  bool swapped = false;

 private:
  FileOperationKind kind_;
  std::string nameEnd_;
  std::function<void()> swap_;
};
