#pragma once

// The QML types of the graph items in "Trelon" 1.0: "SonogramItem",
// "RTALineGraphDriver", "ExpanderQmlBackEnd" and "FrameIndicator", the
// uncreatable dynamics graph back ends ("DuckerGraphBackend", "GateGraphBackend",
// "CompGraphBackend", "ExpanderGraphBackend"), and the meta types their signals and
// properties carry. Once, before the first page loads; the touch screen's
// registration calls it.
namespace nGraphQmlTypes
{
void Register();
}
