#pragma once
// The mouse layer: cell coordinates (0-based) over the driver's pixels, and a shown/hidden
// state that never nests. Harmless without a mouse.

#include <cstdint>

bool InitMouse();
void ShowMouse();
void HideMouse();
std::int16_t GetMouseColumn();
std::int16_t GetMouseRow();
void SetMouseColumn(std::int16_t column);
void SetMouseRow(std::int16_t row);
bool IsLeftButtonDown();
bool IsRightButtonDown();
std::uint16_t LeftPressCount();
std::uint16_t RightPressCount();
std::uint16_t LeftReleaseCount();
std::uint16_t RightReleaseCount();
std::uint16_t ReleaseCount();
bool MouseMoved();
// Notches the wheel turned since the last call (negative: up); 0 without a mouse.
std::int16_t WheelNotches();
void FlushMouseEvents();
