#include "picture/wic_imaging.h"

#include <objbase.h>

#include <string>
#include <system_error>

#include "picture/png_file.h"

void CheckWic(HRESULT result, const std::string& what) {
  if (FAILED(result)) throw PngError(what + ": " + std::system_category().message(static_cast<int>(result)));
}

// A thread that has COM in another mode already can use it as it is.
WicImaging::WicImaging() : comStarted_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
  const HRESULT created =
      CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&factory_));
  if (FAILED(created)) {
    if (comStarted_) CoUninitialize();
    CheckWic(created, "cannot start Windows' imaging component");
  }
}

WicImaging::~WicImaging() {
  // The factory goes before COM does.
  factory_.Reset();
  if (comStarted_) CoUninitialize();
}
