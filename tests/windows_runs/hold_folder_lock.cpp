// Holds the lock of the folder it is given, as a writer holds it, until its standard input ends;
// says "held" on its standard output once it has it. For the check of a lock that a Linux program
// and a Windows program see on one folder (check-folder-lock-both-systems).
#include <iostream>
#include <optional>
#include <string>

#include "files/folder_lock.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::optional<FolderLock> lock = FolderLock::Take(argv[1], nullptr);
  if (!lock) return 1;
  std::cout << "held" << std::endl;
  for (std::string line; std::getline(std::cin, line);) {
  }
  return 0;
}
