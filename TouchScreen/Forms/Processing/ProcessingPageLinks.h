#pragma once

// What the processing pages share in naming and linking: the screen's channel
// selector and the metering repeater with the engine's name prefix (empty
// while the engine's objects live in this process), driver names with the
// screen's position code, and the screen's dialog with its selected channel.
// Stateless; the pages call these on the GUI thread.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"

#include <QByteArray>

#include <string>

class cChannel;
class cUserInterfaceDialog;

namespace nProcessingPage
{
// Every driver of the pages reads its value to QML on every 50th read.
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;
constexpr UBYTE kSendNow = 1;

// The engine's name prefix and the screen's "Control Surface Channel Selector %02d".
std::string SelectorName(const cControlData& controlData);
// The engine's name prefix and "Metering Repeater".
std::string RepeaterName();
// The name with the screen's position code and a blank in front.
QByteArray Named(const cControlData& controlData, const char* name);
// The format filled with one word, then given the position code.
QByteArray Named(const cControlData& controlData, const char* format, const char* word);
// The dialog that owns the screen's control data, or null.
cUserInterfaceDialog* Dialog(const cControlData& controlData);
cChannel* SelectedChannel(const cControlData& controlData);
// The pages' QML in the resources, once; any page back end calls it as it is made.
void EnsurePageResources();
} // namespace nProcessingPage
