/*
 * Keeps one lock wait for the whole program, the default until SetLockWait replaces it.
 */
#include "files/lock_wait.h"

#include <chrono>

namespace {

std::chrono::milliseconds& Wait() {
  static std::chrono::milliseconds wait = kDefaultLockWait;
  return wait;
}

}  // namespace

void SetLockWait(std::chrono::milliseconds wait) { Wait() = wait; }

std::chrono::milliseconds LockWait() { return Wait(); }
