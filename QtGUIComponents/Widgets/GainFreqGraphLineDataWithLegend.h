#pragma once

// A graph's grid with the labels of both axes. Owns none of what it points at:
// the forms' static tables.
#include "QtGUIComponents/Widgets/GainFreqGraphLineData.h"
#include "QtGUIComponents/Widgets/GraphLegend.h"

struct sGainFreqGraphLineDataWithLegend
{
    sGainFreqGraphLineDataWithLegend(const sGainFreqGraphLineData* lines, const sGraphLegend* freqLegends,
                                     const sGraphLegend* gainLegends, int numFreqLegends, int numGainLegends)
        : mLines(lines),
          mFreqLegends(freqLegends),
          mGainLegends(gainLegends),
          mNumFreqLegends(numFreqLegends),
          mNumGainLegends(numGainLegends)
    {
    }
    virtual ~sGainFreqGraphLineDataWithLegend() = default;

    const sGainFreqGraphLineData* mLines;
    const sGraphLegend* mFreqLegends;
    const sGraphLegend* mGainLegends;
    int mNumFreqLegends;
    int mNumGainLegends;
};
