/*
 * A forked child takes the folder's lock and reports it with one byte through a pipe, for which
 * the constructor waits. The child then blocks on a second pipe until the destructor closes that
 * pipe's write end, and the destructor reaps it.
 */
#include "testsupport/held_folder_lock.h"

#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "files/folder_lock.h"

struct HeldFolderLock::Holder {
  pid_t child = -1;
  int release = -1;  // closed to let the child go
};

HeldFolderLock::HeldFolderLock(const std::string& folder) : holder_(std::make_unique<Holder>()) {
  int held[2];
  int release[2];
  if (::pipe(held) != 0 || ::pipe(release) != 0) throw std::runtime_error("no pipe");
  holder_->child = ::fork();
  if (holder_->child == 0) {
    ::close(held[0]);
    ::close(release[1]);
    const std::optional<FolderLock> lock = FolderLock::Take(folder, nullptr);
    if (!lock) ::_exit(1);
    const char ready = 'L';
    if (::write(held[1], &ready, 1) != 1) ::_exit(1);
    char ignored = 0;
    while (::read(release[0], &ignored, 1) > 0) {
    }
    ::_exit(0);
  }
  ::close(held[1]);
  ::close(release[0]);
  holder_->release = release[1];
  char ready = 0;
  // The parent's copy of the write end is closed by now, so a child that exits without the lock
  // ends the pipe and this read returns 0 instead of blocking.
  const bool locked = ::read(held[0], &ready, 1) == 1;
  ::close(held[0]);
  if (!locked) throw std::runtime_error("the child could not lock " + folder);
}

HeldFolderLock::~HeldFolderLock() {
  ::close(holder_->release);
  int status = 0;
  ::waitpid(holder_->child, &status, 0);
}
