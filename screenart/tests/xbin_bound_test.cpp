// A hostile XBin costs what the 80x20 picture needs, not what its header and runs of like cells
// claim: every allocation of this test program is counted, and the peak while one is read is
// held to a small multiple of the file. Its own program, for the counting operator new.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <new>
#include <vector>

#include "art_file.h"
#include "xbin.h"

namespace {

std::size_t allocated = 0;
std::size_t peak = 0;

// Each block keeps its size in front of it.
constexpr std::size_t kHeader = alignof(std::max_align_t);

void* Allocate(std::size_t size) {
  auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
  if (block == nullptr) throw std::bad_alloc();
  *reinterpret_cast<std::size_t*>(block) = size;
  allocated += size;
  peak = std::max(peak, allocated);
  return block + kHeader;
}

void Release(void* pointer) {
  if (pointer == nullptr) return;
  unsigned char* block = static_cast<unsigned char*>(pointer) - kHeader;
  allocated -= *reinterpret_cast<std::size_t*>(block);
  std::free(block);
}

// An XBin of width x height cells, compressed: runs of 64 like pairs, as many as the cells take.
std::vector<std::uint8_t> RunsOfLikeCells(std::uint16_t width, std::uint16_t height) {
  std::vector<std::uint8_t> bytes = {'X',
                                     'B',
                                     'I',
                                     'N',
                                     0x1A,
                                     static_cast<std::uint8_t>(width),
                                     static_cast<std::uint8_t>(width >> 8),
                                     static_cast<std::uint8_t>(height),
                                     static_cast<std::uint8_t>(height >> 8),
                                     16,
                                     0x04};
  const std::size_t cells = std::size_t{width} * height;
  for (std::size_t done = 0; done < cells; done += 64) bytes.insert(bytes.end(), {0xFF, 'x', 0x1E});
  return bytes;
}

TEST(XBinBound, RunsOfLikeCellsPastThePictureAreCountedNotKept) {
  const std::vector<std::uint8_t> file = RunsOfLikeCells(640, 60000);  // 38.4 million cells, 1.8 MB
  const std::size_t before = peak = allocated;
  const ReadArt art = ReadXBin(file);
  EXPECT_LT(peak - before, 2 * file.size());
  std::cout << "reading a " << file.size() << "-byte XBin of " << 640 * 60000 << " cells took " << peak - before
            << " bytes at most\n";
  EXPECT_EQ(art.width, 640);
  EXPECT_EQ(art.height, 60000);
  EXPECT_EQ(art.cutCells, 640L * 60000 - 80L * 20);
  EXPECT_EQ(art.picture.At(79, 19), (ArtCell{'x', 14, 1, false}));
}

TEST(XBinBound, AWideShortPictureKeepsItsFirst80ColumnsAndCountsTheRest) {
  const ReadArt art = ReadXBin(RunsOfLikeCells(64000, 2));
  EXPECT_EQ(art.cutCells, 64000L * 2 - 80L * 2);
  EXPECT_EQ(art.picture.At(79, 1), (ArtCell{'x', 14, 1, false}));
  EXPECT_EQ(art.picture.At(0, 2), ArtCell{});
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* pointer) noexcept { Release(pointer); }
void operator delete[](void* pointer) noexcept { Release(pointer); }
void operator delete(void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete[](void* pointer, std::size_t) noexcept { Release(pointer); }
void operator delete(void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
void operator delete[](void* pointer, const std::nothrow_t&) noexcept { Release(pointer); }
