/*
 * Sorts decoded input into actions for the backend, events for the program's queue, and input that
 * goes no further. The backend carries out the actions itself and hands the rest to
 * QueueRoutedEvent.
 */
#include "terminal_backend/terminal_event_router.h"

#include <cstdint>
#include <variant>

namespace {

constexpr std::uint16_t kCtrlL = 0x260C;
constexpr std::uint16_t kCtrlZ = 0x2C1A;

}  // namespace

RoutedEvent TerminalEventRouter::Route(const InputEvent& event, CtrlC ctrlC) const {
  if (const auto* word = std::get_if<std::uint16_t>(&event)) return RouteKey(*word, ctrlC);
  return RouteMouse(std::get<MouseReport>(event));
}

RoutedEvent TerminalEventRouter::RouteKey(std::uint16_t word, CtrlC ctrlC) const {
  // The three actions are tested before the notice, so they work even while it hides the picture;
  // other keys are then dropped.
  if (EndsRun(word, ctrlC)) return TerminalAction::kInterrupt;
  if (word == kCtrlZ) return TerminalAction::kSuspend;
  if (word == kCtrlL) return TerminalAction::kRepaint;
  if (NoticeShown()) return {};
  return word;
}

RoutedEvent TerminalEventRouter::RouteMouse(MouseReport report) const {
  constexpr int kWrap = 256;
  // A wrapped coordinate may stand for itself or for 256 more. On 300 columns, 10 could also be
  // 266 and becomes -1, while 50 is kept, as 306 lies outside.
  if (report.coordinatesWrap && report.column + kWrap < Columns()) report.column = -1;
  if (report.coordinatesWrap && report.row + kWrap < Rows()) report.row = -1;
  return std::visit([](const auto& placed) -> RoutedEvent { return placed; }, Place(report));
}

void QueueRoutedEvent(const RoutedEvent& event, InputQueue& queue) {
  if (const auto* word = std::get_if<std::uint16_t>(&event)) {
    queue.PushKey(*word);
  } else if (const auto* lost = std::get_if<LostRelease>(&event)) {
    QueuePlacedMouse(*lost, queue);
  } else if (const auto* report = std::get_if<MouseReport>(&event)) {
    QueuePlacedMouse(*report, queue);
  }
}
