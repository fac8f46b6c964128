// make_screenshots SAMPLES FOLDER: runs the real dialogs on scripted input over the sample
// files in SAMPLES and writes their pictures into FOLDER, the same on every run.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>

#include "itemedit_pictures.h"
#include "sample_drive.h"
#include "screenxfer_pictures.h"

namespace {

struct Picture {
  const char* fileName;
  const char* folder;  // of the sample world, to stand in
  std::function<Shot()> take;
};

const Picture kPictures[] = {
    {"file-browser.png", "", FileBrowserPicture},       {"entry-list.png", "", EntryListPicture},
    {"message-box.png", "", MessageBoxPicture},         {"item-form.png", "items", ItemFormPicture},
    {"item-field-edit.png", "items", FieldEditPicture},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_screenshots SAMPLES FOLDER\n");
    return 2;
  }
  try {
    const std::filesystem::path folder = std::filesystem::absolute(argv[2]);
    std::filesystem::create_directories(folder);
    const SampleDrive drive(std::filesystem::absolute(argv[1]));
    for (const Picture& picture : kPictures) {
      drive.Enter(picture.folder);
      const Shot shot = picture.take();
      WriteScreenPng(shot.screen, shot.pointer, (folder / picture.fileName).string());
    }
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_screenshots: %s\n", e.what());
    return 1;
  }
}
