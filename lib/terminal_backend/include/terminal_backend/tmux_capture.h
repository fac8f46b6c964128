#pragma once
// The picture of a tmux pane (the only terminal that can be read back), as PC screen cells.

#include <optional>
#include <string>
#include <string_view>

#include "console/screen.h"

// `tmux capture-pane -p -e` output: lines of UTF-8 text with SGR colour sequences. Colours go to
// the nearest PC colour, characters to code page 437 ('?' where it has none); cells that the
// text does not reach are blank, light grey on black.
ScreenBuffer ParseCapturedPane(std::string_view capture);

// Runs tmux for the pane; nothing when tmux fails.
std::optional<std::string> CaptureTmuxPane(const std::string& pane);
