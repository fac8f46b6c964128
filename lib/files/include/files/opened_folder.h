#pragma once
// The folder of a file, opened once for a whole operation: every name the operation creates,
// opens, renames or removes is looked up in this folder and nowhere else, and a link at a name is
// never followed, so that a folder swapped for a link meanwhile, or a name swapped for a link,
// leads nowhere outside it. Every change goes through the seam of file_operations.h.

#include <optional>
#include <string>
#include <utility>

#include "files/file_handle.h"
#include "files/system_file.h"

class OpenedFolder {
 public:
  // The folder at the path, which must be no link itself (a path found by RealPath).
  static std::optional<OpenedFolder> Open(const std::string& path, FileFailure* failure);
  // The folder that the path leads to now, links followed.
  static std::optional<OpenedFolder> OpenResolved(const std::string& path, FileFailure* failure);

  OpenedFolder(OpenedFolder&&) noexcept = default;
  OpenedFolder& operator=(OpenedFolder&&) = delete;
  OpenedFolder(const OpenedFolder&) = delete;
  OpenedFolder& operator=(const OpenedFolder&) = delete;
  ~OpenedFolder() = default;

  // The name joined to the folder's path, as messages and the seam show it.
  std::string PathOf(const std::string& name) const;

  // Each fails as FileHandle's openings fail, and with ELOOP for a link at the name.
  std::optional<FileHandle> OpenFile(const std::string& name, system_file::OpenMode mode,
                                     FileFailure* failure = nullptr) const;
  // What is at the name itself; none when nothing is.
  std::optional<system_file::FileStatus> StatusOf(const std::string& name) const;
  bool Remove(const std::string& name, FileFailure* failure = nullptr) const;
  bool Rename(const std::string& from, const std::string& to, FileFailure* failure = nullptr) const;
  // Puts the folder's entries (a new, renamed or removed name) on the disk.
  bool Sync(FileFailure* failure = nullptr) const;

  const system_file::Folder& System() const { return folder_; }

 private:
  explicit OpenedFolder(system_file::Folder folder) : folder_(std::move(folder)) {}
  system_file::Folder folder_;
};
