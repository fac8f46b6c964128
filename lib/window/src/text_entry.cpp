/*
 * Edits one line of text in a fixed strip of screen cells and returns it in a new block. GetInput
 * keeps the characters in a FieldText and draws them through an EntryField, which holds only the
 * place and colour. Each accepted change sets a flag, and the next pass redraws the text before it
 * waits for another key. Drawing goes through the shared text cursor, so the cursor's position
 * after one step is the starting point of the next.
 */
#include "window/text_entry.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "console/console.h"
#include "console/key_codes.h"
#include "console/make_or_report.h"
#include "console/mouse.h"
#include "console/screen.h"

namespace {

constexpr std::uint8_t kScrollMarker = 27;
constexpr std::uint8_t kBlink = 128;

// The field's text as it is edited, in the caller's block of maximumLength + 1 bytes.
class FieldText {
 public:
  FieldText(char* room, std::size_t maximumLength) : room_(room), maximumLength_(maximumLength) {}

  std::size_t Length() const { return length_; }
  std::string_view View() const { return {room_, length_}; }
  bool Full() const { return length_ >= maximumLength_; }
  // The text, cut to the maximum length; null gives an empty text.
  void Assign(const char* text) {
    length_ = text == nullptr ? 0 : strnlen(text, maximumLength_);
    std::memcpy(room_, text == nullptr ? "" : text, length_);
    room_[length_] = '\0';
  }
  // Needs a text that is not Full, since the new character and the moved zero byte both go into
  // the room.
  void Append(char c) {
    room_[length_++] = c;
    room_[length_] = '\0';
  }
  // Needs a text that is not empty: the unsigned length would wrap below zero.
  void DropLast() { room_[--length_] = '\0'; }

 private:
  char* room_;
  std::size_t maximumLength_;
  std::size_t length_ = 0;
};

// Writes one cell at the text cursor, with the pointer hidden, and moves the cursor right.
void PutCell(std::uint8_t character, std::uint8_t attribute) {
  const int column = CursorColumn();
  const int row = CursorRow();
  const std::uint8_t cell[] = {character, attribute};
  HideMouse();
  WriteScreenRect(column, row, column, row, cell);
  ShowMouse();
  MoveCursor(column + 1, row);
}

void PutBlanks(std::size_t count, std::uint8_t attribute) {
  for (std::size_t i = 0; i < count; ++i) PutCell(0, attribute);
}

class EntryField {
 public:
  EntryField(std::uint8_t column, std::uint8_t row, std::size_t width, std::uint8_t attribute)
      : column_(column), row_(row), width_(width), attribute_(attribute) {}

  void Blank() const {
    SetCursorShape(CursorShape::Hidden);
    MoveCursor(column_, row_);
    PutBlanks(width_, attribute_);
  }

  // Returns the number of cells that the text took.
  std::size_t Show(std::string_view text) const {
    SetCursorShape(CursorShape::Hidden);
    MoveCursor(column_, row_);
    std::size_t first = 0;
    std::size_t cells = 0;
    if (text.size() > width_) {
      PutCell(kScrollMarker, static_cast<std::uint8_t>(attribute_ + kBlink));
      // The marker takes one cell and the end of the text the others: with width 10 and 15
      // characters, first is 6 and characters 6 to 14 fill the remaining 9 cells.
      first = text.size() - width_ + 1;
      ++cells;
    }
    for (std::size_t i = first; i < text.size(); ++i, ++cells) PutCell(static_cast<std::uint8_t>(text[i]), attribute_);
    return cells;
  }

  // Continues from where Show left the cursor, so it must directly follow Show with the count that
  // Show returned.
  void FillAfter(std::size_t shownCells) const { PutBlanks(width_ - std::min(shownCells, width_), attribute_); }

  // Relies on the cursor standing just after the last character, where Show leaves it. Show does
  // not blank the cells behind a shorter text, so the dropped character is wiped here.
  void EraseLastCell() const {
    SetCursorShape(CursorShape::Hidden);
    MoveCursor(CursorColumn() - 1, CursorRow());
    PutCell(0, attribute_);
  }

 private:
  std::uint8_t column_;
  std::uint8_t row_;
  std::size_t width_;
  std::uint8_t attribute_;
};

// Only the keyboard counts while the field is open: mouse events are thrown away as they come,
// so that they do not keep waking the wait.
KeyCode WaitForKey() {
  for (;;) {
    const KeyCode code = PollKey();
    if (code != key::kNone) return code;
    FlushMouseEvents();
    AwaitInput();
  }
}

// The code is narrowed to a char, so callers first rule out codes above 255.
bool Allowed(const char* allowed, KeyCode code) {
  return allowed == nullptr || std::string_view(allowed).find(static_cast<char>(code)) != std::string_view::npos;
}

}  // namespace

std::unique_ptr<char[]> GetInput(const char* initialText, std::uint16_t maximumLength, std::uint16_t width,
                                 const char* allowed, std::uint8_t column, std::uint8_t row, std::uint8_t foreground,
                                 std::uint8_t background) {
  auto inputString = MakeArrayOrReport<char>("GetInput", "inputString", std::size_t{maximumLength} + 1);
  // Keys pressed before the field opened are dropped and do not end up in the text.
  FlushKeyboard();

  FieldText text(inputString.get(), maximumLength);
  text.Assign(initialText);
  const EntryField field(column, row, width, static_cast<std::uint8_t>(background * 16 + foreground));
  field.Blank();
  SetCursorShape(CursorShape::Normal);

  bool changed = true;
  for (;;) {
    if (changed) {
      field.Show(text.View());
      SetCursorShape(CursorShape::Normal);
      changed = false;
    }
    const KeyCode code = TypedCharacter(WaitForKey());
    // Tested before the range check below, so that it works whatever its code is.
    if (code == key::kCtrlBackspace) {
      field.Blank();
      text.Assign(nullptr);
      changed = true;
    } else if (code > 255 || code < 1) {
      continue;
    } else if (code == key::kEsc) {
      // Gives up the edits by reading initialText again, so that text must stay valid until the
      // call returns.
      text.Assign(initialText);
      break;
    } else if (code == key::kEnter) {
      break;
    } else if (code == key::kBackspace) {
      if (text.Length() == 0) continue;
      field.EraseLastCell();
      text.DropLast();
      changed = true;
    } else if (!text.Full() && Allowed(allowed, code)) {
      text.Append(static_cast<char>(code));
      changed = true;
    }
  }

  // After Esc the restored text can be shorter than the one on the screen, so the cells behind it
  // are blanked. Show also leaves the cursor hidden.
  field.FillAfter(field.Show(text.View()));
  FlushMouseEvents();
  return inputString;
}

// The destination needs count + 1 bytes.
void CountedToText(const std::uint8_t* chars, int count, char* destination) {
  std::memcpy(destination, chars, static_cast<std::size_t>(count));
  destination[count] = '\0';
}

// The zero byte is not copied. The text must fit the room and have at most 255 characters, the
// most that the length byte holds.
void TextToCounted(const char* text, std::uint8_t* room, std::uint8_t& lengthByte) {
  const std::size_t length = std::strlen(text);
  std::copy_n(text, length, room);
  lengthByte = static_cast<std::uint8_t>(length);
}
