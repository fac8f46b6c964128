/*
 * Encodes pictures as PNG with Windows' imaging component. PngBytes and WritePng differ only in
 * the stream they give to Encode, one in memory and one on a file; Encode runs the whole encoder
 * sequence on it, and each failed call becomes a PngError through CheckWic.
 */
#include "picture/png_file.h"

#include <objbase.h>
#include <wincodec.h>
#include <wrl/client.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "picture/wic_imaging.h"
#include "util/wide_text.h"

using Microsoft::WRL::ComPtr;

namespace {

// The encoder takes its 24-bit pixels blue first.
std::vector<BYTE> BgrRows(const RgbImage& image) {
  std::vector<BYTE> rows;
  rows.reserve(image.Pixels().size() * 3);
  // Rows are laid end to end without padding, which the stride of width * 3 in Encode relies on.
  for (const Rgb& pixel : image.Pixels()) rows.insert(rows.end(), {pixel.blue, pixel.green, pixel.red});
  return rows;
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
  // The encoder answers with the format nearest to the one asked for, which must be that one.
  WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
  CheckWic(frame->SetPixelFormat(&format), failure);
  if (format != GUID_WICPixelFormat24bppBGR) throw PngError(failure + ": no 24-bit pixels");
  std::vector<BYTE> rows = BgrRows(image);
  // For 640 x 400 pixels the stride is 1920 bytes and the buffer 768000.
  CheckWic(frame->WritePixels(height, width * 3, static_cast<UINT>(rows.size()), rows.data()), failure);
  // The frame has to be committed before the encoder, whose own commit finishes the PNG stream.
  CheckWic(frame->Commit(), failure);
  CheckWic(encoder->Commit(), failure);
}

}  // namespace

std::vector<std::uint8_t> PngBytes(const RgbImage& image) {
  const std::string failure = "cannot encode a PNG picture";
  // Declared before the stream, so that it is destroyed after it and COM is still up when the
  // stream is released.
  const WicImaging wic;
  ComPtr<IStream> stream;
  // TRUE makes the stream free its memory block when it is released.
  CheckWic(CreateStreamOnHGlobal(nullptr, TRUE, &stream), failure);
  Encode(wic, image, stream.Get(), failure);
  STATSTG status{};
  CheckWic(stream->Stat(&status, STATFLAG_NONAME), failure);
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.cbSize.QuadPart));
  // Encoding leaves the stream's position behind the data it wrote, so reading has to start over
  // from the front.
  CheckWic(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), failure);
  ULONG read = 0;
  CheckWic(stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read), failure);
  bytes.resize(read);
  return bytes;
}

void WritePng(const RgbImage& image, const std::string& path) {
  const std::string failure = "cannot write " + path;
  const WicImaging wic;
  ComPtr<IWICStream> stream;
  CheckWic(wic.Factory().CreateStream(&stream), failure);
  CheckWic(stream->InitializeFromFilename(WideText(path).c_str(), GENERIC_WRITE), failure);
  Encode(wic, image, stream.Get(), failure);
}
