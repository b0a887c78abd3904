/*
 * Builds, on first use, the objects that cannot be compile-time constants: the two octave graphs'
 * grids and eight value formats. Constexpr records supply legend positions and texts, which become
 * string-holding legends inside a grid object that also owns the line data. Callers get references
 * or pointers to function-local statics, which they must not delete and which last until static
 * destruction at exit.
 */
#include "QtGUIComponents/HeaderConstants.h"

#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/GainFreqGraphLineDataWithLegend.h"

#include <array>
#include <iterator>
#include <utility>

namespace
{
struct sLegendRecord
{
    int mPosition;
    const char* mText;
};

// Positions are frequency words on the scale of the grid lines: 4 x 2^(10699 / 4608) is about 20
// Hz. Each label sits on a line of the full grid; 52014 is the one the dynamic EQ graph does not
// draw.
constexpr sLegendRecord kFrequencyLegend[] = {{10699, "20"}, {16791, "50"}, {21398, "100"},
                                              {26007, "200"}, {32098, "500"}, {36707, "1k"},
                                              {41314, "2k"},  {47406, "5k"},  {52014, "10k"}};
constexpr sLegendRecord kGainLegend[] = {{-12, "-12"}, {-6, "-6"}, {0, "0"}, {6, "6"}, {12, "12"}};

// Expands the index pack into one braced initialiser, so every legend is constructed directly from
// its record and sGraphLegend needs no default constructor.
template <std::size_t tCount, std::size_t... tIndex>
std::array<sGraphLegend, tCount> LegendsOf(const sLegendRecord (&records)[tCount], std::index_sequence<tIndex...>)
{
    return {{sGraphLegend(records[tIndex].mPosition, QString::fromLatin1(records[tIndex].mText))...}};
}

template <std::size_t tCount>
std::array<sGraphLegend, tCount> Legends(const sLegendRecord (&records)[tCount])
{
    return LegendsOf(records, std::make_index_sequence<tCount>());
}

// One graph's grid over the shared lines, with both legends; the first `frequencies` minor lines.
struct sOctaveGraphGrid
{
    explicit sOctaveGraphGrid(int frequencies)
        : mLines(OCTAVE_GRAPH_FREQUENCY_LINES, OCTAVE_GRAPH_GAIN_LINES, OCTAVE_GRAPH_MAJOR_FREQUENCY_LINES,
                 OCTAVE_GRAPH_MAJOR_GAIN_LINES, frequencies, int(std::size(OCTAVE_GRAPH_GAIN_LINES)),
                 int(std::size(OCTAVE_GRAPH_MAJOR_FREQUENCY_LINES)), int(std::size(OCTAVE_GRAPH_MAJOR_GAIN_LINES))),
          mFrequencyLegends(Legends(kFrequencyLegend)),
          mGainLegends(Legends(kGainLegend)),
          mGrid(&mLines, mFrequencyLegends.data(), mGainLegends.data(), int(mFrequencyLegends.size()),
                int(mGainLegends.size()))
    {
    }

    sGainFreqGraphLineData mLines;
    std::array<sGraphLegend, std::size(kFrequencyLegend)> mFrequencyLegends;
    std::array<sGraphLegend, std::size(kGainLegend)> mGainLegends;
    // Must stay last: members are built in declaration order, and this one is handed the addresses
    // of the three above.
    sGainFreqGraphLineDataWithLegend mGrid;
};
} // namespace

const sGainFreqGraphLineDataWithLegend& DynamicEQGraphGrid()
{
    // Taking 26 of the 27 lines drops 52014, the 10 kHz one, so the last is 51313, about 9 kHz.
    static const sOctaveGraphGrid grid(DYNAMIC_EQ_GRAPH_FREQUENCY_LINES);
    return grid.mGrid;
}

const sGainFreqGraphLineDataWithLegend& MultibandCompressorGraphGrid()
{
    static const sOctaveGraphGrid grid(MULTIBAND_COMP_GRAPH_FREQUENCY_LINES);
    return grid.mGrid;
}

const cJVCCFormat* SharedValueFormat(cJVCCFormat::eJVCCType type)
{
    using eType = cJVCCFormat::eJVCCType;
    // The first call makes all eight, whichever type it asks for, and as QObjects they belong to
    // that call's thread; later calls return the same addresses.
    static cJVCCFormat raw(eType::NO_UNITS);
    static cJVCCFormat dontInterpret(eType::DONT_INTERPRET);
    static cJVCCFormat gain(eType::GAIN_OFFSET_DB, cJVCCFormat::ONE_DECIMAL_PLACE);
    static cJVCCFormat gainForceZero(eType::GAIN_OFFSET_DB_FORCE_ZERO, cJVCCFormat::ONE_DECIMAL_PLACE);
    static cJVCCFormat gainNoUnits(eType::GAIN_OFFSET_DB_NO_UNITS, cJVCCFormat::ONE_DECIMAL_PLACE);
    static cJVCCFormat time(eType::TIME_SEC);
    static cJVCCFormat frequency(eType::FREQ_HZ);
    static cJVCCFormat seconds(eType::TIME_8_DOT_8_SECONDS, cJVCCFormat::ONE_DECIMAL_PLACE);
    switch (type)
    {
    case eType::NO_UNITS:
        return &raw;
    case eType::DONT_INTERPRET:
        return &dontInterpret;
    case eType::GAIN_OFFSET_DB:
        return &gain;
    case eType::GAIN_OFFSET_DB_FORCE_ZERO:
        return &gainForceZero;
    case eType::GAIN_OFFSET_DB_NO_UNITS:
        return &gainNoUnits;
    case eType::TIME_SEC:
        return &time;
    case eType::FREQ_HZ:
        return &frequency;
    case eType::TIME_8_DOT_8_SECONDS:
        return &seconds;
    default:
        DEBUG_ERR_TRACE("No shared value format of type %d", int(type));
        return nullptr;
    }
}
