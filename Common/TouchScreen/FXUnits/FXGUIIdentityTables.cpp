// The stepped lists of FX parameters shown as text: dynamic-EQ widths, multiband ratios, detector
// types and crossover slopes. The text tables are constant; the records the value widgets take are
// made by Init and freed by CleanUp.
#include "Common/TouchScreen/FXUnits/FXGUIIdentity.h"

#include "Common/TouchScreen/FXUnits/MultiBCompSPlanePEQBand.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"

#include "JVNet/Core/Trace.h"

#include <iterator>

namespace
{
// mValue serves the compile-time check alone: Init stores the loop index as the value, which the
// check proves equal.
struct sTextEntry
{
    const char* mText;
    UBYTE mValue;
};

// Being constexpr, it can run inside static_assert, so a swapped, repeated or skipped value stops
// the build: a 4 in row 3 fails at i = 3.
template <size_t N>
constexpr bool ValuesArePositions(const sTextEntry (&table)[N])
{
    for (size_t i = 0; i < N; ++i)
    {
        if (table[i].mValue != i)
        {
            return false;
        }
    }
    return true;
}

// The texts run from wide to narrow in uneven steps, so they are listed, not calculated; value 11
// shows "1 oct".
constexpr sTextEntry kWidths[] = {
    {"2.25 oct", 0},  {"2.1 oct", 1},  {"1.9 oct", 2},  {"1.7 oct", 3},   {"1.5 oct", 4},  {"1.4 oct", 5},
    {"1.27 oct", 6},  {"1.2 oct", 7},  {"1.12 oct", 8}, {"1.1 oct", 9},   {"1.05 oct", 10}, {"1 oct", 11},
    {".97 oct", 12},  {".94 oct", 13}, {".9 oct", 14},  {".88 oct", 15},  {".86 oct", 16}, {".8 oct", 17},
    {".78 oct", 18},  {"3/4 oct", 19}, {".7 oct", 20},  {"2/3 oct", 21},  {".62 oct", 22}, {".55 oct", 23},
    {".45 oct", 24},  {".38 oct", 25}, {"1/3 oct", 26}, {".28 oct", 27},  {"1/4 oct", 28}, {".2 oct", 29},
    {"1/6 oct", 30},  {".15 oct", 31}, {"1/9 oct", 32},
};
// Init reads this many rows, so a shorter table would be read past its end.
static_assert(std::size(kWidths) == cFXGUIIdentity::kNumberOfDynEQ4Widths, "one text per width step");
static_assert(ValuesArePositions(kWidths), "a width's value is its position");

// Only the widest step differs: a shelf in place of a bell.
constexpr sTextEntry kShelfWidths[] = {
    {"Shelf", 0},     {"2.1 oct", 1},  {"1.9 oct", 2},  {"1.7 oct", 3},   {"1.5 oct", 4},  {"1.4 oct", 5},
    {"1.27 oct", 6},  {"1.2 oct", 7},  {"1.12 oct", 8}, {"1.1 oct", 9},   {"1.05 oct", 10}, {"1 oct", 11},
    {".97 oct", 12},  {".94 oct", 13}, {".9 oct", 14},  {".88 oct", 15},  {".86 oct", 16}, {".8 oct", 17},
    {".78 oct", 18},  {"3/4 oct", 19}, {".7 oct", 20},  {"2/3 oct", 21},  {".62 oct", 22}, {".55 oct", 23},
    {".45 oct", 24},  {".38 oct", 25}, {"1/3 oct", 26}, {".28 oct", 27},  {"1/4 oct", 28}, {".2 oct", 29},
    {"1/6 oct", 30},  {".15 oct", 31}, {"1/9 oct", 32},
};
static_assert(std::size(kShelfWidths) == cFXGUIIdentity::kNumberOfDynEQ4Widths, "one text per width step");
// Both width records are given gWidthValues, so the two tables must number their steps alike.
static_assert(ValuesArePositions(kShelfWidths), "a width's value is its position");

// Ratios rise from 1 to 20 with growing gaps; value 22 shows "2.0 :1".
constexpr sTextEntry kRatios[] = {
    {"1 :1", 0},     {"1.02 :1", 1},  {"1.05 :1", 2},  {"1.07 :1", 3},  {"1.1 :1", 4},   {"1.12 :1", 5},
    {"1.15 :1", 6},  {"1.17 :1", 7},  {"1.2 :1", 8},   {"1.25 :1", 9},  {"1.3 :1", 10},  {"1.35 :1", 11},
    {"1.4 :1", 12},  {"1.45 :1", 13}, {"1.5 :1", 14},  {"1.55 :1", 15}, {"1.6 :1", 16},  {"1.65 :1", 17},
    {"1.7 :1", 18},  {"1.75 :1", 19}, {"1.8 :1", 20},  {"1.9 :1", 21},  {"2.0 :1", 22},  {"2.1 :1", 23},
    {"2.2 :1", 24},  {"2.3 :1", 25},  {"2.4 :1", 26},  {"2.5 :1", 27},  {"2.6 :1", 28},  {"2.8 :1", 29},
    {"3.0 :1", 30},  {"3.2 :1", 31},  {"3.4 :1", 32},  {"3.6 :1", 33},  {"3.8 :1", 34},  {"4.0 :1", 35},
    {"4.2 :1", 36},  {"4.4 :1", 37},  {"4.6 :1", 38},  {"4.8 :1", 39},  {"5.0 :1", 40},  {"5.2 :1", 41},
    {"5.5 :1", 42},  {"6 :1", 43},    {"6.5 :1", 44},  {"7 :1", 45},    {"7.5 :1", 46},  {"8 :1", 47},
    {"9 :1", 48},    {"10 :1", 49},   {"12 :1", 50},   {"16 :1", 51},   {"20 :1", 52},
};
static_assert(std::size(kRatios) == cFXGUIIdentity::kNumberOfMBCRatios, "one text per ratio step");
static_assert(ValuesArePositions(kRatios), "a ratio's value is its position");

// The name is a plain pointer so that the table can be constexpr; GetMBCType makes the QString.
struct sMBCTypeEntry
{
    UBYTE mType;
    UBYTE mManual;
    const char* mName;
};

// Rows are found by position, so each mType must equal its row number. Only "Peak" and "RMS" are
// manual.
constexpr sMBCTypeEntry kMBCTypes[] = {
    {0, 1, "Peak"},       {1, 1, "RMS"},        {2, 0, "Auto Punch"},
    {3, 0, "Auto Opto"},  {4, 0, "Slow AutoF"}, {5, 0, "Fast AutoF"},
};
static_assert(std::size(kMBCTypes) == cFXGUIIdentity::kNumberOfMBCTypes, "six detector types");

constexpr const char* kSlopeNames[] = {"Slope 6", "Slope 18", "Slope 24"};
// Ties the list to the enum: the names are indexed by mode, and three of them require
// MBCOMP_SLOPE_24 to be 2.
static_assert(std::size(kSlopeNames) == MBCOMP_SLOPE_24 + 1, "one name per slope mode");

// The widths and shelf widths share one value array; entry i's value is i.
SWORD gWidthValues[cFXGUIIdentity::kNumberOfDynEQ4Widths];
QString gWidthTexts[cFXGUIIdentity::kNumberOfDynEQ4Widths];
QString gShelfWidthTexts[cFXGUIIdentity::kNumberOfDynEQ4Widths];
SWORD gRatioValues[cFXGUIIdentity::kNumberOfMBCRatios];
QString gRatioTexts[cFXGUIIdentity::kNumberOfMBCRatios];

// The three records are made and dropped together, so testing this pointer answers for all of
// them.
sRepresentedData* gWidthRecord = nullptr;
sRepresentedData* gShelfWidthRecord = nullptr;
sRepresentedData* gRatioRecord = nullptr;
} // namespace

// The arrays are filled before the records are made from them. A repeated call writes the same
// values and texts again.
void cFXGUIIdentity::Init()
{
    for (UWORD i = 0; i < kNumberOfDynEQ4Widths; ++i)
    {
        gWidthValues[i] = SWORD(i);
        gWidthTexts[i] = QString::fromLatin1(kWidths[i].mText);
        gShelfWidthTexts[i] = QString::fromLatin1(kShelfWidths[i].mText);
    }
    for (UWORD i = 0; i < kNumberOfMBCRatios; ++i)
    {
        gRatioValues[i] = SWORD(i);
        gRatioTexts[i] = QString::fromLatin1(kRatios[i].mText);
    }
    // Called once; a second call would leak the records of the first, so it keeps them.
    if (gWidthRecord == nullptr)
    {
        gWidthRecord = new sRepresentedData{gWidthValues, gWidthTexts, kNumberOfDynEQ4Widths};
        gShelfWidthRecord = new sRepresentedData{gWidthValues, gShelfWidthTexts, kNumberOfDynEQ4Widths};
        gRatioRecord = new sRepresentedData{gRatioValues, gRatioTexts, kNumberOfMBCRatios};
    }
}

// Deleting null does nothing, so a call before Init or a second call is harmless. Resetting the
// pointers lets Init build new records, but a pointer a caller kept from a getter is dangling from
// here on.
void cFXGUIIdentity::CleanUp()
{
    delete gWidthRecord;
    delete gShelfWidthRecord;
    delete gRatioRecord;
    gWidthRecord = nullptr;
    gShelfWidthRecord = nullptr;
    gRatioRecord = nullptr;
}

// The record is lent: CleanUp deletes it, so the caller must not.
const sRepresentedData* cFXGUIIdentity::GetDynEQ4WidthRepresentedData() { return gWidthRecord; }

const sRepresentedData* cFXGUIIdentity::GetDynEQ4ShelfWidthRepresentedData() { return gShelfWidthRecord; }

const sRepresentedData* cFXGUIIdentity::GetMBCRatioRepresentedData() { return gRatioRecord; }

sMBCType cFXGUIIdentity::GetMBCType(UBYTE index)
{
    // The index is unsigned, so one test is enough. An index of 9 is traced and answered with
    // "Peak", manual 1.
    if (index >= kNumberOfMBCTypes)
    {
        DEBUG_ERR_TRACE("Unhandled MBC type index: %d", int(index));
        index = 0;
    }
    const sMBCTypeEntry& entry = kMBCTypes[index];
    // The result is built from the constant table at each call, so it does not depend on Init or
    // CleanUp.
    return sMBCType{entry.mType, entry.mManual, QString::fromLatin1(entry.mName)};
}

QString cFXGUIIdentity::GetMBCSlopeName(eMBCompSlopeMode mode)
{
    // The mode may hold a number outside the enum's names, so it is checked before indexing: 2
    // gives "Slope 24", 3 gives "Unknown".
    if (UBYTE(mode) >= std::size(kSlopeNames))
    {
        DEBUG_ERR_TRACE("Unhandled Mode: %d", int(mode));
        return QStringLiteral("Unknown");
    }
    return QString::fromLatin1(kSlopeNames[mode]);
}
