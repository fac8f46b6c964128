/*
 * Uses localtime_r, which fills the caller's tm, not a shared one.
 */
#include <ctime>

#include "local_time.h"

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}
