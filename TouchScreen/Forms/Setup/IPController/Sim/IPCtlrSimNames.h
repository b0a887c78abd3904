#pragma once

// The names the simulated controls' net objects bear: the screen's type string, a blank, the
// simulated controller's prefix and the name the real unit gives the control, "%02d" filled with
// the control's number from 1. The control name is never a format of its own. Any thread.
#include "Common/Misc/TouchScreenPosition.h"

#include <string>

namespace nIPCtlrSimNames
{
constexpr const char* kSoftSwitch = "IP Controller Soft Switch %02d";
constexpr const char* kSoftLED = "IP Controller Soft LED %02d";
constexpr const char* kContinuousController = "IP Controller Continuous Ctlr %02d";
constexpr const char* kMultiCCSwitch = "IP Controller Multi CC Switch %02d";
constexpr const char* kLatchingSwitch = "IP Controller Latching Switch Control %02d";
constexpr const char* kLCDScreen = "IP Controller LCD Screen %02d";
constexpr const char* kBrightnessSwitch = "IP Controller Brightness Switch";
constexpr const char* kBrightnessObject = "IP Controller Brightness Object";

// format holds one "%02d" for number, or none.
std::string Name(nTouchScreen::ePosition position, const char* prefix, const char* format, int number = 0);
} // namespace nIPCtlrSimNames
