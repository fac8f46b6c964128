// Bytes written to the terminal for typical changes of the picture, by our renderer and by
// ncursesw drawing the same frames on the same terminal type (xterm-256color).
#include <benchmark/benchmark.h>
#include <curses.h>

#include <cstdint>
#include <cstdio>
#include <functional>

#include "terminal_output/terminal_renderer.h"

namespace {

// Both corners are inclusive and counted from 1, so 1, 1, 80, 25 covers the whole screen.
void Fill(DisplayFrame& frame, int left, int top, int right, int bottom, std::uint8_t attribute) {
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const auto offset = static_cast<std::size_t>(CellOffset(column, row));
      // The letter depends on the position alone, so filling an area again changes its colours but
      // not its text.
      frame.cells[offset] = static_cast<std::uint8_t>('a' + (row * 7 + column) % 26);
      frame.cells[offset + 1] = attribute;
    }
  }
}

// A dialog: a blue desktop with a title bar, a grey window and a highlighted line in it.
DisplayFrame Dialog() {
  DisplayFrame frame;
  // Later fills overwrite earlier ones, so the order runs from the desktop up to the highlight.
  Fill(frame, 1, 1, 80, 25, 0x17);
  Fill(frame, 1, 1, 80, 1, 0x1F);
  Fill(frame, 10, 5, 60, 15, 0x70);
  Fill(frame, 10, 7, 60, 7, 0x4E);
  return frame;
}

// The highlight moved one line down: two rows change colour.
DisplayFrame DialogWithHighlightMoved() {
  DisplayFrame frame = Dialog();
  // Row 7 gets the window's colour back before row 8 takes the highlight: 51 cells in each row
  // change attribute, none its letter.
  Fill(frame, 10, 7, 60, 7, 0x70);
  Fill(frame, 10, 8, 60, 8, 0x4E);
  return frame;
}

struct Scenario {
  DisplayFrame before;
  DisplayFrame after;
  bool fromScratch;  // the terminal's picture is unknown
};

Scenario Unchanged() { return {Dialog(), Dialog(), false}; }
Scenario TwoRowColourChange() { return {Dialog(), DialogWithHighlightMoved(), false}; }
Scenario FullRepaint() { return {Dialog(), Dialog(), true}; }

std::size_t OurBytes(const Scenario& scenario) {
  TerminalRenderer renderer(ColourMode::kAnsi);
  renderer.Render(scenario.before);
  // The first Render only sets the starting picture and its bytes are not counted. Invalidate has
  // to follow it, or there would be no known picture to forget.
  if (scenario.fromScratch) renderer.Invalidate();
  return renderer.Render(scenario.after).size();
}

// ncursesw with an output file; counts what one refresh writes.
class CursesTerminal {
 public:
  CursesTerminal() : output_(std::tmpfile()), input_(std::fopen("/dev/null", "r")) {
    screen_ = newterm("xterm-256color", output_, input_);
    set_term(screen_);
    start_color();
    // Curses reserves pair 0, so numbering starts at 1 and ends at 1 + 7 * 16 + 15 = 128. Draw
    // must use the same formula: attribute 0x17 is background 1, foreground 7, hence pair 24.
    for (int foreground = 0; foreground < 16; ++foreground) {
      for (int background = 0; background < 8; ++background) {
        init_pair(static_cast<short>(1 + background * 16 + foreground), static_cast<short>(Ansi(foreground)),
                  static_cast<short>(Ansi(background)));
      }
    }
    curs_set(0);
  }
  ~CursesTerminal() {
    // endwin still writes to the terminal, so the screen is shut down and freed before its files
    // close.
    endwin();
    delscreen(screen_);
    std::fclose(output_);
    std::fclose(input_);
  }
  CursesTerminal(const CursesTerminal&) = delete;
  CursesTerminal& operator=(const CursesTerminal&) = delete;

  std::size_t Draw(const DisplayFrame& frame, bool fromScratch) {
    for (int row = 1; row <= kScreenRows; ++row) {
      for (int column = 1; column <= kScreenColumns; ++column) {
        const auto offset = static_cast<std::size_t>(CellOffset(column, row));
        const std::uint8_t attribute = frame.cells[offset + 1];
        const chtype pair = COLOR_PAIR(1 + ((attribute >> 4) & 7) * 16 + (attribute & 15));
        // Curses counts cells from 0 and the frame from 1. This changes only the window in memory;
        // refresh does the writing.
        mvaddch(row - 1, column - 1, frame.cells[offset] | pair | ((attribute & 0x80) != 0 ? A_BLINK : 0));
      }
    }
    // Makes the next refresh repaint everything, the counterpart of Invalidate in OurBytes.
    if (fromScratch) clearok(curscr, TRUE);
    std::fflush(output_);
    const long before = std::ftell(output_);
    refresh();
    std::fflush(output_);
    return static_cast<std::size_t>(std::ftell(output_) - before);
  }

 private:
  // Swaps bits 0 and 2, since PC attributes keep blue in the lowest bit and ANSI keeps red there;
  // bits 1 and 3 stay. Blue 1 becomes 4, brown 6 becomes 3.
  static int Ansi(int pc) { return (pc & 8) | ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

  FILE* output_;
  FILE* input_;
  SCREEN* screen_ = nullptr;
};

std::size_t CursesBytes(const Scenario& scenario) {
  CursesTerminal curses;
  curses.Draw(scenario.before, false);
  return curses.Draw(scenario.after, scenario.fromScratch);
}

void Compare(benchmark::State& state, const std::function<Scenario()>& make) {
  const Scenario scenario = make();
  std::size_t ours = 0;
  for (auto _ : state) {
    ours = OurBytes(scenario);
    benchmark::DoNotOptimize(ours);
  }
  // Runs once, outside the timed loop, so the reported time covers only our renderer, including
  // its construction and first picture.
  const std::size_t curses = CursesBytes(scenario);
  state.counters["bytes_ours"] = static_cast<double>(ours);
  state.counters["bytes_ncurses"] = static_cast<double>(curses);
  // Avoids dividing by zero: 1.0 when neither wrote anything, 0.0 when only ours did.
  state.counters["ratio"] =
      curses == 0 ? (ours == 0 ? 1.0 : 0.0) : static_cast<double>(ours) / static_cast<double>(curses);
}

void UnchangedFrame(benchmark::State& state) { Compare(state, Unchanged); }
void TwoRowColourChangeFrame(benchmark::State& state) { Compare(state, TwoRowColourChange); }
void FullRepaintFrame(benchmark::State& state) { Compare(state, FullRepaint); }

BENCHMARK(UnchangedFrame);
BENCHMARK(TwoRowColourChangeFrame);
BENCHMARK(FullRepaintFrame);

}  // namespace

BENCHMARK_MAIN();
