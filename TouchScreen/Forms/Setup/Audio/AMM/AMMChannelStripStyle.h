#pragma once

// The look of every strip picture on the automatic mic mixer's input assignment: wider, taller and
// in the rounded Exo 2 faces. Made on first use with the scale of that moment and kept in the shared
// strip styles, whose Reset deletes it (the next use makes it again). GUI thread.
#include "QtGUIComponents/Widgets/ChannelStrips/ChannelStripWidgetStyle.h"

namespace nAMMChannelStripStyle
{
// The project font manager's Exo 2 styles the AMM pages draw with.
constexpr int kExo2Demi13White = 147;
constexpr int kExo2Demi12Black = 146;
constexpr int kExo2Demi8White = 145;
constexpr int kExo2Demi7White = 143;
constexpr int kExo2Bold12White = 140;

const sChannelStripWidgetStyle& Get();
} // namespace nAMMChannelStripStyle
