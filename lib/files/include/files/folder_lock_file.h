#pragma once
// The file in a folder whose lock is the folder's lock on every system: made by the first write
// there and never removed, since a lock file removed while another program waits for it would
// leave two programs holding the locks of two files. It is ours and not the user's, so the file
// browser leaves it out of its lists.

#include <cstdint>

inline constexpr const char* kFolderLockFileName = "screentools.lock";
// The byte of it that is locked, the same on every system: far past the end of any file, since
// Windows' locks keep other handles from the bytes they cover.
inline constexpr std::int64_t kFolderLockByte = std::int64_t{1} << 62;
