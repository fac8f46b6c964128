#include "recording_editor.h"

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

std::string RecordingEditorSetting() {
  const std::filesystem::path script = std::filesystem::current_path() / "record editor.sh";
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > args.txt\n";
  chmod(script.c_str(), 0755);
  // A name with a blank cannot come through the setting's words; a link to it can.
  const std::filesystem::path link = std::filesystem::current_path() / "ed";
  std::filesystem::create_symlink(script, link);
  return link.string();
}

std::string MissingEditorSetting() { return "/nonexistent/editor"; }
