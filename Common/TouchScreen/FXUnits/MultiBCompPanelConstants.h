#pragma once

// The look and grid the four- and three-band compressor panels hand their
// graph: the four colours of the graph style and the grid words, stored as
// written (several are one above what the frequency conversion gives, which is
// how the grid has always been drawn). Each panel class takes its own copy of
// these by deriving from this one. Constant data; any thread.
#include "QtGUIComponents/ColourPalette.h"
#include "QtGUIComponents/Widgets/GainFreqGraphLineData.h"

#include "JVNet/Core/Types.h"

#include <QColor>

class cMultiBCompPanelConstants
{
public:
    static constexpr QColor GRAPH_DARK_GRID_LINE_COLOUR{85, 85, 85, 255};
    static constexpr QColor GRAPH_LIGHT_GRID_LINE_COLOUR{125, 125, 125, 255};
    static constexpr QColor GRAPH_BACKGROUND_COLOUR = PALETTE_BLACK;
    static constexpr QColor GRAPH_LEGEND_COLOUR{145, 145, 145, 255};

    static constexpr int kNumberOfDarkFreqs = 27;
    static constexpr int kNumberOfDarkGains = 4;
    static constexpr int kNumberOfLightFreqs = 3;
    static constexpr int kNumberOfLightGains = 1;
    // 20 to 100 Hz, 200 to 1000 Hz and 2 to 10 kHz, in tenths of each decade's top.
    static constexpr UWORD FREQ_BANDS_DARK[kNumberOfDarkFreqs] = {
        10699, 13395, 15307, 16791, 18002, 19028, 19915, 20698, 21398, 26007, 28702, 30615, 32098, 33310,
        34335, 35223, 36005, 36707, 41314, 44009, 45922, 47406, 48617, 49643, 50530, 51313, 52014};
    static constexpr int GAIN_BANDS_DARK[kNumberOfDarkGains] = {-12, -6, 6, 12};
    // 100 Hz, 1 kHz and 10 kHz.
    static constexpr UWORD FREQ_BANDS_LIGHT[kNumberOfLightFreqs] = {21398, 36707, 52014};
    static constexpr int GAIN_BANDS_LIGHT[kNumberOfLightGains] = {0};

    static inline const sGainFreqGraphLineData MBC_GRAPH_LINE_DATA{
        FREQ_BANDS_DARK,    GAIN_BANDS_DARK,    FREQ_BANDS_LIGHT,    GAIN_BANDS_LIGHT,
        kNumberOfDarkFreqs, kNumberOfDarkGains, kNumberOfLightFreqs, kNumberOfLightGains};
};
