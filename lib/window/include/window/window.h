#pragma once
// A rectangle of screen cells in one colour, with an optional frame inset one column from its
// sides, an optional drop shadow and text lines laid out in its rows. It draws straight onto
// the screen (Direct...) or into the ScreenBuffer it is bound to (Buffer...). Cells that would
// fall outside the 80x25 screen or the buffer are clipped.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "console/screen.h"
#include "window/list_node.h"

// One text line of a window: a copy of the caller's characters, not terminated.
struct TextLine {
  std::uint8_t* chars = nullptr;
  std::int16_t length = 0;
};

class Window {
 public:
  // Frame characters: top-left, top-right, bottom-left, bottom-right, horizontal, vertical.
  using FrameChars = std::array<std::uint8_t, 6>;
  static constexpr FrameChars kDoubleFrame = {201, 187, 200, 188, 205, 186};
  static constexpr FrameChars kSingleFrame = {218, 191, 192, 217, 196, 179};
  static constexpr std::int8_t kUnset = -1;
  static constexpr std::uint8_t kNewColor = 30;       // yellow on blue
  static constexpr std::uint8_t kNewShadowColor = 8;  // dark grey on black

  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Every setting back to a new window's (text and saved cells released), then bound to the
  // buffer (which may be null).
  void Init(ScreenBuffer* buffer);
  void SetBuffer(ScreenBuffer* buffer) { buffer_ = buffer; }
  void SetRect(std::int8_t left, std::int8_t top, std::int8_t right, std::int8_t bottom);
  void GetRect(std::int8_t& left, std::int8_t& top, std::int8_t& right, std::int8_t& bottom) const;
  void SetColors(std::uint8_t foreground, std::uint8_t background);
  void ShadowOn() { shadow_ = 1; }
  void ShadowOff() { shadow_ = 0; }
  void FrameOn() { frame_ = 1; }
  void FrameOff() { frame_ = 0; }
  void SetDoubleFrame() { frameChars_ = kDoubleFrame; }
  void SetSingleFrame() { frameChars_ = kSingleFrame; }
  void AlignLeft() { alignment_ = -1; }
  void AlignCenter() { alignment_ = 0; }

  // Appends a copy of the characters as the last line; draws nothing.
  void AddText(const void* chars, std::int16_t length);
  void ClearText();

  void DirectDisplay() const;
  void DirectTextDisplay() const;
  void DirectShadowDisplay() const;
  void BufferDisplay() const;
  void BufferTextDisplay() const;
  void BufferShadowDisplay() const;
  // The cells under the window and its shadow, from the buffer and back. A restore never reads
  // past the block that the save made.
  void SaveWindowFromBuffer();
  void RestoreWindowToBuffer() const;

  // 1 when the cell lies in the rectangle (the shadow is not part of it), else 0.
  int HitTest(std::int8_t column, std::int8_t row) const;

  std::uint8_t Color() const { return color_; }

 private:
  struct CellRect {
    int left, top, right, bottom;
  };
  enum class TextPath { kScreen, kBuffer };

  bool InRect(int column, int row) const;
  void PutBufferCell(int column, int row, std::uint8_t character, std::uint8_t attribute) const;
  template <typename Put>
  void PaintBodyAndFrame(Put put) const;
  template <typename PutLine>
  void LayOutText(TextPath path, PutLine put) const;
  std::array<CellRect, 2> ShadowStrips() const;
  CellRect SavedRect() const;
  template <typename Visit>
  void ForEachSavedCell(std::size_t blockBytes, Visit visit) const;

  ScreenBuffer* buffer_ = nullptr;
  std::unique_ptr<std::uint8_t[]> savedCells_;
  std::size_t savedBytes_ = 0;
  FrameChars frameChars_ = kDoubleFrame;
  std::int8_t left_ = kUnset;
  std::int8_t top_ = kUnset;
  std::int8_t right_ = kUnset;
  std::int8_t bottom_ = kUnset;
  std::int8_t width_ = kUnset;
  std::int8_t height_ = kUnset;
  std::uint8_t color_ = kNewColor;
  std::uint8_t shadowColor_ = kNewShadowColor;
  std::uint8_t shadow_ = 0;
  std::uint8_t frame_ = 1;
  std::int8_t alignment_ = 0;
  ListNode* text_ = nullptr;  // owned, with each node's TextLine and characters
};
