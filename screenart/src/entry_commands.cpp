/*
 * Carries out the commands on entries in one pattern: check the name and the entries asked for,
 * make a single write through screen_file_access, then report on out. A check that fails throws
 * before the write, so no entry is changed and nothing is reported. Where the report quotes an
 * entry's earlier name, that name is read before the write.
 */
#include "entry_commands.h"
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art_picture.h"
#include "screen_file_access.h"

namespace {

// The name in code page 437; throws when it does not fit an entry.
std::string StorableName(const std::string& name) {
  std::string stored = TypedName(name);
  // Counted after the conversion, when a character is one byte: an é typed as two UTF-8 bytes
  // takes one of the places.
  if (stored.size() > static_cast<std::size_t>(kNameRoom)) {
    throw CommandError("the name \"" + name + "\" has " + std::to_string(stored.size()) + " characters; a name holds " +
                       std::to_string(kNameRoom));
  }
  return stored;
}

}  // namespace

void NewScreenFile(const std::string& screenFile, std::int16_t count, const std::optional<std::string>& name,
                   CommandStreams streams) {
  ScreenRecordBytes blank{};
  if (name) SetStoredName(blank, StorableName(*name));
  const std::vector<ScreenRecordBytes> records(static_cast<std::size_t>(count), blank);
  CreateScreenEntries(screenFile, records);
  streams.out << screenFile << ": a new screen file of " << count << (count == 1 ? " blank entry" : " blank entries");
  if (name) streams.out << " named " << Quoted(StoredName(blank));
  streams.out << '\n';
}

void RenameEntry(const std::string& screenFile, std::int16_t entry, const std::string& name, CommandStreams streams) {
  const std::string stored = StorableName(name);
  ScreenRecordBytes record = EntryOrThrow(screenFile, entry);
  // Must come before SetStoredName, which overwrites the name in this same record; the report
  // needs both names.
  const std::string old = StoredName(record);
  SetStoredName(record, stored);
  WriteScreenEntry(screenFile, entry, record);
  streams.out << screenFile << " entry " << entry << ' ' << Quoted(old) << " -> " << Quoted(stored) << '\n';
}

void RemoveEntry(const std::string& screenFile, std::int16_t entry, CommandStreams streams) {
  const std::string name = StoredName(EntryOrThrow(screenFile, entry));
  RemoveScreenEntry(screenFile, entry);
  streams.out << screenFile << " entry " << entry << ' ' << Quoted(name) << " removed ("
              << ExistingEntryCount(screenFile) << " entries left)\n";
}

void MoveEntry(const std::string& screenFile, std::int16_t from, std::int16_t to, CommandStreams streams) {
  const std::string name = StoredName(EntryOrThrow(screenFile, from));
  // Called for its throw alone: the target must be an entry the file has, so a place past the last
  // is refused here.
  EntryOrThrow(screenFile, to);
  MoveScreenEntry(screenFile, from, to);
  streams.out << screenFile << " entry " << from << ' ' << Quoted(name) << " -> entry " << to << '\n';
}
