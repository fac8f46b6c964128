#pragma once
// How long a lock on a screen file's folder is waited for while another program holds it: a few
// seconds, as a database waits on a busy file, then the operation gives up as "in use", so that
// nobody who can open the folder can make the programs hang.

#include <chrono>

#include "files/file_failure.h"
#include "files/system_file.h"

// The folder's lock of that kind on its handle (system_file.h); false when the wait ran out
// (failure->InUse()) or the lock failed. Each system waits its own way (lock_wait_*.cpp).
bool LockWithinWait(const SystemHandle& folderLock, system_file::LockKind kind, FileFailure* failure);

inline constexpr std::chrono::milliseconds kDefaultLockWait{5000};

// Tests shorten it.
void SetLockWait(std::chrono::milliseconds wait);
std::chrono::milliseconds LockWait();
