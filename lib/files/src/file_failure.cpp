/*
 * Turns a failure's recorded causes into one message and sorts out the missing and in-use cases.
 */
#include "files/file_failure.h"

#include <cerrno>
#include <cstring>
#include <string>

// The first cause that applies wins, so a refusal hides any error number; error 0 without another
// cause means a non-regular file.
std::string FileFailure::Reason() const {
  if (untrustedJournal) return "journal " + untrustedJournal->journal + " not used: " + untrustedJournal->why;
  if (!refusal.empty()) return refusal;
  if (InUse() || error == EBUSY) return "in use by another program";
  if (!folder.empty()) return "cannot write in the folder " + folder + ": " + std::strerror(error);
  return error != 0 ? std::strerror(error) : "Not a regular file";
}

bool FileFailure::Missing() const { return error == ENOENT && !untrustedJournal && refusal.empty() && folder.empty(); }

bool FileFailure::InUse() const { return error == EWOULDBLOCK; }
