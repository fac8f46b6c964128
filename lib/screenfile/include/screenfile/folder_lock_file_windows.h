#pragma once
// Windows locks no folder: a folder's lock is taken on this file in it, hidden and never removed.
// It is ours and not the user's, so the file browser leaves it out of its lists.

inline constexpr const char* kFolderLockFileName = "screentools.lock";
