#pragma once

// The QML types of the strip sections and the channel-strip assign lists in
// "Trelon" 1.0: the creatable "StripSectionBase", "SectionHighlightBase" and
// "SelectHighlightBase", the uncreatable "ChannelStripAssignContainerWidget"
// and "ChannelStripAssignWidget", and the meta types their properties carry.
// Once, before the first page loads; the touch screen's registration calls it.
namespace nStripQmlTypes
{
void Register();
}
