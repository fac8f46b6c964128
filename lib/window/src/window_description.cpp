/*
 * Turns a description into calls on a Window. Init comes first because it resets whatever the
 * other calls set.
 */
#include "window/window_description.h"
#include <cstdint>
#include <string_view>

void SetUpWindow(Window& window, ScreenBuffer* canvas, const WindowDescription& description) {
  const WindowStyle& style = description.style;
  window.Init(canvas);
  if (style.shadow) window.ShadowOn();
  // kDouble needs no call, since Init leaves a double frame switched on.
  if (style.frame == FrameStyle::kNone) window.FrameOff();
  if (style.frame == FrameStyle::kSingle) window.SetSingleFrame();
  if (style.alignLeft) window.AlignLeft();
  window.SetColors(style.colors.foreground, style.colors.background);
  // Coordinates are narrowed to 8 bits, so they must lie within -128 to 127.
  window.SetRect(static_cast<std::int8_t>(description.left), static_cast<std::int8_t>(description.top),
                 static_cast<std::int8_t>(description.right), static_cast<std::int8_t>(description.bottom));
  const std::string_view text = description.text;
  if (!text.empty()) window.AddText(text.data(), static_cast<std::int16_t>(text.size()));
  if (description.savesUnder) window.SaveWindowFromBuffer();
}
