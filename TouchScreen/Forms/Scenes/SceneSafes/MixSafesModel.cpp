#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"

#include "JVNet/Core/Trace.h"

using namespace nSafeTypes;

namespace
{
// Which rows of the Mix grid have a cell in each column: a bit per row type 1 to 7 (the dummy row 0
// has none) and whether the rows from 8 on have one.
struct sMixColumnRows
{
    UBYTE mRows;
    bool mHighRows;
};
constexpr UBYTE kAllRows = 0xFE;
constexpr UBYTE Rows(std::initializer_list<int> rows)
{
    UBYTE bits = 0;
    for (int row : rows)
    {
        bits = UBYTE(bits | (1 << row));
    }
    return bits;
}
constexpr UBYTE AllBut(std::initializer_list<int> rows) { return UBYTE(kAllRows & ~Rows(rows)); }

constexpr sMixColumnRows kAlways{kAllRows, true};
constexpr sMixColumnRows kMixColumnRows[] = {
    kAlways,                          // 0 external input preamp left
    {Rows({2, 4, 6, 7}), false},      // 1 external input preamp right
    kAlways, kAlways, kAlways, kAlways, kAlways, kAlways, kAlways, // 2 to 8
    {Rows({1, 2, 7}), false},         // 9 image control
    {AllBut({7}), true},              // 10 input ons
    {Rows({3, 4, 5, 6}), false},      // 11 input sends
    {Rows({4, 6}), false},            // 12 input pans
    {AllBut({7}), true},              // 13 FX return ons
    {Rows({3, 4, 5, 6}), false},      // 14 FX return sends
    {Rows({4, 6}), false},            // 15 FX return pans
    {Rows({3, 4, 5, 6}), true},       // 16 group ons
    {Rows({3, 4, 5, 6}), true},       // 17 group sends
    {Rows({4, 6}), true},             // 18 group pans
    {Rows({3, 4, 5, 6}), true},       // 19 stereo group ons
    {Rows({3, 4, 5, 6}), true},       // 20 stereo group sends
    {Rows({4, 6}), true},             // 21 stereo group pans
    {AllBut({3, 4, 7}), true},        // 22 aux ons
    {AllBut({3, 4, 7}), true},        // 23 aux sends
    {Rows({6}), false},               // 24 aux pans
    {AllBut({3, 4, 7}), true},        // 25 stereo aux ons
    {AllBut({3, 4, 7}), true},        // 26 stereo aux sends
    {AllBut({3, 4, 5, 7}), true},     // 27 stereo aux pans
    {Rows({1, 2}), true},             // 28 FX ons
    {Rows({1, 2}), true},             // 29 FX sends
    {Rows({1, 2}), true},             // 30 stereo FX ons
    {Rows({1, 2}), true},             // 31 stereo FX sends
    {Rows({1, 2}), true},             // 32 stereo FX pans
    {AllBut({5, 6}), true},           // 33 matrix ons
    {AllBut({5, 6}), true},           // 34 matrix sends
    {AllBut({5, 6}), true},           // 35 stereo matrix ons
    {AllBut({5, 6}), true},           // 36 stereo matrix sends
    {AllBut({5, 6}), true},           // 37 stereo matrix pans
    {Rows({1, 2}), false},            // 38 main
    kAlways, kAlways, kAlways, kAlways, kAlways, // 39 to 43
    {Rows({3, 4}), true},             // 44 source select
};
static_assert(sizeof(kMixColumnRows) / sizeof(kMixColumnRows[0]) == MIX_SOURCE_SELECT + 1, "one entry per column");
} // namespace

template <>
bool cSafesModelImpl<eMixColumn, eMixRow>::StaticExists(eMixColumn column, eMixRow row)
{
    if (row == MIX_NO_MIXES_DUMMY_ROW)
    {
        return false;
    }
    if (column < 0 || column > MIX_SOURCE_SELECT)
    {
        DEBUG_ERR_TRACE("Invalid eMixSafeColumnType");
        return false;
    }
    const sMixColumnRows& rows = kMixColumnRows[column];
    return row >= NUMBER_OF_MIX_ROW_TYPES ? rows.mHighRows : (rows.mRows & (1 << row)) != 0;
}
