#pragma once
// Windows' imaging component, which writes PNG files there (and reads them back for the tests):
// its factory, with COM set up on the calling thread for as long as this is held.

#include <wincodec.h>
#include <wrl/client.h>

#include <string>

class WicImaging {
 public:
  // Throws PngError when there is no imaging component.
  WicImaging();
  ~WicImaging();
  WicImaging(const WicImaging&) = delete;
  WicImaging& operator=(const WicImaging&) = delete;

  IWICImagingFactory& Factory() const { return *factory_.Get(); }

 private:
  bool comStarted_;
  Microsoft::WRL::ComPtr<IWICImagingFactory> factory_;
};

// Throws PngError, "what: " and Windows' message, when the call failed.
void CheckWic(HRESULT result, const std::string& what);
