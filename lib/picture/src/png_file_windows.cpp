/*
 * Encodes an RgbImage as a PNG with Windows' imaging component and rewrites the result so that it
 * holds the critical chunks and one sRGB chunk. PngBytes runs the encoder on a stream in memory,
 * reads the stream back from its start and passes the bytes through WithStandardChunks. WritePng
 * puts those same bytes into a file. Imaging calls that fail end in a PngError through CheckWic,
 * whose text begins with the caller's failure string.
 */
#include "picture/png_file.h"

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>
#include <zlib.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/pc_palette.h"
#include "pc_colour_indices.h"
#include "picture/wic_imaging.h"
#include "util/wide_text.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr std::size_t kSignatureBytes = 8;
// A chunk's length, name and CRC at four bytes each. The length field counts none of them, only
// the data.
constexpr std::size_t kChunkFrame = 12;
// The name's first letter in lower case marks a chunk that a reader may do without.
constexpr std::uint8_t kAncillaryBit = 0x20;
constexpr std::uint8_t kPerceptual = 0;

// The encoder takes its 24-bit pixels blue first.
std::vector<BYTE> BgrRows(const RgbImage& image) {
  std::vector<BYTE> rows;
  rows.reserve(image.Pixels().size() * 3);
  // Rows follow one another without padding, which matches the stride of width * 3 that Encode
  // passes.
  for (const Rgb& pixel : image.Pixels()) rows.insert(rows.end(), {pixel.blue, pixel.green, pixel.red});
  return rows;
}

// Two pixels a byte, the left one in the high half; each row begins a byte.
std::vector<BYTE> PackedRows(const std::vector<std::uint8_t>& indices, std::size_t width, std::size_t stride) {
  // The number of rows comes from dividing by the width, which must not be zero. The bytes start
  // at zero because the pixels are ORed in.
  std::vector<BYTE> rows(stride * (indices.size() / width), 0);
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const std::size_t x = i % width;
    // With 7 pixels a row and a stride of 4, index 9 is x = 2 in row 1: byte 1 * 4 + 1 = 5, high
    // half.
    rows[i / width * stride + x / 2] |= static_cast<BYTE>(indices[i] << (x % 2 == 0 ? 4 : 0));
  }
  return rows;
}

// Entry i is kVgaPalette[i], so the packed indices must be numbered in that table's order.
void SetPcPalette(const WicImaging& wic, IWICBitmapFrameEncode& frame, const std::string& failure) {
  std::array<WICColor, 16> colours{};
  for (std::size_t i = 0; i < colours.size(); ++i) {
    const Rgb colour = kVgaPalette[i];
    // Alpha stands in the top byte and is full, then red, green and blue: AA, 55, 00 becomes
    // 0xFFAA5500.
    colours[i] =
        0xFF000000U | static_cast<WICColor>(colour.red) << 16 | static_cast<WICColor>(colour.green) << 8 | colour.blue;
  }
  ComPtr<IWICPalette> palette;
  CheckWic(wic.Factory().CreatePalette(&palette), failure);
  CheckWic(palette->InitializeCustom(colours.data(), static_cast<UINT>(colours.size())), failure);
  CheckWic(frame.SetPalette(palette.Get()), failure);
}

void Encode(const WicImaging& wic, const RgbImage& image, IStream* stream, const std::string& failure) {
  ComPtr<IWICBitmapEncoder> encoder;
  CheckWic(wic.Factory().CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder), failure);
  CheckWic(encoder->Initialize(stream, WICBitmapEncoderNoCache), failure);
  ComPtr<IWICBitmapFrameEncode> frame;
  CheckWic(encoder->CreateNewFrame(&frame, nullptr), failure);
  CheckWic(frame->Initialize(nullptr), failure);
  const auto width = static_cast<UINT>(image.Width());
  const auto height = static_cast<UINT>(image.Height());
  CheckWic(frame->SetSize(width, height), failure);
  const std::optional<std::vector<std::uint8_t>> indices = PcColourIndices(image);
  const WICPixelFormatGUID wanted = indices ? GUID_WICPixelFormat4bppIndexed : GUID_WICPixelFormat24bppBGR;
  // The encoder answers with the format nearest to the one asked for, which must be that one.
  WICPixelFormatGUID format = wanted;
  CheckWic(frame->SetPixelFormat(&format), failure);
  if (format != wanted) throw PngError(failure + ": the encoder takes no such pixels");
  // A picture 7 pixels wide takes 4 bytes a row as indices, the last half byte unused, and 21
  // bytes as BGR.
  const UINT stride = indices ? (width + 1) / 2 : width * 3;
  if (indices) SetPcPalette(wic, *frame.Get(), failure);
  std::vector<BYTE> rows = indices ? PackedRows(*indices, width, stride) : BgrRows(image);
  CheckWic(frame->WritePixels(height, stride, static_cast<UINT>(rows.size()), rows.data()), failure);
  // The frame is committed before its encoder; the stream holds a finished PNG only after both.
  CheckWic(frame->Commit(), failure);
  CheckWic(encoder->Commit(), failure);
}

// PNG stores its numbers high byte first. The caller must make sure that four bytes are there.
std::uint32_t ReadBe32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
         static_cast<std::uint32_t>(bytes[at + 2]) << 8 | static_cast<std::uint32_t>(bytes[at + 3]);
}

void AppendBe32(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  bytes.insert(bytes.end(), {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
                             static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)});
}

void AppendSrgbChunk(std::vector<std::uint8_t>& bytes) {
  const std::array<std::uint8_t, 5> chunk = {'s', 'R', 'G', 'B', kPerceptual};
  AppendBe32(bytes, 1);
  bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  // A chunk's CRC covers its name and data but not its length, so the array holds just those two.
  AppendBe32(bytes, static_cast<std::uint32_t>(crc32(0, chunk.data(), static_cast<uInt>(chunk.size()))));
}

// The imaging component's file with the chunks that libpng writes elsewhere: what it adds of its
// own (which differs between its versions) left out, the sRGB chunk put in after the header.
std::vector<std::uint8_t> WithStandardChunks(const std::vector<std::uint8_t>& encoded, const std::string& failure) {
  std::vector<std::uint8_t> bytes(encoded.begin(), encoded.begin() + kSignatureBytes);
  for (std::size_t at = kSignatureBytes; at < encoded.size();) {
    // The first test must come first: it keeps ReadBe32 inside the bytes and the subtraction in
    // the second from wrapping below zero.
    if (encoded.size() - at < kChunkFrame || ReadBe32(encoded, at) > encoded.size() - at - kChunkFrame) {
      throw PngError(failure + ": the encoder wrote a chunk cut short");
    }
    const std::size_t end = at + kChunkFrame + ReadBe32(encoded, at);
    // 'I' of IDAT is 0x49, without the bit, and is kept; 'g' of gAMA is 0x67, with it, and is
    // dropped. Kept chunks are copied whole, so their CRCs still hold.
    if ((encoded[at + 4] & kAncillaryBit) == 0) bytes.insert(bytes.end(), encoded.begin() + at, encoded.begin() + end);
    // The first chunk is the header, and sRGB has to stand before PLTE and IDAT.
    if (at == kSignatureBytes) AppendSrgbChunk(bytes);
    at = end;
  }
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> PngBytes(const RgbImage& image) {
  const std::string failure = "cannot encode a PNG picture";
  // Declared before the stream so that it is destroyed after it: COM must still be running when
  // the stream is released.
  const WicImaging wic;
  ComPtr<IStream> stream;
  CheckWic(CreateStreamOnHGlobal(nullptr, TRUE, &stream), failure);
  Encode(wic, image, stream.Get(), failure);
  STATSTG status{};
  CheckWic(stream->Stat(&status, STATFLAG_NONAME), failure);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.cbSize.QuadPart));
  // Encoding has moved the stream's position, and reading goes on from wherever that is.
  CheckWic(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), failure);
  ULONG read = 0;
  CheckWic(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), failure);
  // WithStandardChunks copies the signature's bytes without checking that they are there.
  if (read < kSignatureBytes) throw PngError(failure + ": the encoder wrote no PNG stream");
  bytes.resize(read);
  return WithStandardChunks(bytes, failure);
}

void WritePng(const RgbImage& image, const std::string& path) {
  // Encoding comes before the file is opened, so a picture that cannot be encoded leaves an
  // existing file as it was.
  const std::vector<std::uint8_t> bytes = PngBytes(image);
  const std::string failure = "cannot write " + path;
  const WicImaging wic;
  ComPtr<IWICStream> stream;
  CheckWic(wic.Factory().CreateStream(&stream), failure);
  CheckWic(stream->InitializeFromFilename(WideText(path).c_str(), GENERIC_WRITE), failure);
  ULONG written = 0;
  CheckWic(stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written), failure);
  // A write can report success and still have taken fewer bytes than it was given.
  if (written != bytes.size()) throw PngError(failure + ": the disk took only part of it");
}
