#pragma once
// The states in which a crash may leave a folder after a run of recorded file operations, on a
// POSIX file system that keeps only what was flushed: a data change lasts once its file is
// flushed after it, a new or removed name once its folder is flushed after it. From each prefix
// of the operations: everything done; only what lasted; each change that had not lasted lost
// alone, or alone kept (the disk applied them out of order); and each write that had not lasted
// torn at every 512- and 4,096-byte boundary of the file, its head or its tail on the disk.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "files/file_operation_recorder.h"

// The files of a folder: path, bytes.
using FolderImage = std::map<std::string, std::vector<std::uint8_t>>;

FolderImage ImageOf(const std::filesystem::path& folder);
// The folder emptied, then given the image's files.
void PutImage(const std::filesystem::path& folder, const FolderImage& image);

// Every state once, the image of everything done among them.
std::set<FolderImage> CrashStates(const FolderImage& before, const std::vector<RecordedOperation>& operations);

struct CrashCheck {
  std::size_t states = 0;
  std::size_t statesInRecovery = 0;
  std::size_t unrecovered = 0;
};

// Puts each crash state of the operations in the folder (the files as they stand after them) and
// recovers it, and does the same with
// each crash state of that recovery (a second crash inside it); counts the states after whose
// recovery `whole` is false.
CrashCheck CheckCrashStates(const std::filesystem::path& folder, const FolderImage& before,
                            const std::vector<RecordedOperation>& operations, const std::function<void()>& recover,
                            const std::function<bool()>& whole);

// A creation cut short before its journal named its file is not undone (its recovery removes
// nothing, and says so when it gets as far): the file it made stays, empty. Whether bytes are that.
bool LeftByUnnamedCreation(const std::optional<std::vector<std::uint8_t>>& bytes);
