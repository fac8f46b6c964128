/*
 * Renames, removes or moves one entry of a screen file and prints a line about it. Each command
 * first fetches the entries concerned with EntryOrThrow, then makes its change, and reports last,
 * so an exception on the way leaves no report of a change. The name for the report is read before
 * the change, while the number still stands for that entry.
 */
#include "entry_commands.h"
#include <cstddef>
#include <cstdint>
#include <string>

#include "art_picture.h"
#include "screen_file_access.h"

void RenameEntry(const std::string& screenFile, std::int16_t entry, const std::string& name, Notes notes) {
  const std::string stored = TypedName(name);
  // SetStoredName would cut a longer name without a word, so it is refused here, before the file
  // is read. The size counts code page 437 characters, one byte each.
  if (stored.size() > static_cast<std::size_t>(kNameRoom)) {
    throw CommandError("the name \"" + name + "\" has " + std::to_string(stored.size()) + " characters; a name holds " +
                       std::to_string(kNameRoom));
  }
  ScreenRecordBytes record = EntryOrThrow(screenFile, entry);
  const std::string old = StoredName(record);
  SetStoredName(record, stored);
  WriteScreenEntry(screenFile, entry, record);
  notes.out << screenFile << " entry " << entry << ' ' << Quoted(old) << " -> " << Quoted(stored) << '\n';
}

void RemoveEntry(const std::string& screenFile, std::int16_t entry, Notes notes) {
  const std::string name = StoredName(EntryOrThrow(screenFile, entry));
  RemoveScreenEntry(screenFile, entry);
  notes.out << screenFile << " entry " << entry << ' ' << Quoted(name) << " removed (" << ExistingEntryCount(screenFile)
            << " entries left)\n";
}

void MoveEntry(const std::string& screenFile, std::int16_t from, std::int16_t to, Notes notes) {
  const std::string name = StoredName(EntryOrThrow(screenFile, from));
  // Called only for its exception: the target must be a place the file already has.
  EntryOrThrow(screenFile, to);
  MoveScreenEntry(screenFile, from, to);
  notes.out << screenFile << " entry " << from << ' ' << Quoted(name) << " -> entry " << to << '\n';
}
