#pragma once
// An open regular file, closed when the handle goes. Paths are host paths (UTF-8 on Windows too),
// used as they are; bytes are read and written as they are, at explicit offsets. Every change
// goes through the seam of file_operations.h.
// How each operation fails: file_failure.h.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "files/file_failure.h"
#include "files/system_file.h"

class FileHandle {
 public:
  // Each gives no handle when the name is not a regular file (a pipe, socket, device or
  // directory fails like a missing file, without waiting for a writer or a reader); *failure,
  // when given, then says why.
  static std::optional<FileHandle> OpenForReading(std::string_view path, FileFailure* failure = nullptr);
  static std::optional<FileHandle> OpenForReadingAndWriting(std::string_view path, FileFailure* failure = nullptr);
  // A new, empty file, readable and writable; never replaces an existing one.
  static std::optional<FileHandle> CreateNew(std::string_view path, FileFailure* failure = nullptr);
  // The name in the opened folder, a link there never followed (opened_folder.h); path is the
  // name joined to the folder's path, as the seam shows it.
  static std::optional<FileHandle> OpenIn(const system_file::Folder& folder, const std::string& name,
                                          system_file::OpenMode mode, std::string path, FileFailure* failure);

  FileHandle(FileHandle&& other) noexcept = default;
  FileHandle& operator=(FileHandle&& other) noexcept = default;
  FileHandle(const FileHandle&) = delete;
  FileHandle& operator=(const FileHandle&) = delete;
  ~FileHandle() = default;

  std::optional<std::int64_t> Length(FileFailure* failure = nullptr) const;
  std::optional<FileIdentity> Identity(FileFailure* failure = nullptr) const;
  std::optional<system_file::FileStatus> Status(FileFailure* failure = nullptr) const;
  // This file, made private beside served (none: beside no file), given served's permissions at
  // most (system_file.h).
  bool ShareLike(const FileHandle* served, FileFailure* failure = nullptr) const;
  // Whether the journal's owner may have its journal applied to this file (system_file.h).
  bool TrustsJournalOf(const SystemHandle& journal) const;
  // Reads until the span is full or the file ends; the count read, or none on an error.
  std::optional<std::size_t> ReadAt(std::int64_t offset, std::span<std::uint8_t> bytes,
                                    FileFailure* failure = nullptr) const;
  // Writes the whole span; false when an error or a short write stops it.
  bool WriteAt(std::int64_t offset, std::span<const std::uint8_t> bytes, FileFailure* failure = nullptr) const;
  bool TruncateTo(std::int64_t length, FileFailure* failure = nullptr) const;
  // Puts the written bytes and the length on the disk.
  bool Sync(FileFailure* failure = nullptr) const;
  // A file born private (folder_lock.h) gets the mode that the user's umask gives new files.
  bool GiveUsualMode(FileFailure* failure = nullptr) const;

  // An advisory lock on the whole file for writing, held by this handle alone until it closes:
  // an open file description lock, not flock and not a classic record lock. On NFS it goes to
  // the server as a POSIX lock, so that programs on other machines see it too (flock is only
  // emulated there); and no other open or close of the file in this process drops it, so a
  // second handle in the same process is refused like another process. False when another
  // handle holds a lock (InUse); a file system without locks does not keep a program from its
  // file. On Windows, whose locks are mandatory, it is a LockFileEx lock on one byte far past any
  // file's end, so that it keeps no other handle from the file's bytes.
  bool LockForWriting(FileFailure* failure = nullptr) const;
  // Whether another handle holds a lock on the file; takes none (on Windows a shared one for a
  // moment, which it lets go at once: ask on a handle that holds no lock).
  bool LockedElsewhere() const;

 private:
  friend class FolderLock;  // which creates files in its folder
  FileHandle(SystemHandle handle, std::string path) : handle_(std::move(handle)), path_(std::move(path)) {}
  static std::optional<FileHandle> OpenRegular(std::string path, system_file::OpenMode mode, FileFailure* failure,
                                               const system_file::Folder* folder = nullptr,
                                               const std::string& name = {});

  SystemHandle handle_;
  std::string path_;  // as opened, for the seam
};

// Removes the name.
bool RemoveFile(const std::string& path, FileFailure* failure = nullptr);
// Gives the file the new name, in place of any file of that name.
bool RenameFile(const std::string& from, const std::string& to, FileFailure* failure = nullptr);
