// make_samples KIND FOLDER: writes the sample files of one kind into FOLDER (made if missing).
// Each kind of sample has its own writer; the build runs one command per kind.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <string_view>

#include "art_samples.h"
#include "item_samples.h"
#include "screen_samples.h"

namespace {

struct SampleKind {
  std::string_view name;
  std::function<void(const std::filesystem::path&)> write;
};

const SampleKind kKinds[] = {
    {"screens", WriteScreenSamples},
    {"items", WriteItemSamples},
    {"art", WriteArtSamples},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_samples KIND FOLDER\n");
    return 2;
  }
  const std::string_view kind = argv[1];
  for (const SampleKind& k : kKinds) {
    if (k.name != kind) continue;
    try {
      std::filesystem::create_directories(argv[2]);
      k.write(argv[2]);
      return 0;
    } catch (const std::exception& e) {
      std::fprintf(stderr, "make_samples: %s\n", e.what());
      return 1;
    }
  }
  std::fprintf(stderr, "make_samples: no samples of kind %s\n", argv[1]);
  return 2;
}
