/*
 * Decodes the first frame of a PNG through WIC into an RgbImage. The frame is converted to 24-bit
 * BGR, copied into one packed buffer and then set pixel by pixel, and each WIC result goes through
 * CheckWic with the same failure text.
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

RgbImage ReadPng(const std::string& path) {
  const std::string failure = "cannot read " + path;
  // Declared before the COM pointers, so it is destroyed after the objects made from its factory.
  const WicImaging wic;
  ComPtr<IWICBitmapDecoder> decoder;
  CheckWic(wic.Factory().CreateDecoderFromFilename(WideText(path).c_str(), nullptr, GENERIC_READ,
                                                   WICDecodeMetadataCacheOnDemand, &decoder),
           failure);
  ComPtr<IWICBitmapFrameDecode> frame;
  CheckWic(decoder->GetFrame(0, &frame), failure);
  ComPtr<IWICBitmapSource> bgr;
  CheckWic(WICConvertBitmapSource(GUID_WICPixelFormat24bppBGR, frame.Get(), &bgr), failure);
  UINT width = 0;
  UINT height = 0;
  CheckWic(bgr->GetSize(&width, &height), failure);
  // Rows lie without padding, matching the stride of width * 3 given to CopyPixels: a 5 by 2
  // picture takes 30 bytes.
  std::vector<BYTE> rows(static_cast<std::size_t>(width) * height * 3);
  CheckWic(bgr->CopyPixels(nullptr, width * 3, static_cast<UINT>(rows.size()), rows.data()), failure);
  RgbImage image(static_cast<int>(width), static_cast<int>(height));
  for (int y = 0; y < image.Height(); ++y) {
    for (int x = 0; x < image.Width(); ++x) {
      const BYTE* pixel = &rows[(static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)) * 3];
      // The bytes are in the order blue, green, red, so red is read from index 2.
      image.Set(x, y, Rgb{pixel[2], pixel[1], pixel[0]});
    }
  }
  return image;
}
