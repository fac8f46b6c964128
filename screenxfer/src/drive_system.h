#pragma once
// What the drives (drives.h) ask of the system they run on: its working directory, where its
// drives stand and how their paths are written.

#include <optional>
#include <string>
#include <string_view>

#include "drive_table.h"

std::string WorkingDirectory();
bool ChangeWorkingDirectory(const std::string& directory);

// What the drive table is made from: when it changes, the table is read again.
std::string DriveTableSource();

// The characters that separate the names of a path.
std::string_view PathSeparators();
// Whether the path is the root or lies below it.
bool IsOnRoot(const std::string& path, const std::string& root);
// The drive whose root holds the path (of nested roots, the innermost); none off every drive.
std::optional<int> DriveOf(const DriveRoots& roots, const std::string& path);
// A drive's current directory before the program moves it.
std::string FirstDirectoryOf(int drive, const std::string& root);
// The parent of a directory, never above the root.
std::string ParentWithin(const std::string& directory, const std::string& root);
// "C:\games": the PC's name of a path on the drive, whose root is given.
std::string DosPathBelow(int drive, const std::string& root, const std::string& path);

enum class EntryTrial { kRefused, kCameBack, kStayed };
// Enters the directory and goes back, to see whether it can be entered; kStayed when going back
// failed.
EntryTrial TryEntering(const std::string& directory);
