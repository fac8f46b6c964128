#pragma once
// Places where a write runs out of room: a small tmpfs filled to the last block, and a file size
// limit that the programs started meanwhile inherit.

#include <sys/resource.h>

#include <filesystem>
#include <memory>
#include <string>

class FullFileSystem {
 public:
  // A tmpfs of the given size mounted at a new folder inside parent; none when this process
  // may not mount (the reason is in *whyNot).
  static std::unique_ptr<FullFileSystem> Mount(const std::filesystem::path& parent, std::size_t bytes,
                                               std::string* whyNot);
  ~FullFileSystem();
  FullFileSystem(const FullFileSystem&) = delete;
  FullFileSystem& operator=(const FullFileSystem&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  // Takes every block that is still free, so that the next block any file needs is refused.
  void FillUp() const;

 private:
  explicit FullFileSystem(std::filesystem::path path) : path_(std::move(path)) {}
  std::filesystem::path path_;
};

// Programs started while this lives may not make a file longer than the limit; a write past it
// raises SIGXFSZ in them, as a shell's "ulimit -f" would.
class ScopedFileSizeLimit {
 public:
  explicit ScopedFileSizeLimit(rlim_t bytes);
  ~ScopedFileSizeLimit();
  ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
  ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

 private:
  rlimit saved_{};
};
