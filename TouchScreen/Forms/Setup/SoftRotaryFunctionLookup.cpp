/*
 * Holds the fixed tables behind the soft rotaries and answers lookups on them: the equivalent
 * control on another compressor model, the LED colour, the wording and an effect's parameter list.
 * Entries live in file-local arrays; the class's static tables pair each array with its length,
 * and two pointer lists arrange those tables for searching by control type or indexing by effect
 * type. Nothing here changes at run time. Several lookups index straight by enumerator value, so
 * the order of the enumerations and of the arrays must be changed together.
 */
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"

#include "JVNet/Core/Trace.h"

#include <iterator>

namespace
{
using namespace nSoftRotary;

// One row per role a control can play: attack, release, ratio, threshold and gain, from top to
// bottom.
constexpr int kNumberOfRows = 5;
// Columns are the compressor models 0..9; the rows are searched in this order.
constexpr eControlType kCompressorRows[kNumberOfRows][cSoftRotaryFunctionLookup::kNumberOfCompressorTypes] = {
    {SRCT_COMP_ATTACK, SRCT_COMP_ATTACK, SRCT_UNUSED, SRCT_UNUSED, SRCT_UNUSED, SRCT_COMP_ATTACK,
     SRCT_COMP_A76_ATTACK, SRCT_UNUSED, SRCT_UNUSED, SRCT_COMP_BUS_ATTACK},
    {SRCT_COMP_RELEASE, SRCT_COMP_RELEASE, SRCT_UNUSED, SRCT_UNUSED, SRCT_UNUSED, SRCT_COMP_RELEASE,
     SRCT_COMP_A76_RELEASE, SRCT_COMP_MIGHTY_RELEASE, SRCT_UNUSED, SRCT_COMP_BUS_RELEASE},
    {SRCT_COMP_RATIO, SRCT_COMP_RATIO, SRCT_COMP_RATIO, SRCT_COMP_16T_RATIO, SRCT_COMP_RATIO, SRCT_UNUSED,
     SRCT_UNUSED, SRCT_UNUSED, SRCT_COMP_LEVEL_AMP_PEAK, SRCT_COMP_BUS_RATIO},
    {SRCT_COMP_THRESHOLD, SRCT_COMP_THRESHOLD, SRCT_COMP_THRESHOLD, SRCT_COMP_16T_THRESHOLD, SRCT_COMP_THRESHOLD,
     SRCT_COMP_THRESHOLD, SRCT_COMP_A76_INPUT, SRCT_COMP_MIGHTY_THRESHOLD, SRCT_UNUSED, SRCT_COMP_BUS_THRESHOLD},
    {SRCT_COMP_GAIN, SRCT_COMP_GAIN, SRCT_COMP_GAIN, SRCT_COMP_16T_GAIN, SRCT_COMP_GAIN, SRCT_UNUSED,
     SRCT_COMP_A76_OUTPUT, SRCT_COMP_GAIN, SRCT_COMP_LEVEL_AMP_GAIN, SRCT_COMP_GAIN},
};

constexpr eRGBLEDColours R = RGB_LED_RED;
constexpr eRGBLEDColours G = RGB_LED_GREEN;
constexpr eRGBLEDColours Y = RGB_LED_YELLOW;
constexpr eRGBLEDColours B = RGB_LED_BLUE;
constexpr eRGBLEDColours M = RGB_LED_MAGENTA;
constexpr eRGBLEDColours C = RGB_LED_CYAN;
constexpr eRGBLEDColours W = RGB_LED_WHITE;
constexpr eRGBLEDColours O = RGB_LED_OFF;
// Indexed by control type 0..53.
constexpr eRGBLEDColours kColours[] = {
    O, M, G, C, Y, R, M, Y, C, G, R, O, B, C, R, Y, R, M, Y, G, Y, R, G, C, G, C, M,
    Y, R, Y, B, G, Y, R, G, W, R, G, W, O, O, O, C, R, R, B, R, G, C, Y, R, B, M, G,
};
// Guards the length, not the order: 54 colours put SRCT_FX_PARAMETER_5 at index 53. The six effect
// slots therefore take the last six entries, cyan, yellow, red, blue, magenta and green. A colour
// inserted in one place and removed in another would still compile, yet shift those between.
static_assert(std::size(kColours) == SRCT_FX_PARAMETER_5 + 1, "one colour per control type");

// The function lists, each in the order it is offered.
constexpr sRotaryFunctionEntry kMisc[] = {
    {"Unused", SRCT_UNUSED},         {"Send Level", SRCT_SEND_LEVELS},   {"DirectOut", SRCT_DIRECT_OUT},
    {"AMM Priority", SRCT_AMM_PRIORITY}, {"Monitor IEM", SRCT_MON_IEM}, {"Monitor Wedge", SRCT_MON_WEDGE},
};
constexpr sRotaryFunctionEntry kPreamp[] = {
    {"Gain", SRCT_PRE_GAIN}, {"Trim", SRCT_PRE_TRIM}, {"Stereo Width", SRCT_PRE_WIDTH}};
constexpr sRotaryFunctionEntry kFilter[] = {{"HPF Frequency", SRCT_HPF_FREQ}, {"LPF Frequency", SRCT_LPF_FREQ}};
constexpr sRotaryFunctionEntry kGate[] = {
    {"Threshold", SRCT_GATE_THRESHOLD}, {"Depth", SRCT_GATE_DEPTH}, {"Attack", SRCT_GATE_ATTACK},
    {"Hold", SRCT_GATE_HOLD},           {"Release", SRCT_GATE_RELEASE}};
constexpr sRotaryFunctionEntry kComp16T[] = {
    {"Threshold", SRCT_COMP_16T_THRESHOLD}, {"Ratio", SRCT_COMP_16T_RATIO}, {"Gain", SRCT_COMP_16T_GAIN}};
// Comes before the other lists that hold SRCT_COMP_RATIO in kDescriptionOrder, so
// GetDescriptionFromControlType words that type "Compression" whatever the model.
constexpr sRotaryFunctionEntry kComp16VU[] = {
    {"Threshold", SRCT_COMP_THRESHOLD}, {"Compression", SRCT_COMP_RATIO}, {"Gain", SRCT_COMP_GAIN}};
// Depth and hold have no row in kCompressorRows, so GetCompressorControl returns them unchanged.
constexpr sRotaryFunctionEntry kDucker[] = {
    {"Threshold", SRCT_COMP_THRESHOLD}, {"Depth", SRCT_COMP_DEPTH}, {"Attack", SRCT_COMP_ATTACK},
    {"Hold", SRCT_COMP_HOLD},           {"Release", SRCT_COMP_RELEASE}};
constexpr sRotaryFunctionEntry kManPeakRMS[] = {
    {"Threshold", SRCT_COMP_THRESHOLD}, {"Ratio", SRCT_COMP_RATIO},     {"Gain", SRCT_COMP_GAIN},
    {"Attack", SRCT_COMP_ATTACK},       {"Release", SRCT_COMP_RELEASE}};
constexpr sRotaryFunctionEntry kMighty[] = {
    {"Threshold", SRCT_COMP_MIGHTY_THRESHOLD}, {"Output", SRCT_COMP_GAIN}, {"Release", SRCT_COMP_MIGHTY_RELEASE}};
constexpr sRotaryFunctionEntry kOpto[] = {
    {"Threshold", SRCT_COMP_THRESHOLD}, {"Ratio", SRCT_COMP_RATIO}, {"Gain", SRCT_COMP_GAIN}};
// Peak reduction sits in the ratio row of kCompressorRows: a rotary on SRCT_COMP_RATIO becomes
// SRCT_COMP_LEVEL_AMP_PEAK on model 8. Emphasis has no row there.
constexpr sRotaryFunctionEntry kSelvund[] = {
    {"Gain", SRCT_COMP_LEVEL_AMP_GAIN}, {"Peak Reduction", SRCT_COMP_LEVEL_AMP_PEAK},
    {"Emphasis", SRCT_COMP_LEVEL_AMP_R37}};
// The input knob drives the generic threshold, which the model maps to its own input.
constexpr sRotaryFunctionEntry k1176[] = {
    {"Input", SRCT_COMP_THRESHOLD}, {"Output", SRCT_COMP_A76_OUTPUT}, {"Attack", SRCT_COMP_A76_ATTACK},
    {"Release", SRCT_COMP_A76_RELEASE}};
constexpr sRotaryFunctionEntry kBUS[] = {
    {"Threshold", SRCT_COMP_BUS_THRESHOLD}, {"Ratio", SRCT_COMP_BUS_RATIO}, {"Attack", SRCT_COMP_BUS_ATTACK},
    {"Release", SRCT_COMP_BUS_RELEASE},     {"Gain", SRCT_COMP_GAIN}};

// The effects' lists: slot n is SRCT_FX_PARAMETER_0 + n.
constexpr eControlType P0 = SRCT_FX_PARAMETER_0;
constexpr eControlType P1 = SRCT_FX_PARAMETER_1;
constexpr eControlType P2 = SRCT_FX_PARAMETER_2;
constexpr eControlType P3 = SRCT_FX_PARAMETER_3;
constexpr eControlType P4 = SRCT_FX_PARAMETER_4;
constexpr eControlType P5 = SRCT_FX_PARAMETER_5;
constexpr sRotaryFunctionEntry kSMR[] = {{"LF Cut", P0},     {"HF Cut", P1},   {"Predelay", P2},
                                         {"Decay Time", P3}, {"HF Decay", P4}, {"HF Slope", P5}};
constexpr sRotaryFunctionEntry kTapDelay[] = {{"LF Cut", P0}, {"HF Cut", P1},   {"Feedback Freq", P2},
                                              {"Slope", P3},  {"Feedback", P4}, {"Width", P5}};
// An entry's position is not its slot: the first entry here is slot 1, and the chorus list below
// skips slot 2. Read the slot from mControlType.
constexpr sRotaryFunctionEntry kFlangerList[] = {{"Depth", P1}, {"Regenerate", P2}};
constexpr sRotaryFunctionEntry kChorusList[] = {
    {"Rate", P0}, {"Chorus Depth", P1}, {"Autopan Speed", P3}, {"Autopan Depth", P4}};
constexpr sRotaryFunctionEntry kDoublerList[] = {
    {"Delay Separation", P0}, {"Thickness", P1}, {"Autopan Speed", P3}, {"Autopan Depth", P4}};
constexpr sRotaryFunctionEntry kSymphList[] = {{"Frequency", P0}, {"Depth", P1}};
constexpr sRotaryFunctionEntry kSubHarmonic[] = {
    {"LF Input", P0}, {"Infra Level", P1}, {"Sub Level", P2}, {"Upper Freq Cut", P3}};
constexpr sRotaryFunctionEntry kGatedVerbList[] = {{"lo cut", P0}, {"hi cut", P1}, {"predelay", P2},
                                                   {"attack", P3}, {"hold", P4},   {"release", P5}};
constexpr sRotaryFunctionEntry kPhaserList[] = {{"Phasing Stages", P0}, {"Mix Resonance", P1},
                                                {"Resonant Stages", P2}, {"Rate", P3},
                                                {"Depth", P4},           {"Offset", P5}};
constexpr sRotaryFunctionEntry kDeeserList[] = {{"Left Frequency", P0},  {"Left Reduction", P1},
                                                {"Left Response", P2},   {"Right Frequency", P3},
                                                {"Right Reduction", P4}, {"Right Response", P5}};
constexpr sRotaryFunctionEntry kTransient[] = {
    {"Channel 1 Attack", P0}, {"Channel 1 Sustain", P1}, {"Channel 2 Attack", P3}, {"Channel 2 Sustain", P4}};
constexpr sRotaryFunctionEntry kBBDelayList[] = {{"Input Lo Cut", P0}, {"Input Hi Cut", P1}, {"Delay Width", P2},
                                                 {"Lo Damp", P3},      {"Hi Damp", P4},      {"Level", P5}};
constexpr sRotaryFunctionEntry kEchoList[] = {{"Input Gain", P0},  {"Bass", P1},      {"Treble", P2},
                                              {"Repeat Rate", P3}, {"Intensity", P4}, {"Echo Volume", P5}};
// A single blank entry rather than an empty list. GetFXList does not return this table; it answers
// null for an effect without parameters.
constexpr sRotaryFunctionEntry kNoneList[] = {{"", SRCT_UNUSED}};

// Deduces the length from the array reference, so a row added to a list is counted without a
// number to edit. A pointer parameter would lose the size.
template <size_t tCount>
constexpr sRotaryFunctionTable Table(const sRotaryFunctionEntry (&entries)[tCount])
{
    return {entries, int(tCount)};
}
} // namespace

const sRotaryFunctionTable cSoftRotaryFunctionLookup::mMiscFunctionLookup = Table(kMisc);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mPreampFunctionLookpup = Table(kPreamp);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mFilterFunctionLookpup = Table(kFilter);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mGateFunctionLookup = Table(kGate);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mComp16TLookup = Table(kComp16T);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mComp16VULookup = Table(kComp16VU);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mDuckerLookup = Table(kDucker);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mManPeakRMSLookup = Table(kManPeakRMS);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mCompMightyLookup = Table(kMighty);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mOptoLookup = Table(kOpto);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mSelvundLookup = Table(kSelvund);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::m1176Lookup = Table(k1176);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mBUSLookup = Table(kBUS);
// The effect tables are defined in a different order from the effect types: the tap delay comes
// second here but is type 18. kFXLists alone sets the numbering.
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mSMRFunctionLookup = Table(kSMR);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mStereoTapDelay = Table(kTapDelay);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mFlanger = Table(kFlangerList);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mChorus = Table(kChorusList);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mDoubler = Table(kDoublerList);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mSymph = Table(kSymphList);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mSubHarmonicSynth = Table(kSubHarmonic);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mGatedVerb = Table(kGatedVerbList);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mPhaser = Table(kPhaserList);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mDeeser = Table(kDeeserList);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mTransientController = Table(kTransient);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mBBDelay = Table(kBBDelayList);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mEcho = Table(kEchoList);
const sRotaryFunctionTable cSoftRotaryFunctionLookup::mNone = Table(kNoneList);

namespace
{
typedef cSoftRotaryFunctionLookup tLookup;
// Searched in this order for a type's wording: the first list that holds it wins.
const sRotaryFunctionTable* const kDescriptionOrder[] = {
    &tLookup::mMiscFunctionLookup, &tLookup::mPreampFunctionLookpup, &tLookup::mFilterFunctionLookpup,
    &tLookup::mGateFunctionLookup, &tLookup::mComp16TLookup,          &tLookup::mComp16VULookup,
    &tLookup::mDuckerLookup,       &tLookup::mManPeakRMSLookup,       &tLookup::mCompMightyLookup,
    &tLookup::mSelvundLookup,      &tLookup::mOptoLookup,             &tLookup::m1176Lookup,
    &tLookup::mBUSLookup,
};
// Effect types 1..19; the six without rotary parameters are null.
const sRotaryFunctionTable* const kFXLists[tLookup::kNumberOfFXLists] = {
    &tLookup::mSMRFunctionLookup, &tLookup::mFlanger, &tLookup::mChorus,     &tLookup::mDoubler,
    &tLookup::mSymph,             &tLookup::mSubHarmonicSynth, &tLookup::mGatedVerb, &tLookup::mPhaser,
    &tLookup::mDeeser,            nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
    &tLookup::mTransientController, &tLookup::mBBDelay, &tLookup::mStereoTapDelay, &tLookup::mEcho,
};
// The array is sized by the constant, so an entry left out would shift the later ones and leave a
// null at the end, and still compile. Keeping the entries in type order is up to the editor.
static_assert(FX_UNIT_ECHO == tLookup::kNumberOfFXLists, "one list per effect type up to the echo");
} // namespace

// Finds the row that holds the type in any column, then reads that row at the wanted model, so a
// control of one model can be carried to another. SRCT_COMP_THRESHOLD on model 6 gives
// SRCT_COMP_A76_INPUT; SRCT_COMP_16T_RATIO on model 9 gives SRCT_COMP_BUS_RATIO; SRCT_COMP_ATTACK
// on model 7 gives SRCT_UNUSED. An unused result cannot be mapped back, so a caller that wants to
// return must keep the earlier type.
eControlType cSoftRotaryFunctionLookup::GetCompressorControl(int compressorType, eControlType type)
{
    for (const auto& row : kCompressorRows)
    {
        for (const eControlType entry : row)
        {
            // SRCT_UNUSED fills gaps in several rows. Without this test it would match the attack
            // row first and turn an unassigned rotary into SRCT_COMP_ATTACK on model 0.
            if (entry != type || entry == SRCT_UNUSED)
            {
                continue;
            }
            // Checked after the match, so a type outside the table comes back unchanged even while
            // the model is unknown.
            if (compressorType < 0 || compressorType >= kNumberOfCompressorTypes)
            {
                // An unknown model (255 before the first report) has no equivalent control.
                return SRCT_UNUSED;
            }
            // No type other than SRCT_UNUSED stands in two rows, so the first match decides.
            return row[compressorType];
        }
    }
    DEBUG_ERR_TRACE("Control Type could not be be mapped %d, Control unchanged", int(type));
    return type;
}

eRGBLEDColours cSoftRotaryFunctionLookup::GetColourFromControlType(eControlType type)
{
    // Keeps the index inside kColours. Some valid types are off as well, SRCT_UNUSED among them,
    // so an off result does not show that the type was out of range.
    if (type < SRCT_UNUSED || type > SRCT_FX_PARAMETER_5)
    {
        return RGB_LED_OFF;
    }
    return kColours[type];
}

// Searches the shared lists first and the effect's own list last. The effect slots appear in none
// of the shared lists, so their wording depends on fxUnitType: slot 1 reads "HF Cut" for type 1
// and "Depth" for type 2. For a type found in a shared list fxUnitType has no influence.
QString cSoftRotaryFunctionLookup::GetDescriptionFromControlType(eControlType type, eFXUnitType fxUnitType)
{
    auto find = [type](const sRotaryFunctionTable& table) -> const sRotaryFunctionEntry* {
        for (const sRotaryFunctionEntry& entry : table)
        {
            if (entry.mControlType == type)
            {
                return &entry;
            }
        }
        return nullptr;
    };
    for (const sRotaryFunctionTable* const table : kDescriptionOrder)
    {
        if (const sRotaryFunctionEntry* const entry = find(*table))
        {
            return QString::fromLatin1(entry->mDescription);
        }
    }
    const sRotaryFunctionTable* const fx = GetFXList(fxUnitType);
    const sRotaryFunctionEntry* const entry = fx != nullptr ? find(*fx) : nullptr;
    // Empty both for an effect without a list and for a slot its list does not offer, such as slot
    // 0 of the flanger.
    return entry != nullptr ? QString::fromLatin1(entry->mDescription) : QString();
}

bool cSoftRotaryFunctionLookup::IsFXType(eControlType type)
{
    // Relies on the six slots having consecutive values.
    return type >= SRCT_FX_PARAMETER_0 && type <= SRCT_FX_PARAMETER_5;
}

// Null has two meanings: a value outside the known effects, or one of types 10 to 15, which have
// no rotary parameters. Callers must test for it before reading.
const sRotaryFunctionTable* cSoftRotaryFunctionLookup::GetFXList(eFXUnitType fxUnitType)
{
    if (fxUnitType < FX_UNIT_SMR || fxUnitType > FX_UNIT_ECHO)
    {
        return nullptr;
    }
    // The first effect type is 1, so the subtraction gives index 0 for it and index 18 for the
    // echo, type 19.
    return kFXLists[fxUnitType - FX_UNIT_SMR];
}
