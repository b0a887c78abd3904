#pragma once

// The appearance record of a channel strip widget, copied by value into every strip widget and
// drag image. In this first shape a record without fields, so that the kept styles have a type;
// its sizes, fonts and switches come with the strip widget.
struct sChannelStripWidgetStyle
{
};
