/*
 * Decodes the first frame of the file through WIC, converts it to one known pixel format and
 * copies it into a buffer, from which the RgbImage is filled pixel by pixel. The alpha byte is
 * dropped.
 */
#include "testsupport/png_reader.h"

#include <wincodec.h>
#include <wrl/client.h>

#include <cstddef>
#include <string>
#include <vector>

#include "picture/wic_imaging.h"
#include "util/wide_text.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr UINT kBytesPerPixel = 4;

}  // namespace

RgbImage ReadPng(const std::string& path) {
  const std::string failure = "cannot read " + path;
  // Declared before the COM pointers so that it is destroyed after they have released their
  // objects.
  const WicImaging wic;
  ComPtr<IWICBitmapDecoder> decoder;
  CheckWic(wic.Factory().CreateDecoderFromFilename(WideText(path).c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, &decoder),
           failure);
  ComPtr<IWICBitmapFrameDecode> frame;
  CheckWic(decoder->GetFrame(0, &frame), failure);
  // 32-bit pixels, which every format converts to (palette files do not to 24-bit ones on wine).
  ComPtr<IWICBitmapSource> bgra;
  CheckWic(WICConvertBitmapSource(GUID_WICPixelFormat32bppBGRA, frame.Get(), &bgra), failure);
  UINT width = 0;
  UINT height = 0;
  CheckWic(bgra->GetSize(&width, &height), failure);
  std::vector<BYTE> rows(static_cast<std::size_t>(width) * height * kBytesPerPixel);
  // A null rectangle means the whole picture; the stride has no padding, which the index below
  // relies on.
  CheckWic(bgra->CopyPixels(nullptr, width * kBytesPerPixel, static_cast<UINT>(rows.size()), rows.data()), failure);
  RgbImage image(static_cast<int>(width), static_cast<int>(height));
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const BYTE* pixel = &rows[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * kBytesPerPixel];
      // The bytes lie as blue, green, red, alpha, so red is at 2. In a picture 10 wide, pixel (2,
      // 1) starts at byte (10 + 2) * 4 = 48.
      image.Set(x, y, Rgb{pixel[2], pixel[1], pixel[0]});
    }
  }
  return image;
}
