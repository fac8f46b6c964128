/*
 * Paints a window's body, frame, text and shadow, either straight onto the screen or into the
 * bound buffer. Both ways share the same geometry: PaintBodyAndFrame, LayOutText and ShadowStrips
 * work out the cells, and the callers pass in what to do with them. A cell is a character byte
 * followed by its colour byte, and columns and rows count from 1. Saving and restoring walk one
 * common rectangle, which is worked out anew from the current settings each time, so the rectangle
 * and shadow must stay the same between the two.
 */
#include "window/window.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

#include "console/allocation.h"
#include "console/fatal_error.h"

namespace {

constexpr std::string_view kDirectDisplay = "Window::DirectDisplay";
constexpr std::string_view kDirectTextDisplay = "Window::DirectTextDisplay";
constexpr std::string_view kDirectShadowDisplay = "Window::DirectShadowDisplay";
constexpr std::string_view kSaveWindowFromBuffer = "Window::SaveWindowFromBuffer";
constexpr std::string_view kAddText = "Window::AddText";

constexpr std::size_t BytesOfCells(int cells) { return static_cast<std::size_t>(cells) * kCellBytes; }

// One screen row: the most that a shadow strip reads at a time once clipped to the screen.
constexpr std::size_t kStripBlockBytes = BytesOfCells(kScreenColumns);

enum FramePart { kTopLeft, kTopRight, kBottomLeft, kBottomRight, kHorizontal, kVertical };

bool OnScreen(int column, int row) { return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows; }

// The method name goes into the error report, so that a failed allocation can be traced to the
// drawing step that asked for it.
std::unique_ptr<std::uint8_t[]> AllocateCells(std::size_t bytes, std::string_view method) {
  auto block = TryMakeArray<std::uint8_t>(method, bytes);
  if (!block) ReportWindowMemoryError(method);
  return block;
}

const TextLine& LineOf(const ListNode* node) { return *static_cast<const TextLine*>(node->GetData()); }

}  // namespace

Window::~Window() { ClearText(); }

// Dropping the saved cells means that a later restore does nothing until cells are saved again.
void Window::Init(ScreenBuffer* buffer) {
  ClearText();
  savedCells_.reset();
  savedBytes_ = 0;
  frameChars_ = kDoubleFrame;
  left_ = top_ = right_ = bottom_ = width_ = height_ = kUnset;
  color_ = kNewColor;
  shadowColor_ = kNewShadowColor;
  shadow_ = 0;
  frame_ = 1;
  alignment_ = 0;
  buffer_ = buffer;
}

void Window::SetRect(std::int8_t left, std::int8_t top, std::int8_t right, std::int8_t bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  // Both edges belong to the window, hence the + 1: columns 10 to 21 make a width of 12.
  width_ = static_cast<std::int8_t>(right - left + 1);
  height_ = static_cast<std::int8_t>(bottom - top + 1);
}

void Window::GetRect(std::int8_t& left, std::int8_t& top, std::int8_t& right, std::int8_t& bottom) const {
  left = left_;
  top = top_;
  right = right_;
  bottom = bottom_;
}

void Window::SetColors(std::uint8_t foreground, std::uint8_t background) {
  color_ = static_cast<std::uint8_t>(background * 16 + foreground);
}

// A negative length is taken as 0, which still adds an empty line that takes up a row.
void Window::AddText(const void* chars, std::int16_t length) {
  const std::int16_t kept = std::max<std::int16_t>(length, 0);
  auto copy = TryMakeArray<std::uint8_t>(kAddText, static_cast<std::size_t>(kept));
  auto line = TryMake<TextLine>(kAddText);
  auto node = TryMake<ListNode>(kAddText);
  // All three blocks are checked before the list is touched, so it never links a half-built line.
  if (!copy || !line || !node) ReportWindowMemoryError(kAddText);
  // With nothing to copy, chars is not read and may be null.
  if (kept > 0) std::memcpy(copy.get(), chars, static_cast<std::size_t>(kept));
  line->chars = copy.release();
  line->length = kept;
  // From here the node's untyped pointer is the only hold on the line and its characters;
  // ClearText casts it back and frees them.
  node->SetData(line.release());

  if (text_ == nullptr) {
    text_ = node.release();
    return;
  }
  ListNode* last = text_;
  while (last->GetNext() != nullptr) last = last->GetNext();
  last->SetNext(node.release());
}

// Unlinks each node before freeing it and ends with text_ null, so it can be called repeatedly and
// on an empty list.
void Window::ClearText() {
  while (text_ != nullptr) {
    ListNode* node = text_;
    text_ = node->GetNext();
    auto* line = static_cast<TextLine*>(node->GetData());
    delete[] line->chars;
    delete line;
    delete node;
  }
}

int Window::HitTest(std::int8_t column, std::int8_t row) const {
  return left_ <= column && column <= right_ && top_ <= row && row <= bottom_ ? 1 : 0;
}

bool Window::InRect(int column, int row) const {
  return column >= left_ && column <= right_ && row >= top_ && row <= bottom_;
}

// Without a buffer this draws nothing, so the Buffer methods can be called on an unbound window.
void Window::PutBufferCell(int column, int row, std::uint8_t character, std::uint8_t attribute) const {
  if (buffer_ == nullptr || !OnScreen(column, row)) return;
  const auto offset = static_cast<std::size_t>(CellOffset(column, row));
  (*buffer_)[offset] = character;
  (*buffer_)[offset + 1] = attribute;
}

// Calls put(column, row, character) for every cell of the body and then of the frame, corners
// last. Frame cells of a window too narrow for its frame may fall outside the rectangle.
template <typename Put>
void Window::PaintBodyAndFrame(Put put) const {
  // The body is painted with character 0 first; frame characters then replace some of its cells.
  for (int row = top_; row <= bottom_; ++row) {
    for (int column = left_; column <= right_; ++column) put(column, row, 0);
  }
  if (frame_ != 1) return;
  const int frameLeft = left_ + 1;
  const int frameRight = right_ - 1;
  for (int column = frameLeft; column <= frameRight; ++column) {
    put(column, top_, frameChars_[kHorizontal]);
    put(column, bottom_, frameChars_[kHorizontal]);
  }
  // The sides run over the ends of the horizontal lines, and the corners below replace both, so
  // this order matters.
  for (int row = top_; row <= bottom_; ++row) {
    put(frameLeft, row, frameChars_[kVertical]);
    put(frameRight, row, frameChars_[kVertical]);
  }
  put(frameLeft, top_, frameChars_[kTopLeft]);
  put(frameRight, top_, frameChars_[kTopRight]);
  put(frameLeft, bottom_, frameChars_[kBottomLeft]);
  put(frameRight, bottom_, frameChars_[kBottomRight]);
}

// Calls put(line, firstColumn, row) for every text line in list order. The two paths place a
// block of lines differently when the height is even and the number of lines odd.
template <typename PutLine>
void Window::LayOutText(TextPath path, PutLine put) const {
  int count = 0;
  for (const ListNode* node = text_; node != nullptr; node = node->GetNext()) ++count;
  // With height 4 and 3 lines, the screen path starts at top_ + 2 - 1, one row below the top,
  // while the buffer path starts at top_ + 1 / 2, the top row itself.
  int row = path == TextPath::kScreen ? top_ + height_ / 2 - count / 2 : top_ + (height_ - count) / 2;
  for (const ListNode* node = text_; node != nullptr; node = node->GetNext(), ++row) {
    const TextLine& line = LineOf(node);
    // Left-aligned text starts at left_ + 3 inside a frame, which leaves one blank column after
    // the frame line at left_ + 1, and at left_ + 1 without one. A centred line longer than the
    // window starts left of it: width 10 and length 14 give left_ - 2.
    const int column = alignment_ == -1 ? left_ + 2 * frame_ + 1 : left_ + (width_ - line.length) / 2;
    put(line, column, row);
  }
}

// The strip below and the strip to the right. For columns 10-21 and rows 3-5 they are columns
// 12-23 of row 6, and columns 22-23 of rows 4-6. They share two cells, which does no harm because
// shading a cell twice gives the same colour.
std::array<Window::CellRect, 2> Window::ShadowStrips() const {
  return {{{left_ + 2, bottom_ + 1, right_ + 2, bottom_ + 1}, {right_ + 1, top_ + 1, right_ + 2, bottom_ + 1}}};
}

void Window::DirectDisplay() const {
  // A window whose rectangle was never set has width and height -1 and skips the body.
  if (width_ > 0 && height_ > 0) {
    const auto bytes = BytesOfCells(width_ * height_);
    const auto block = AllocateCells(bytes, kDirectDisplay);
    PaintBodyAndFrame([&](int column, int row, std::uint8_t character) {
      // In a window one column wide the frame falls outside the rectangle, and its offsets would
      // miss the right cells of the block or run past its end.
      if (!InRect(column, row)) return;
      const auto offset = BytesOfCells((row - top_) * width_ + (column - left_));
      block[offset] = character;
      block[offset + 1] = color_;
    });
    // The finished block goes out in one write, so the body never shows on the screen without its
    // frame.
    WriteScreenRect(left_, top_, right_, bottom_, std::span<const std::uint8_t>(block.get(), bytes));
  }
  DirectTextDisplay();
  DirectShadowDisplay();
}

void Window::DirectTextDisplay() const {
  LayOutText(TextPath::kScreen, [&](const TextLine& line, int column, int row) {
    // An empty line would give a rectangle that ends before it starts.
    if (line.length <= 0) return;
    const auto bytes = BytesOfCells(line.length);
    const auto block = AllocateCells(bytes, kDirectTextDisplay);
    for (int i = 0; i < line.length; ++i) {
      block[BytesOfCells(i)] = line.chars[i];
      block[BytesOfCells(i) + 1] = color_;
    }
    WriteScreenRect(column, row, column + line.length - 1, row, std::span<const std::uint8_t>(block.get(), bytes));
  });
}

void Window::DirectShadowDisplay() const {
  if (shadow_ != 1) return;
  // One block serves both strips: the lower one has at most 80 cells in a row, the right one at
  // most 2 columns by 25 rows, 50 cells.
  const auto block = AllocateCells(kStripBlockBytes, kDirectShadowDisplay);
  const std::span<std::uint8_t> cells(block.get(), kStripBlockBytes);
  for (const CellRect& strip : ShadowStrips()) {
    // Clipped to the screen first, so that every cell read fits the block and is shaded.
    const int left = std::max(strip.left, 1);
    const int top = std::max(strip.top, 1);
    const int right = std::min(strip.right, kScreenColumns);
    const int bottom = std::min(strip.bottom, kScreenRows);
    if (left > right || top > bottom) continue;
    ReadScreenRect(left, top, right, bottom, cells);
    const int count = (right - left + 1) * (bottom - top + 1);
    // Only the colour byte changes, so the characters under the shadow stay readable.
    for (int i = 0; i < count; ++i) cells[BytesOfCells(i) + 1] = shadowColor_;
    WriteScreenRect(left, top, right, bottom, cells);
  }
}

void Window::BufferDisplay() const {
  PaintBodyAndFrame([&](int column, int row, std::uint8_t character) {
    if (InRect(column, row)) PutBufferCell(column, row, character, color_);
  });
  // Text comes after the body, which would otherwise blank it.
  BufferTextDisplay();
  BufferShadowDisplay();
}

void Window::BufferTextDisplay() const {
  LayOutText(TextPath::kBuffer, [&](const TextLine& line, int column, int row) {
    for (int i = 0; i < line.length; ++i) PutBufferCell(column + i, row, line.chars[i], color_);
  });
}

void Window::BufferShadowDisplay() const {
  if (shadow_ != 1 || buffer_ == nullptr) return;
  for (const CellRect& strip : ShadowStrips()) {
    for (int row = strip.top; row <= strip.bottom; ++row) {
      for (int column = strip.left; column <= strip.right; ++column) {
        if (OnScreen(column, row)) (*buffer_)[static_cast<std::size_t>(CellOffset(column, row)) + 1] = shadowColor_;
      }
    }
  }
}

Window::CellRect Window::SavedRect() const {
  // A window without a size gives a rectangle of zero columns and rows, so no cells are saved.
  if (width_ <= 0 || height_ <= 0) return {left_, top_, left_ - 1, top_ - 1};
  // shadow_ is 0 or 1 and serves as a factor: columns 10-21 and rows 3-5 with a shadow become
  // columns 10-23 and rows 3-6, which is 56 cells.
  return {left_, top_, right_ + 2 * shadow_, bottom_ + shadow_};
}

// Calls visit(offset in the buffer, offset in the block) for every on-screen cell of the saved
// rectangle whose place lies inside the first blockBytes of the block.
template <typename Visit>
void Window::ForEachSavedCell(std::size_t blockBytes, Visit visit) const {
  const CellRect rect = SavedRect();
  std::size_t offset = 0;
  for (int row = rect.top; row <= rect.bottom; ++row) {
    // The offset moves on for off-screen cells too, so a cell's place in the block depends only on
    // its place in the rectangle.
    for (int column = rect.left; column <= rect.right; ++column, offset += kCellBytes) {
      // The rectangle may have grown since the save; the walk stops where the saved block ends.
      if (offset + kCellBytes > blockBytes) return;
      if (OnScreen(column, row)) visit(static_cast<std::size_t>(CellOffset(column, row)), offset);
    }
  }
}

void Window::SaveWindowFromBuffer() {
  savedCells_.reset();
  savedBytes_ = 0;
  const CellRect rect = SavedRect();
  const std::size_t bytes = BytesOfCells((rect.right - rect.left + 1) * (rect.bottom - rect.top + 1));
  savedCells_ = AllocateCells(bytes, kSaveWindowFromBuffer);
  savedBytes_ = bytes;
  if (buffer_ == nullptr) return;
  ForEachSavedCell(savedBytes_, [&](std::size_t cell, std::size_t saved) {
    savedCells_[saved] = (*buffer_)[cell];
    savedCells_[saved + 1] = (*buffer_)[cell + 1];
  });
}

void Window::RestoreWindowToBuffer() const {
  // The saved block is kept, so the same cells can be put back more than once.
  if (savedCells_ == nullptr || buffer_ == nullptr) return;
  ForEachSavedCell(savedBytes_, [&](std::size_t cell, std::size_t saved) {
    (*buffer_)[cell] = savedCells_[saved];
    (*buffer_)[cell + 1] = savedCells_[saved + 1];
  });
}
