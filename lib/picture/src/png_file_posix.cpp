#include <png.h>
#include <zlib.h>

#include <array>
#include <cerrno>
#include <csetjmp>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "console/pc_palette.h"
#include "pc_colour_indices.h"
#include "picture/png_file.h"

static_assert(sizeof(Rgb) == 3, "pixels are handed to libpng as packed RGB triples");

namespace {

// An entry's picture comes out a third smaller than at zlib's default level, in no more time;
// level 9 makes it hardly smaller and takes half as long again.
constexpr int kCompressionLevel = 8;
// The signature and every chunk but the IDATs, and each IDAT's length, name and CRC.
constexpr std::size_t kChunkRoom = 256;
constexpr std::size_t kIdatOverhead = 12;
constexpr std::size_t kIdatBytes = 8192;

// The rows that libpng takes: a byte a pixel for the palette (which it packs), three for RGB.
struct Rows {
  const std::uint8_t* first;
  std::size_t stride;
  int height;
  bool palette;
};

// What libpng writes into and reports to. libpng reports a failure by a long jump, so that only
// plain data may live in the frames it jumps over: the room is taken beforehand.
struct Sink {
  std::uint8_t* data;
  std::size_t capacity;
  std::size_t size;
  std::array<char, 200> failure;
};

void Append(png_structp png, png_bytep bytes, std::size_t length) {
  auto* sink = static_cast<Sink*>(png_get_io_ptr(png));
  if (length > sink->capacity - sink->size) png_error(png, "the encoding outgrew its room");
  std::memcpy(sink->data + sink->size, bytes, length);
  sink->size += length;
}

void Flush(png_structp /*png*/) {}

[[noreturn]] void Fail(png_structp png, png_const_charp message) {
  auto* sink = static_cast<Sink*>(png_get_error_ptr(png));
  std::snprintf(sink->failure.data(), sink->failure.size(), "%s", message);
  png_longjmp(png, 1);
}

void Warn(png_structp /*png*/, png_const_charp /*message*/) {}

std::array<png_color, 16> PcPalette() {
  std::array<png_color, 16> palette{};
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = {kVgaPalette[i].red, kVgaPalette[i].green, kVgaPalette[i].blue};
  return palette;
}

bool Encode(png_structp png, png_infop info, const Rows& rows, png_uint_32 width) {
  if (setjmp(png_jmpbuf(png)) != 0) return false;
  if (rows.palette) {
    png_set_IHDR(png, info, width, static_cast<png_uint_32>(rows.height), 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    const std::array<png_color, 16> palette = PcPalette();
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    // Filters gain nothing on palette indices.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  } else {
    png_set_IHDR(png, info, width, static_cast<png_uint_32>(rows.height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  }
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_set_compression_level(png, kCompressionLevel);
  png_write_info(png, info);
  if (rows.palette) png_set_packing(png);
  for (int y = 0; y < rows.height; ++y) png_write_row(png, rows.first + static_cast<std::size_t>(y) * rows.stride);
  png_write_end(png, nullptr);
  return true;
}

class WriteStruct {
 public:
  explicit WriteStruct(Sink& sink)
      : png_(png_create_write_struct(PNG_LIBPNG_VER_STRING, &sink, Fail, Warn)),
        info_(png_ != nullptr ? png_create_info_struct(png_) : nullptr) {
    if (info_ == nullptr) {
      png_destroy_write_struct(&png_, nullptr);
      throw PngError("cannot encode a PNG picture: out of memory");
    }
    png_set_write_fn(png_, &sink, Append, Flush);
  }
  ~WriteStruct() { png_destroy_write_struct(&png_, &info_); }
  WriteStruct(const WriteStruct&) = delete;
  WriteStruct& operator=(const WriteStruct&) = delete;

  png_structp Png() const { return png_; }
  png_infop Info() const { return info_; }

 private:
  png_structp png_;
  png_infop info_;
};

}  // namespace

std::vector<std::uint8_t> PngBytes(const RgbImage& image) {
  const std::optional<std::vector<std::uint8_t>> indices = PcColourIndices(image);
  const auto width = static_cast<std::size_t>(image.Width());
  const Rows rows =
      indices ? Rows{indices->data(), width, image.Height(), true}
              : Rows{reinterpret_cast<const std::uint8_t*>(image.Pixels().data()), width * 3, image.Height(), false};
  // The most the encoding can take: zlib's bound on what it is given, a filter byte a row.
  const std::size_t rowBytes = indices ? (width + 1) / 2 : width * 3;
  const std::size_t compressed =
      compressBound(static_cast<uLong>((rowBytes + 1) * static_cast<std::size_t>(image.Height())));
  std::vector<std::uint8_t> bytes(kChunkRoom + compressed + (compressed / kIdatBytes + 1) * kIdatOverhead);
  Sink sink{bytes.data(), bytes.size(), 0, {}};
  const WriteStruct png(sink);
  if (!Encode(png.Png(), png.Info(), rows, static_cast<png_uint_32>(width))) {
    throw PngError(std::string("cannot encode a PNG picture: ") + sink.failure.data());
  }
  bytes.resize(sink.size);
  return bytes;
}

void WritePng(const RgbImage& image, const std::string& path) {
  const std::vector<std::uint8_t> bytes = PngBytes(image);
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) throw PngError("cannot write " + path + ": " + std::strerror(errno));
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  // Closing writes out what is buffered, and can fail as writing can.
  const bool closed = std::fclose(file) == 0;
  if (!written || !closed) throw PngError("cannot write " + path + ": " + std::strerror(errno));
}
