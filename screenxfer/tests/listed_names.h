#pragma once
// The real names of a list as the browser collected them, in the order it shows them.

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "name_list.h"

inline std::vector<std::string> AllNames(CollectedNames names) {
  NameList list;
  list.Assign(std::move(names));
  std::vector<std::string> all;
  all.reserve(static_cast<std::size_t>(list.Count()));
  for (int i = 0; i < list.Count(); ++i) all.emplace_back(list.RealAt(i));
  return all;
}
