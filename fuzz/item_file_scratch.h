#pragma once
// The item form works on "items.dat" in the current directory: each fuzz run goes into a scratch
// folder of its own and comes back, so that libFuzzer's relative paths (corpus, artifacts)
// still hold.

#include <vector>

using ItemFileBytes = std::vector<char>;

class InScratchFolder {
 public:
  InScratchFolder();
  ~InScratchFolder();
  InScratchFolder(const InScratchFolder&) = delete;
  InScratchFolder& operator=(const InScratchFolder&) = delete;

 private:
  int previous_;
};

// "items.dat" of the current folder, whole.
ItemFileBytes ReadItemFile();
void WriteItemFile(const ItemFileBytes& bytes);
