#include "terminal_checks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace {

struct ModeSwitch {
  std::string_view name;
  std::string_view on;
  std::string_view off;
};

constexpr ModeSwitch kModeSwitches[] = {
    {"alternate screen", "\x1b[?1049h", "\x1b[?1049l"}, {"cursor", "\x1b[?25l", "\x1b[?25h"},
    {"mouse presses", "\x1b[?1000h", "\x1b[?1000l"},    {"mouse drags", "\x1b[?1002h", "\x1b[?1002l"},
    {"mouse motion", "\x1b[?1003h", "\x1b[?1003l"},     {"SGR mouse", "\x1b[?1006h", "\x1b[?1006l"},
    {"extended keys", "\x1b[>4;2m", "\x1b[>4m"},        {"bracketed paste", "\x1b[?2004h", "\x1b[?2004l"},
};

}  // namespace

void ExpectTerminalGivenBack(const PtyTerminal& terminal) {
  EXPECT_FALSE(terminal.AlternateScreen());
  EXPECT_FALSE(terminal.MouseReporting());
  EXPECT_TRUE(terminal.CursorVisible());
  const termios modes = terminal.Modes();
  EXPECT_NE(modes.c_lflag & ICANON, 0u) << "the terminal is left in raw mode";
  EXPECT_NE(modes.c_lflag & ECHO, 0u) << "the terminal is left without echo";
  EXPECT_NE(modes.c_lflag & ISIG, 0u) << "Ctrl+C is left without its signal";

  const std::string& output = terminal.RawOutput();
  // With NumLock on the keypad must type digits, as it does in the shell.
  EXPECT_EQ(output.find("\x1b="), std::string::npos) << "the keypad was switched to application mode";
  for (const ModeSwitch& mode : kModeSwitches) {
    const std::size_t lastOn = output.rfind(mode.on);
    ASSERT_NE(lastOn, std::string::npos) << mode.name << " was never switched on";
    const std::size_t lastOff = output.rfind(mode.off);
    EXPECT_TRUE(lastOff != std::string::npos && lastOff > lastOn) << mode.name << " is left on";
  }
}

namespace {

// User plus system time of a running process, in clock ticks.
long ProcessorTicks(pid_t process) {
  std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The command name in parentheses may hold blanks; the fields after it are plain numbers.
  const std::size_t afterName = line.rfind(')');
  if (afterName == std::string::npos) return -1;
  std::istringstream fields(line.substr(afterName + 2));
  std::string field;
  // State is field 3; user time and system time are fields 14 and 15.
  for (int number = 3; number < 14; ++number) fields >> field;
  long user = 0;
  long system = 0;
  fields >> user >> system;
  return user + system;
}

}  // namespace

void ExpectIdleWhileWaiting(PtyTerminal& terminal) {
  constexpr auto kWindow = std::chrono::milliseconds(500);
  constexpr long kTicksAtMost = 5;  // 50 ms
  const long ticksBefore = ProcessorTicks(terminal.ProcessId());
  ASSERT_GE(ticksBefore, 0);
  EXPECT_FALSE(
      terminal.WaitUntil([&] { return ProcessorTicks(terminal.ProcessId()) - ticksBefore > kTicksAtMost; }, kWindow))
      << "the waiting program uses the processor";
}
