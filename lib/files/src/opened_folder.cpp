/*
 * Works on names inside one opened folder. Open or OpenResolved comes first; the methods then hand
 * folder_ and a bare name to system_file, which on POSIX goes by the folder's descriptor, so that
 * renaming the folder meanwhile does not redirect the work. Remove, Rename and Sync ask
 * FileOperationAllowed first, and for that alone the first two build full paths.
 */
#include "files/opened_folder.h"

#include <cerrno>
#include <optional>
#include <string>
#include <utility>

#include "files/file_operations.h"
#include "util/utf8_path.h"

std::optional<OpenedFolder> OpenedFolder::Open(const std::string& path, FileFailure* failure) {
  std::optional<system_file::Folder> folder = system_file::OpenFolder(path);
  if (!folder) {
    Fail(failure, errno);
    return std::nullopt;
  }
  return OpenedFolder(std::move(*folder));
}

std::optional<OpenedFolder> OpenedFolder::OpenResolved(const std::string& path, FileFailure* failure) {
  const std::optional<std::string> real = system_file::RealPath(path);
  if (!real) {
    Fail(failure, errno);
    return std::nullopt;
  }
  // On POSIX, OpenFolder refuses a link as the last part of the path, so a folder reached through
  // a link opens only by its resolved path.
  return Open(*real, failure);
}

std::string OpenedFolder::PathOf(const std::string& name) const {
  return Utf8OfPath(PathOfUtf8(folder_.path) / PathOfUtf8(name));
}

std::optional<FileHandle> OpenedFolder::OpenFile(const std::string& name, system_file::OpenMode mode,
                                                 FileFailure* failure) const {
  return FileHandle::OpenIn(folder_, name, mode, PathOf(name), failure);
}

std::optional<system_file::FileStatus> OpenedFolder::StatusOf(const std::string& name) const {
  return system_file::StatusIn(folder_, name);
}

bool OpenedFolder::Remove(const std::string& name, FileFailure* failure) const {
  const std::string path = PathOf(name);
  // A removal that is not allowed never reaches the system; either failure ends in Fail with errno
  // as it stands then.
  return (FileOperationAllowed({.kind = FileOperationKind::kRemove, .path = path}) &&
          system_file::RemoveIn(folder_, name)) ||
         Fail(failure, errno);
}

bool OpenedFolder::Rename(const std::string& from, const std::string& to, FileFailure* failure) const {
  const std::string path = PathOf(from);
  const std::string target = PathOf(to);
  return (FileOperationAllowed({.kind = FileOperationKind::kRename, .path = path, .target = target}) &&
          system_file::RenameIn(folder_, from, to)) ||
         Fail(failure, errno);
}

bool OpenedFolder::Sync(FileFailure* failure) const {
  return (FileOperationAllowed({.kind = FileOperationKind::kFolderFlush, .path = folder_.path}) &&
          system_file::FlushOpenedFolder(folder_)) ||
         Fail(failure, errno);
}
