#pragma once

// The channel selector's parameter space as data: one row per surface control
// (0x1000 to 0x10DF) giving its payload, the per-channel parameter base for
// each audio channel type, what a surface value does, what a new subscriber is
// answered and which processing object parameter the per-channel parameters
// are linked to. The selector's handlers, its surface refresh and its link
// requests all read this one table; the reverse look-up from a per-channel
// parameter to its control and channel is built from it once. Constant data,
// safe from any thread.
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Types.h"

#include <array>
#include <cstddef>
#include <iterator>

namespace nChannelSelectorMap
{
constexpr UWORD kFirstControl = 0x1000;
constexpr UWORD kNumberOfControls = 0xE0;
constexpr UWORD kFirstPerChannelParameter = 0x10E0;
constexpr UWORD kPAFLClearParameter = 0x6560;
constexpr UWORD kNumberOfPerChannelParameters = kPAFLClearParameter - kFirstPerChannelParameter;
constexpr UWORD kNumberOfParameters = kPAFLClearParameter - PARAMETER_BASE + 1;
static_assert(kNumberOfParameters == 21857, "0x1000 to 0x6560");

// The three audio channel types a selector serves, in eAudioChannelType order.
constexpr UBYTE kNumberOfChannelTypes = 3;
constexpr UBYTE kChannelsOfType[kNumberOfChannelTypes] = {96, 16, 56};
constexpr UBYTE kNumberOfGEQBands = 28;
constexpr UBYTE kNumberOfPEQBands = 4;
constexpr UBYTE kNumberOfMixPEQBands = 12;

enum ePayload : UBYTE
{
    PAYLOAD_NONE = 0,
    PAYLOAD_U8,
    PAYLOAD_U16,
    PAYLOAD_TWO_U8,
    // Two words and a zero byte: a frequency or gain range.
    PAYLOAD_RANGE,
    // Band index and five signed 32-bit coefficient words.
    PAYLOAD_GRAPH,
    // A redraw notice: one byte that carries nothing.
    PAYLOAD_NOTICE,
    PAYLOAD_SELECT,
};
constexpr UWORD kGraphPayloadLength = 21;
constexpr UWORD kRangePayloadLength = 5;
constexpr UWORD kSelectPayloadLength = 3;

// What a value from the surface does.
enum eRule : UBYTE
{
    // Dropped.
    RULE_IGNORED = 0,
    // For a selection with a base: stored, sent on and passed on; otherwise dropped.
    RULE_STORE_OR_DROP,
    // For a selection with a base: stored, sent on and passed on; otherwise passed on only.
    RULE_STORE_OR_PASS,
    // Preamp handlers: they act for a selected input or mix and pass on in every case.
    RULE_PREAMP_GAIN,
    RULE_PREAMP_SHARED,
    RULE_PREAMP_SOURCE_PAIR,
    RULE_PREAMP_OWN,
    RULE_SURFACE_FLAG,
    RULE_GATE_TYPE,
    RULE_SELECT,
    RULE_PAFL_NUMBER,
    RULE_PAFL_CLEAR,
};

// What a new subscriber of the control is answered.
enum eAnswer : UBYTE
{
    ANSWER_NONE = 0,
    // The selected channel's value when its type has a base.
    ANSWER_VALUE,
    // As ANSWER_VALUE, and 0 when the selection has no base.
    ANSWER_VALUE_OR_ZERO,
    ANSWER_GRAPH,
    ANSWER_NOTICE,
    ANSWER_SELECT,
};

// The processing objects a selector links to. PRE, SRC and ATT are linked by their own rules.
enum eObject : UBYTE
{
    OBJECT_NONE = 0,
    OBJECT_VSC,
    OBJECT_SI,
    OBJECT_HPF,
    OBJECT_LPF,
    OBJECT_PRE,
    OBJECT_ATT,
    OBJECT_SRC,
    OBJECT_PM,
    OBJECT_SCF,
    OBJECT_G,
    OBJECT_SCSG,
    OBJECT_INS1,
    OBJECT_INS2,
    OBJECT_MINS,
    OBJECT_PEQ,
    OBJECT_COMP,
    OBJECT_SCSC,
    OBJECT_GEQ,
    NUMBER_OF_OBJECTS,
};

// Link flags.
constexpr UBYTE LINK_TO_SELECTOR = 1;
constexpr UBYTE LINK_NO_SEND_NOW = 2;

constexpr UWORD kNoBase = 0;

struct sControl
{
    UWORD mControl = 0;
    ePayload mPayload = PAYLOAD_NONE;
    eRule mRule = RULE_IGNORED;
    eAnswer mAnswer = ANSWER_NONE;
    // Per-channel parameter of channel c: mBase[type] + mStride * c + mOffset.
    UWORD mBase[kNumberOfChannelTypes] = {kNoBase, kNoBase, kNoBase};
    UBYTE mStride = 1;
    UBYTE mOffset = 0;
    // The object for inputs and FX returns, and the one for mixes.
    eObject mObject = OBJECT_NONE;
    eObject mMixObject = OBJECT_NONE;
    UWORD mObjectParameter = 0;
    UBYTE mLinkFlags = 0;
    // A band width is passed on only while this control's mirror (a band type) is nonzero.
    UWORD mGuard = 0;
    UWORD mInitial[2] = {0, 0};
};

// Where a per-channel parameter belongs.
struct sOwner
{
    UBYTE mControlIndex = 0xFF;
    UBYTE mChannelType = 0xFF;
    UBYTE mChannel = 0;
    bool IsValid() const { return mControlIndex != 0xFF; }
};

namespace nDetail
{
struct sRow
{
    UWORD mControl;
    ePayload mPayload;
    eRule mRule;
    eAnswer mAnswer;
    UWORD mInputBase;
    UWORD mMixBase;
    eObject mObject;
    eObject mMixObject;
    UWORD mObjectParameter;
    UBYTE mLinkFlags;
    UWORD mInitial;
};

constexpr eRule SD = RULE_STORE_OR_DROP;
constexpr eAnswer AV = ANSWER_VALUE;
constexpr eAnswer AZ = ANSWER_VALUE_OR_ZERO;

// The controls of inputs (and, where a mix base is given, of mixes), 0x1000 to 0x1035.
constexpr sRow kInputRows[] = {
    {0x1000, PAYLOAD_U8, SD, AV, 0x10E0, kNoBase, OBJECT_VSC, OBJECT_NONE, 0x1000, 0, 0},
    {0x1001, PAYLOAD_U16, SD, AZ, 0x1140, kNoBase, OBJECT_SI, OBJECT_NONE, 0x1001, 0, 0},
    {0x1002, PAYLOAD_U8, SD, AZ, 0x11A0, kNoBase, OBJECT_SI, OBJECT_NONE, 0x1002, 0, 0},
    {0x1003, PAYLOAD_U16, SD, AV, 0x1200, kNoBase, OBJECT_HPF, OBJECT_NONE, 0x1001, 0, 0},
    {0x1004, PAYLOAD_U8, SD, AV, 0x1260, kNoBase, OBJECT_HPF, OBJECT_NONE, 0x1000, 0, 0},
    {0x1005, PAYLOAD_U8, SD, AV, 0x12C0, kNoBase, OBJECT_HPF, OBJECT_NONE, 0x1002, 0, 0},
    {0x1006, PAYLOAD_U16, SD, AV, 0x1320, kNoBase, OBJECT_LPF, OBJECT_NONE, 0x1004, 0, 0},
    {0x1007, PAYLOAD_U8, SD, AV, 0x1380, kNoBase, OBJECT_LPF, OBJECT_NONE, 0x1000, 0, 0},
    {0x1008, PAYLOAD_U16, RULE_PREAMP_GAIN, AV, 0x13E0, 0x6330, OBJECT_PRE, OBJECT_PRE, 0x1001, 0, 0},
    {0x1009, PAYLOAD_U16, SD, AV, 0x14A0, 0x63A0, OBJECT_ATT, OBJECT_ATT, 0x1000, 0, 0},
    {0x100A, PAYLOAD_U8, RULE_PREAMP_SHARED, AV, 0x1440, 0x6368, OBJECT_PRE, OBJECT_PRE, 0x1003, 0, 0},
    {0x100B, PAYLOAD_U8, RULE_PREAMP_SHARED, AV, 0x1560, 0x6410, OBJECT_PRE, OBJECT_PRE, 0x1004, 0, 0},
    {0x100C, PAYLOAD_U8, RULE_PREAMP_OWN, AV, 0x1500, 0x63D8, OBJECT_ATT, OBJECT_ATT, 0x1001, 0, 0},
    {0x100D, PAYLOAD_U8, RULE_SURFACE_FLAG, ANSWER_NONE, kNoBase, kNoBase, OBJECT_NONE, OBJECT_NONE, 0, 0, 0},
    {0x100E, PAYLOAD_U8, RULE_PREAMP_SOURCE_PAIR, AV, 0x15C0, 0x6448, OBJECT_SRC, OBJECT_SRC, 0x1000, 0, 0},
    {0x100F, PAYLOAD_U8, SD, AZ, 0x1620, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1000, 0, 0},
    {0x1010, PAYLOAD_U8, SD, AZ, 0x1680, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1001, 0, 0},
    // A byte the surface keeps here only: the preamp model intermediate has eleven parameters, none 0x100E.
    {0x1011, PAYLOAD_U8, SD, AZ, 0x16E0, kNoBase, OBJECT_NONE, OBJECT_NONE, 0x100E, 0, 0},
    {0x1012, PAYLOAD_U8, SD, AZ, 0x1740, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1002, 0, 0},
    {0x1013, PAYLOAD_U16, SD, AZ, 0x17A0, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1007, 0, 0},
    {0x1014, PAYLOAD_U8, SD, AZ, 0x1800, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1004, 0, 0},
    {0x1015, PAYLOAD_U8, SD, AZ, 0x1860, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1005, 0, 0},
    {0x1016, PAYLOAD_U16, SD, AZ, 0x18C0, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1006, 0, 0},
    {0x1017, PAYLOAD_U16, SD, AZ, 0x1920, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1003, 0, 0},
    {0x1018, PAYLOAD_U16, SD, AZ, 0x1980, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1008, 0, 0},
    {0x1019, PAYLOAD_U16, SD, AZ, 0x19E0, kNoBase, OBJECT_PM, OBJECT_NONE, 0x1009, 0, 0},
    {0x101A, PAYLOAD_U16, SD, AZ, 0x1A40, kNoBase, OBJECT_PM, OBJECT_NONE, 0x100A, 0, 0},
    {0x101B, PAYLOAD_U8, RULE_PREAMP_OWN, AV, 0x1AA0, 0x6480, OBJECT_ATT, OBJECT_ATT, 0x1003, 0, 0},
    {0x101C, PAYLOAD_U16, SD, AV, 0x1B00, kNoBase, OBJECT_SCF, OBJECT_NONE, 0x1008, 0, 0},
    {0x101D, PAYLOAD_U16, SD, AV, 0x1B60, kNoBase, OBJECT_SCF, OBJECT_NONE, 0x1009, 0, 0},
    {0x101E, PAYLOAD_U8, SD, AV, 0x1BC0, kNoBase, OBJECT_SCF, OBJECT_NONE, 0x100C, 0, 3},
    {0x101F, PAYLOAD_U8, SD, AV, 0x1C20, kNoBase, OBJECT_SCF, OBJECT_NONE, 0x100D, 0, 4},
    {0x1020, PAYLOAD_U8, RULE_GATE_TYPE, AV, 0x1C80, kNoBase, OBJECT_G, OBJECT_NONE, 0x100D, LINK_TO_SELECTOR, 0},
    {0x1021, PAYLOAD_U8, SD, AV, 0x1CE0, kNoBase, OBJECT_G, OBJECT_NONE, 0x1000, 0, 0},
    {0x1022, PAYLOAD_U16, SD, AV, 0x1D40, kNoBase, OBJECT_G, OBJECT_NONE, 0x1004, 0, 0},
    {0x1023, PAYLOAD_U16, SD, AV, 0x1DA0, kNoBase, OBJECT_G, OBJECT_NONE, 0x1007, 0, 0},
    {0x1024, PAYLOAD_U16, SD, AV, 0x1E60, kNoBase, OBJECT_G, OBJECT_NONE, 0x1001, 0, 0},
    {0x1025, PAYLOAD_U16, SD, AV, 0x1EC0, kNoBase, OBJECT_G, OBJECT_NONE, 0x1002, 0, 0},
    {0x1026, PAYLOAD_U16, SD, AV, 0x1F20, kNoBase, OBJECT_G, OBJECT_NONE, 0x1003, 0, 0},
    {0x1027, PAYLOAD_U16, SD, AV, 0x1F80, kNoBase, OBJECT_G, OBJECT_NONE, 0x1006, 0, 0},
    {0x1028, PAYLOAD_U16, SD, AV, 0x1FE0, kNoBase, OBJECT_G, OBJECT_NONE, 0x1005, 0, 0},
    {0x1029, PAYLOAD_U8, SD, AV, 0x1E00, kNoBase, OBJECT_G, OBJECT_NONE, 0x1008, 0, 0},
    {0x102A, PAYLOAD_U8, SD, AV, 0x2040, kNoBase, OBJECT_SCF, OBJECT_NONE, 0x1000, 0, 0},
    {0x102B, PAYLOAD_U8, SD, AV, 0x20A0, kNoBase, OBJECT_SCF, OBJECT_NONE, 0x1001, 0, 0},
    {0x102C, PAYLOAD_U16, SD, AV, 0x2100, kNoBase, OBJECT_SCF, OBJECT_NONE, 0x1002, 0, 0},
    {0x102D, PAYLOAD_U8, SD, AV, 0x2160, kNoBase, OBJECT_G, OBJECT_NONE, 0x1009, 0, 0},
    // The gate intermediate keeps no value of its reserved parameter to send when linked.
    {0x102E, PAYLOAD_U8, SD, AV, 0x21C0, kNoBase, OBJECT_G, OBJECT_NONE, 0x100B, LINK_NO_SEND_NOW, 0},
    {0x102F, PAYLOAD_TWO_U8, SD, AV, 0x2220, kNoBase, OBJECT_SCSG, OBJECT_NONE, 0x1000, 0, 0},
    // A mix has one insert: 0x1033 to 0x1035 address the same mix parameters as 0x1030 to 0x1032.
    {0x1030, PAYLOAD_U8, RULE_IGNORED, AV, 0x2280, 0x64B8, OBJECT_INS1, OBJECT_MINS, 0x1000, 0, 0},
    {0x1031, PAYLOAD_U8, SD, AV, 0x22E0, 0x64F0, OBJECT_INS1, OBJECT_MINS, 0x1001, 0, 0},
    {0x1032, PAYLOAD_U8, SD, AV, 0x2340, 0x6528, OBJECT_INS1, OBJECT_MINS, 0x1002, 0, 0},
    {0x1033, PAYLOAD_U8, RULE_IGNORED, AV, 0x23A0, 0x64B8, OBJECT_INS2, OBJECT_NONE, 0x1000, 0, 0},
    {0x1034, PAYLOAD_U8, SD, AV, 0x2400, 0x64F0, OBJECT_INS2, OBJECT_NONE, 0x1001, 0, 0},
    {0x1035, PAYLOAD_U8, SD, AV, 0x2460, 0x6528, OBJECT_INS2, OBJECT_NONE, 0x1002, 0, 0},
};

// One field of a PEQ band: payload, rule, the first object parameter (band 0) and its link flags.
struct sBandField
{
    ePayload mPayload;
    eRule mRule;
    UWORD mFirstObjectParameter;
    UBYTE mLinkFlags;
};
constexpr sBandField kPEQFields[5] = {
    {PAYLOAD_U16, RULE_STORE_OR_PASS, 0x100E, 0},
    {PAYLOAD_U16, RULE_STORE_OR_PASS, 0x100A, 0},
    {PAYLOAD_U16, RULE_STORE_OR_PASS, 0x1006, 0},
    {PAYLOAD_RANGE, RULE_IGNORED, 0x101E, LINK_TO_SELECTOR},
    {PAYLOAD_U8, RULE_STORE_OR_PASS, 0x101A, 0},
};
constexpr sBandField kMixPEQFields[5] = {
    {PAYLOAD_U16, RULE_STORE_OR_PASS, 0x1065, 0},
    {PAYLOAD_U16, RULE_STORE_OR_PASS, 0x1059, 0},
    {PAYLOAD_U16, RULE_STORE_OR_PASS, 0x104D, 0},
    {PAYLOAD_RANGE, RULE_IGNORED, 0x1095, LINK_TO_SELECTOR},
    {PAYLOAD_U8, RULE_STORE_OR_PASS, 0x1089, 0},
};
// The initial frequency range of each four-band PEQ band, and of every 12-band band.
constexpr UWORD kPEQRanges[kNumberOfPEQBands][2] = {{10699, 26007}, {14420, 36707}, {32098, 54709}, {41314, 56622}};
constexpr UWORD kMixPEQRange[2] = {10699, 56622};

// The compressor controls 0x104D to 0x1078, in control order: payload and COMP parameter.
struct sCompressorRow
{
    ePayload mPayload;
    UWORD mObjectParameter;
};
constexpr sCompressorRow kCompressorRows[] = {
    {PAYLOAD_U16, 0x102C}, {PAYLOAD_U16, 0x102D}, {PAYLOAD_U8, 0x1030},  {PAYLOAD_U8, 0x1031},
    {PAYLOAD_U16, 0x1003}, {PAYLOAD_U16, 0x1004}, {PAYLOAD_U8, 0x1024},  {PAYLOAD_U8, 0x1025},
    {PAYLOAD_U16, 0x1026}, {PAYLOAD_U16, 0x1000}, {PAYLOAD_U8, 0x1001},  {PAYLOAD_U16, 0x1002},
    {PAYLOAD_RANGE, 0x1005}, {PAYLOAD_U16, 0x1006}, {PAYLOAD_U8, 0x1007}, {PAYLOAD_U8, 0x1008},
    {PAYLOAD_U8, 0x1009},  {PAYLOAD_U8, 0x100A},  {PAYLOAD_U8, 0x100B},  {PAYLOAD_U8, 0x100C},
    {PAYLOAD_U8, 0x100D},  {PAYLOAD_U16, 0x100E}, {PAYLOAD_U16, 0x100F}, {PAYLOAD_U8, 0x1010},
    {PAYLOAD_U16, 0x1011}, {PAYLOAD_U16, 0x1012}, {PAYLOAD_U8, 0x1013},  {PAYLOAD_U16, 0x1014},
    {PAYLOAD_U16, 0x1015}, {PAYLOAD_U8, 0x1016},  {PAYLOAD_U16, 0x1017}, {PAYLOAD_U16, 0x1018},
    {PAYLOAD_U16, 0x1019}, {PAYLOAD_U8, 0x101A},  {PAYLOAD_U16, 0x101B}, {PAYLOAD_U16, 0x101C},
    {PAYLOAD_U16, 0x101D}, {PAYLOAD_U16, 0x101E}, {PAYLOAD_U16, 0x101F}, {PAYLOAD_U16, 0x1020},
    {PAYLOAD_U8, 0x1023},  {PAYLOAD_U16, 0x1022}, {PAYLOAD_U16, 0x1021}, {PAYLOAD_TWO_U8, 0x1000},
};
constexpr UWORD kFirstCompressorControl = 0x104D;
constexpr UWORD kCompressorInputBase = 0x33D8;
constexpr UWORD kCompressorMixBase = 0x4458;
static_assert(std::size(kCompressorRows) == 0x1078 - 0x104D + 1, "one row per compressor control");

// The mix-only single controls of the graphic EQ and the 12-band PEQ.
struct sMixRow
{
    UWORD mControl;
    ePayload mPayload;
    eRule mRule;
    eAnswer mAnswer;
    UWORD mMixBase;
    UWORD mObjectParameter;
    UBYTE mLinkFlags;
};
constexpr sMixRow kMixRows[] = {
    {0x1095, PAYLOAD_U8, SD, AV, 0x5418, 0x1000, 0},
    {0x1096, PAYLOAD_U8, SD, AV, 0x5450, 0x1001, 0},
    {0x1097, PAYLOAD_U8, SD, AV, 0x5488, 0x1003, 0},
    {0x1098, PAYLOAD_GRAPH, RULE_IGNORED, ANSWER_GRAPH, 0x54C0, 0x1004, 0},
    {0x1099, PAYLOAD_NOTICE, RULE_IGNORED, ANSWER_NOTICE, 0x54F8, 0x1005, LINK_NO_SEND_NOW},
    {0x10D6, PAYLOAD_U8, SD, AV, 0x6250, 0x1071, 0},
    {0x10D7, PAYLOAD_U8, SD, AV, 0x6288, 0x107C, 0},
    {0x10D8, PAYLOAD_U8, SD, AV, 0x62C0, 0x103F, 0},
    {0x10D9, PAYLOAD_U8, SD, AV, 0x62F8, 0x1040, 0},
};

constexpr UWORD Index(UWORD control) { return UWORD(control - kFirstControl); }

constexpr std::array<sControl, kNumberOfControls> BuildControls()
{
    std::array<sControl, kNumberOfControls> controls{};
    for (UWORD i = 0; i < kNumberOfControls; ++i)
    {
        controls[i].mControl = UWORD(kFirstControl + i);
    }
    for (const sRow& row : kInputRows)
    {
        sControl& c = controls[Index(row.mControl)];
        c.mPayload = row.mPayload;
        c.mRule = row.mRule;
        c.mAnswer = row.mAnswer;
        c.mBase[0] = row.mInputBase;
        c.mBase[2] = row.mMixBase;
        c.mObject = row.mObject;
        c.mMixObject = row.mMixObject;
        c.mObjectParameter = row.mObjectParameter;
        c.mLinkFlags = row.mLinkFlags;
        c.mInitial[0] = row.mInitial;
    }
    // Four-band PEQ: control 0x1036 + 5b + f, parameter base + 20c + 5b + f.
    for (UBYTE band = 0; band < kNumberOfPEQBands; ++band)
    {
        for (UBYTE field = 0; field < 5; ++field)
        {
            sControl& c = controls[Index(UWORD(0x1036 + 5 * band + field))];
            c.mPayload = kPEQFields[field].mPayload;
            c.mRule = kPEQFields[field].mRule;
            c.mAnswer = ANSWER_VALUE;
            c.mBase[0] = 0x24C0;
            c.mBase[1] = 0x2CA0;
            c.mBase[2] = 0x2DF0;
            c.mStride = 20;
            c.mOffset = UBYTE(5 * band + field);
            c.mObject = OBJECT_PEQ;
            c.mMixObject = OBJECT_PEQ;
            c.mObjectParameter = UWORD(kPEQFields[field].mFirstObjectParameter + band);
            c.mLinkFlags = kPEQFields[field].mLinkFlags;
            if (field == 3)
            {
                c.mInitial[0] = kPEQRanges[band][0];
                c.mInitial[1] = kPEQRanges[band][1];
            }
        }
    }
    controls[Index(0x1036)].mGuard = 0x104B;
    controls[Index(0x1045)].mGuard = 0x104C;
    const UWORD peqSingles[3][5] = {{0x104A, 0x2C40, 0x2DE0, 0x3250, 0x1000},
                                    {0x104B, 0x3288, 0x3348, 0x3368, 0x1012},
                                    {0x104C, 0x32E8, 0x3358, 0x33A0, 0x1015}};
    for (const auto& single : peqSingles)
    {
        sControl& c = controls[Index(single[0])];
        c.mPayload = PAYLOAD_U8;
        c.mRule = single[0] == 0x104A ? RULE_STORE_OR_PASS : RULE_STORE_OR_DROP;
        c.mAnswer = ANSWER_VALUE;
        c.mBase[0] = single[1];
        c.mBase[1] = single[2];
        c.mBase[2] = single[3];
        c.mObject = OBJECT_PEQ;
        c.mMixObject = OBJECT_PEQ;
        c.mObjectParameter = single[4];
    }
    // Compressor: input ranges in steps of 96, mix ranges in steps of 56, in control order.
    for (UWORD i = 0; i < std::size(kCompressorRows); ++i)
    {
        sControl& c = controls[Index(UWORD(kFirstCompressorControl + i))];
        c.mPayload = kCompressorRows[i].mPayload;
        const bool readOnly = kCompressorRows[i].mPayload == PAYLOAD_RANGE;
        c.mRule = readOnly ? RULE_IGNORED : RULE_STORE_OR_DROP;
        c.mAnswer = ANSWER_VALUE;
        c.mBase[0] = UWORD(kCompressorInputBase + 96 * i);
        c.mBase[2] = UWORD(kCompressorMixBase + 56 * i);
        const bool source = kCompressorRows[i].mPayload == PAYLOAD_TWO_U8;
        c.mObject = source ? OBJECT_SCSC : OBJECT_COMP;
        c.mMixObject = c.mObject;
        c.mObjectParameter = kCompressorRows[i].mObjectParameter;
        c.mLinkFlags = readOnly ? LINK_TO_SELECTOR : 0;
    }
    controls[Index(0x104F)].mInitial[0] = 3;
    controls[Index(0x1050)].mInitial[0] = 4;
    controls[Index(0x1059)].mInitial[0] = 28160;
    controls[Index(0x1059)].mInitial[1] = 37376;
    // Graphic EQ band gains: parameter 0x4DF8 + 28 m + i.
    for (UBYTE band = 0; band < kNumberOfGEQBands; ++band)
    {
        sControl& c = controls[Index(UWORD(0x1079 + band))];
        c.mPayload = PAYLOAD_U16;
        c.mRule = RULE_STORE_OR_DROP;
        c.mAnswer = ANSWER_VALUE;
        c.mBase[2] = 0x4DF8;
        c.mStride = kNumberOfGEQBands;
        c.mOffset = band;
        c.mMixObject = OBJECT_GEQ;
        c.mObjectParameter = UWORD(0x1022 + band);
    }
    // 12-band PEQ: controls by field then band, parameter 0x5530 + 60 m + 5 b + f.
    for (UBYTE field = 0; field < 5; ++field)
    {
        for (UBYTE band = 0; band < kNumberOfMixPEQBands; ++band)
        {
            sControl& c = controls[Index(UWORD(0x109A + kNumberOfMixPEQBands * field + band))];
            c.mPayload = kMixPEQFields[field].mPayload;
            c.mRule = kMixPEQFields[field].mRule;
            c.mAnswer = ANSWER_VALUE;
            c.mBase[2] = 0x5530;
            c.mStride = 60;
            c.mOffset = UBYTE(5 * band + field);
            c.mMixObject = OBJECT_GEQ;
            c.mObjectParameter = UWORD(kMixPEQFields[field].mFirstObjectParameter + band);
            c.mLinkFlags = kMixPEQFields[field].mLinkFlags;
            if (field == 3)
            {
                c.mInitial[0] = kMixPEQRange[0];
                c.mInitial[1] = kMixPEQRange[1];
            }
        }
    }
    controls[Index(0x109A)].mGuard = 0x10D6;
    controls[Index(0x10A5)].mGuard = 0x10D7;
    for (const sMixRow& row : kMixRows)
    {
        sControl& c = controls[Index(row.mControl)];
        c.mPayload = row.mPayload;
        c.mRule = row.mRule;
        c.mAnswer = row.mAnswer;
        c.mBase[2] = row.mMixBase;
        c.mMixObject = OBJECT_GEQ;
        c.mObjectParameter = row.mObjectParameter;
        c.mLinkFlags = row.mLinkFlags;
    }
    controls[Index(0x10DA)].mPayload = PAYLOAD_SELECT;
    controls[Index(0x10DA)].mRule = RULE_SELECT;
    controls[Index(0x10DA)].mAnswer = ANSWER_SELECT;
    controls[Index(0x10DE)].mPayload = PAYLOAD_U8;
    controls[Index(0x10DE)].mRule = RULE_PAFL_NUMBER;
    controls[Index(0x10DF)].mPayload = PAYLOAD_U8;
    controls[Index(0x10DF)].mRule = RULE_PAFL_CLEAR;
    return controls;
}
} // namespace nDetail

constexpr std::array<sControl, kNumberOfControls> kControls = nDetail::BuildControls();

constexpr const sControl& ControlOf(UWORD control) { return kControls[control - kFirstControl]; }
constexpr bool IsControl(UWORD method) { return method >= kFirstControl && method < kFirstControl + kNumberOfControls; }
constexpr bool IsPerChannelParameter(UWORD method)
{
    return method >= kFirstPerChannelParameter && method < kPAFLClearParameter;
}
// The per-channel parameter of a control for channel of type, or kNoBase when the type has none.
constexpr UWORD PerChannelParameter(const sControl& control, UBYTE channelType, UBYTE channel)
{
    return channelType < kNumberOfChannelTypes && control.mBase[channelType] != kNoBase
               ? UWORD(control.mBase[channelType] + control.mStride * channel + control.mOffset)
               : kNoBase;
}
// The object a control's per-channel parameters of this type are linked to.
constexpr eObject ObjectOf(const sControl& control, UBYTE channelType)
{
    return channelType == 2 ? control.mMixObject : control.mObject;
}

static_assert(PerChannelParameter(ControlOf(0x1000), 0, 95) == 0x113F, "input 96 of the VSC switch");
static_assert(PerChannelParameter(ControlOf(0x1079 + 27), 2, 55) == 0x5417, "mix 56, GEQ band 28");
static_assert(PerChannelParameter(ControlOf(0x1036 + 5 * 3 + 4), 1, 15) == 0x2DDF, "FX return 16, band 4 bypass");
static_assert(PerChannelParameter(ControlOf(0x1078), 0, 95) == 0x4457, "last input compressor parameter");
static_assert(PerChannelParameter(ControlOf(0x1078), 2, 55) == 0x4DF7, "last mix compressor parameter");
static_assert(PerChannelParameter(ControlOf(0x10CA + 11), 2, 55) == 0x624F, "last 12-band parameter");
static_assert(PerChannelParameter(ControlOf(0x1032), 2, 55) == 0x655F, "last per-channel parameter");

// The control and channel of a per-channel parameter; invalid for one outside the range.
const sOwner& OwnerOf(UWORD parameter);
} // namespace nChannelSelectorMap
