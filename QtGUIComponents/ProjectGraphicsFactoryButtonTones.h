#pragma once

// The colours of the button painters' tables: a fixed colour, or a theme colour taken as it is or
// with its saturation and value shifted. Read by the painters on any thread; the theme's colours
// are constant for the life of the theme.
#include "JVNet/Core/Types.h"

#include <QColor>
#include <QString>

#include <cstddef>

namespace nButtonTones
{
enum class eToneSource : UBYTE
{
    FIXED,
    VIRTUAL_SOUND_CHECK, // the theme's virtualSoundCheckColour
    VS_RECORD_SEND,      // (93, 30, 247)
    ROUTING_PRE,         // the theme's routingPreColour
    ROUTING_POST,        // the theme's routingPostColour
    MAIN_THEME,          // the theme's mainThemeColour
    RTA_MAX_LINE,        // the theme's rtaColours.maxLineColour
};

struct sTone
{
    eToneSource mSource;
    bool mTransformed;
    // The red, green and blue of a fixed colour; else the saturation and value shifts (the second
    // and third) of a transformed one.
    SWORD mFirst;
    SWORD mSecond;
    SWORD mThird;
};

constexpr sTone Rgb(SWORD red, SWORD green, SWORD blue)
{
    return sTone{eToneSource::FIXED, false, red, green, blue};
}
constexpr sTone Themed(eToneSource source)
{
    return sTone{source, false, 0, 0, 0};
}
constexpr sTone Transformed(eToneSource source, SWORD saturation, SWORD value)
{
    return sTone{source, true, 0, saturation, value};
}

// Body, rim and gloss of a bevelled button when the style contains the word.
struct sToneRow
{
    const char* mWord;
    sTone mTones[3];
};

struct sRows
{
    const sToneRow* mRows;
    size_t mCount;
};
template <size_t tCount>
constexpr sRows Rows(const sToneRow (&rows)[tCount])
{
    return sRows{rows, tCount};
}

// The colour of the tone; a theme colour without a theme is the marker colour (255, 105, 180).
QColor ColourOf(const sTone& tone);
// The first row whose word the style contains, else none.
const sToneRow* FirstRowIn(sRows rows, const QString& style, const sToneRow& none);
} // namespace nButtonTones
