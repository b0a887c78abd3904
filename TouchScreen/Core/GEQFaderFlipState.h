#pragma once

// What the strip LCDs read of the holder's GEQ fader-flip manager, through its
// meta-object alone (its properties "state" and "showHighlights" and their
// notify signals), so that they follow whichever manager the holder holds. A
// missing manager reads as off without highlights. GUI thread.
#include <QObject>

namespace nGEQFaderFlipState
{
// Off; Page1 to Page3 are 1 to 3.
constexpr int kOff = 0;

// The holder's manager, or null.
QObject* Manager();
int StateOf(const QObject* manager);
bool ShowsHighlights(const QObject* manager);
// Connects the manager's signal of that name to the receiver's slot or signal of that name (which
// may take fewer arguments). False, with a trace, when either is missing.
bool Connect(QObject* manager, const char* signalName, QObject* receiver, const char* slotName);
} // namespace nGEQFaderFlipState
