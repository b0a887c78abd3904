/*
 * Translates the delay program's parameters into coefficient words on core 0. BBDelayConstIni
 * loads the fixed words and the filters as the shared table holds them; after that
 * ProcessBBDelayParameters takes one changed parameter at a time. The input high-pass goes to a
 * frequency ramp of its own, while a change to another sound parameter makes BBDelayParamChanged
 * read the whole group again and rewrite all that depends on it. Filter settings pass through the
 * shared table first, and the biquads are calculated from its entries.
 */
#include "JVFXSystem/CPPHostCode/Manager/FXDriverBucketBrigadeDelay.h"

#include "JVFXSystem/CPPHostCode/Common/FXProgramDefine.h"
#include "JVFXSystem/CPPHostCode/Manager/FXDelayLengths.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManager.h"
#include "JVFXSystem/CPPHostCode/Manager/FXManagerDriverBase.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"

#include <initializer_list>
#include <iterator>

namespace
{
constexpr eJVFXParameterType kLockGlobal = eJVFXParameterType(117);
// The numbers from here to kEQMode form one unbroken range, which ProcessBBDelayParameters tests
// by its two ends. A type moved out of the range would no longer reach the group update.
constexpr eJVFXParameterType kDelay = eJVFXParameterType(118);
constexpr eJVFXParameterType kRegen = eJVFXParameterType(119);
constexpr eJVFXParameterType kWidth = eJVFXParameterType(120);
constexpr eJVFXParameterType kLink = eJVFXParameterType(121);
constexpr eJVFXParameterType kInHPF = eJVFXParameterType(122);
constexpr eJVFXParameterType kInLPF = eJVFXParameterType(123);
constexpr eJVFXParameterType kHFDamp = eJVFXParameterType(124);
constexpr eJVFXParameterType kLFDamp = eJVFXParameterType(125);
constexpr eJVFXParameterType kNote = eJVFXParameterType(126);
constexpr eJVFXParameterType kMode = eJVFXParameterType(127);
constexpr eJVFXParameterType kDistMode = eJVFXParameterType(128);
constexpr eJVFXParameterType kEQMode = eJVFXParameterType(129);
constexpr eJVFXParameterType kNoteMode = eJVFXParameterType(130);
constexpr eJVFXParameterSubType kLeft = eJVFXParameterSubType(54);
constexpr eJVFXParameterSubType kRight = eJVFXParameterSubType(55);
// Same numbers as kLeft and kRight: what 54 and 55 select depends on the parameter type they are
// used with.
constexpr eJVFXParameterSubType kLowDamping = eJVFXParameterSubType(54);
constexpr eJVFXParameterSubType kHighDamping = eJVFXParameterSubType(55);
constexpr eJVFXParameterSubType kNone = JVFX_SUB_TYPE_NONE;

constexpr UBYTE kCore0 = 0;
// These indexes must match the order of the rows in BBDELAY_PEQ_VALUES, whose first four are
// high-pass, low-pass, high shelf and low shelf.
constexpr UWORD kEntryHighPass = 0;
constexpr UWORD kEntryLowPass = 1;
constexpr UWORD kEntryHighDamping = 2;
constexpr UWORD kEntryLowDamping = 3;
// One biquad goes to all four places. Neighbouring filter addresses lie five apart, one word for
// each coefficient, so the filters fill 15 to 64 without gaps.
constexpr ULONG kHighPassAt[] = {25, 30, 45, 50};
constexpr ULONG kLowPassAt[] = {35, 40, 55, 60};
constexpr ULONG kLowDampingAt = 15;
constexpr ULONG kHighDampingAt = 20;
// The sweep of the input high-pass from one frequency to the next, in ticks.
constexpr UWORD kHighPassRampFrames = 50;

// Process-wide: the damping entries keep the last "EQ Mode" any slot applied.
cFXPEQTable<sFXDriverBucketBrigadeDelay::kPEQEntries> BBDELAY_PEQ_VALUES({{
    {0x8000, 0x29CB, 256, 0, cFXManager::BIQUAD_HPF_BUTTERWORTH},
    {0x8000, 0xDFA7, 256, 0, cFXManager::BIQUAD_LPF_BUTTERWORTH},
    {0x8000, 0xCFEA, 256, 0, cFXManager::BIQUAD_HIGH_SHELF},
    {0x8000, 0x29CB, 256, 0, cFXManager::BIQUAD_LOW_SHELF},
    {0x8000, 0x8F63, 256, 0, cFXManager::BIQUAD_BELL},
    {0x8000, 0x8F63, 256, 0, cFXManager::BIQUAD_BELL},
    {0x8000, 0x8F63, 256, 0, cFXManager::BIQUAD_BELL},
    {0x8000, 0x8F63, 256, 0, cFXManager::BIQUAD_BELL},
}});

// Addresses 15 to 64 are left out because the filters are written there. Words 10 to 14 start at
// zero, which keeps the regeneration and width gains off until WriteGains sets them.
constexpr sFXCoefWord kConstWords[] = {
    {1, 0x40010},       {2, 0x40010},      {3, 0xFFFF530},    {4, 0xAD0},       {5, 0xF9ADD3B4},
    {6, 0x436C828},     {7, 0x97B4272},    {8, 0xF1C71C64},   {9, 0x555556A},   {67, 0xFFFFFEF4},
    {66, 0x4B3B645},    {68, 0x10C},       {69, 0xFAE61D00},  {70, 0x29999999}, {71, 0x2000000},
    {72, 0xE38E38},     {74, 0xFFFFFEF4},  {73, 0x59C28F5},   {75, 0x10C},      {76, 0x7A20C48},
    {10, 0},            {11, 0},           {12, 0},           {13, 0},          {14, 0},
};
// BBDelayParamChanged later overwrites 65 and 77 by distortion mode; 78 keeps this value.
constexpr sFXCoefWord kDistortionConst[] = {{65, 0x2000000}, {77, 0x2570A3D}, {78, 0x7800}};

// Width pairs in 1/256 dB by step 1..20.
constexpr SWORD kWidthGains[20][2] = {
    {-1536, -1536}, {-1459, -1638}, {-1356, -1740}, {-1280, -1843}, {-1203, -1920},
    {-1100, -2048}, {-1024, -2304}, {-947, -2560},  {-844, -2816},  {-768, -3072},
    {-691, -3584},  {-588, -4096},  {-512, -4608},  {-435, -5120},  {-332, -6400},
    {-256, -7680},  {-179, -8960},  {-76, -10240},  {-25, -12800},  {0, -32767},
};
// Regeneration in 1/256 dB by step 1..27.
constexpr SWORD kRegenGains[27] = {
    -32767, -7680, -6400, -5120, -3840, -3072, -2560, -2048, -1792, -1536, -1280, -1152, -1024, -896,
    -768,   -640,  -512,  -448,  -384,  -256,  -128,  0,     0,     0,     0,     0,     0,
};

// A damping entry's character by "EQ Mode" step 0..2: a gentle shelf, a deeper shelf, or a pass filter.
struct sDampingMode
{
    ULONG mType;
    // 0 marks a mode without a gain; SetDamping then stores 0x8000, the value the table rows start
    // with.
    SWORD mGain;
};
constexpr sDampingMode kLowDampingModes[3] = {
    {cFXManager::BIQUAD_LOW_SHELF, -48}, {cFXManager::BIQUAD_LOW_SHELF, -192}, {cFXManager::BIQUAD_HPF_BUTTERWORTH, 0}};
constexpr sDampingMode kHighDampingModes[3] = {
    {cFXManager::BIQUAD_HIGH_SHELF, -48}, {cFXManager::BIQUAD_HIGH_SHELF, -192}, {cFXManager::BIQUAD_LPF_BUTTERWORTH, 0}};

int Steps(const cFXManager& manager, eJVFXParameterType type, eJVFXParameterSubType subType)
{
    return cFXProgramDefine::GetOffsetSteps(manager.GetParameterValue(type, subType));
}

// Row step - first of a table of count rows, or -1 with a trace when the step lies outside it.
int RowOf(const char* table, int step, int first, int count)
{
    // The upper bound is exclusive. For the width table, with first 1 and count 20, step 20 gives
    // row 19, while steps 0 and 21 give -1.
    if (step < first || step >= first + count)
    {
        DEBUG_ERR_TRACE("BBDelay %s step %d outside its table", table, step);
        return -1;
    }
    return step - first;
}

// Calculates the biquad once from the entry's present contents and writes it to every address
// given, so the copies stay identical. Changes to the entry must therefore be made before the
// call.
void WriteEntry(sFXDriverData& data, UWORD entry, const ULONG* addresses, size_t count)
{
    if (entry >= sFXDriverBucketBrigadeDelay::kPEQEntries)
    {
        DEBUG_ERR_TRACE("BBDelay filter entry %d outside its table", int(entry));
        return;
    }
    const sFXBiquad biquad = CalculatePEQEntryBiquad(BBDELAY_PEQ_VALUES[entry]);
    data.mDriverBase->WriteBiquads(kCore0, addresses, count, biquad);
}

// Applies mode and frequency to one damping entry and writes it. A step outside the modes leaves
// type and gain as they were, but the new frequency is still stored and written.
void SetDamping(sFXDriverData& data, UWORD entry, const sDampingMode* modes, int step, UWORD frequency,
                ULONG address)
{
    const int row = RowOf("EQ Mode", step, 0, 3);
    if (row >= 0)
    {
        BBDELAY_PEQ_VALUES[entry].mType = modes[row].mType;
        BBDELAY_PEQ_VALUES[entry].mGain = modes[row].mGain != 0 ? GainToUWORD(modes[row].mGain) : UWORD(0x8000);
    }
    BBDELAY_PEQ_VALUES[entry].mFrequency = frequency;
    WriteEntry(data, entry, &address, 1);
}

// Clears the flags of exactly the values BBDelayParamChanged reads, since one pass applies them
// all. A parameter added to that method needs its type and sub-type here too. The input high-pass
// is absent because the group update does not apply it.
void ClearChangedGroup(cFXManager& manager)
{
    for (eJVFXParameterType type : {kInLPF, kWidth, kHFDamp, kLFDamp, kRegen, kLink, kMode, kDistMode})
    {
        manager.ClearParameterChanged(type, kNone);
    }
    for (eJVFXParameterSubType side : {kLowDamping, kHighDamping})
    {
        manager.ClearParameterChanged(kEQMode, side);
    }
    for (eJVFXParameterType type : {kDelay, kNote})
    {
        manager.ClearParameterChanged(type, kLeft);
        manager.ClearParameterChanged(type, kRight);
    }
}

void WriteDelays(const cFXManagerDriverBase& base, const sFXDelayLengths& lengths)
{
    WriteFXDelayLength(base, 1, lengths.mLeft);
    WriteFXDelayLength(base, 2, lengths.mRight);
}

// A regeneration or width step outside its table leaves the matching words unchanged, while the
// choice of feeding voice is written in any case.
void WriteGains(const cFXManagerDriverBase& base, int regenStep, int widthStep, const sFXDelayLengths& lengths)
{
    const int regen = RowOf("Delay Regen", regenStep, 1, 27);
    if (regen >= 0)
    {
        // Step 9 is row 8, -1792, which is -7 dB.
        base.WriteCoef(kCore0, 12, cFXManagerDriverBase::GainWord(kRegenGains[regen]), true, false);
    }
    const int width = RowOf("Delay Width", widthStep, 1, 20);
    if (width >= 0)
    {
        // Step 7 is row 6, -4 dB for word 13 and -9 dB for word 14. As the step rises the first
        // gain climbs to 0 dB and the second falls away.
        base.WriteCoef(kCore0, 13, cFXManagerDriverBase::GainWord(kWidthGains[width][0]), true, false);
        base.WriteCoef(kCore0, 14, cFXManagerDriverBase::GainWord(kWidthGains[width][1]), true, false);
    }
    // Both feeds are zeroed before one is opened, so the two voices do not feed back together in
    // between. Equal lengths, as with linked voices, open word 11.
    base.WriteCoef(kCore0, 10, 0, true, false);
    base.WriteCoef(kCore0, 11, 0, true, false);
    // The longer voice feeds the regeneration.
    base.WriteCoef(kCore0, lengths.mLeft > lengths.mRight ? 10 : 11, cFXManagerDriverBase::kUnity, true, false);
}
} // namespace

const sFXPEQEntry& sFXDriverBucketBrigadeDelay::PEQEntry(UWORD index)
{
    return BBDELAY_PEQ_VALUES.Entry(index);
}

void sFXDriverBucketBrigadeDelay::ResetPEQValues()
{
    BBDELAY_PEQ_VALUES.Reset();
}

// Needs nothing from the slot, because the table is shared by all of them.
bool sFXDriverBucketBrigadeDelay::CalculateBBDBiquad(sFXDriverData&, UWORD index, ULONG* words)
{
    return BBDELAY_PEQ_VALUES.BiquadWords(index, "BBDelay", words);
}

// The filters start from what the table holds now, which may be another slot's low-pass and
// damping settings, until BBDelayParamChanged stores this slot's own values.
void sFXDriverBucketBrigadeDelay::BBDelayConstIni(sFXDriverData& data)
{
    const cFXManagerDriverBase& base = *data.mDriverBase;
    base.WriteCoefs(kCore0, kConstWords, true);
    WriteEntry(data, kEntryHighPass, kHighPassAt, std::size(kHighPassAt));
    WriteEntry(data, kEntryLowPass, kLowPassAt, std::size(kLowPassAt));
    WriteEntry(data, kEntryHighDamping, &kHighDampingAt, 1);
    WriteEntry(data, kEntryLowDamping, &kLowDampingAt, 1);
    base.WriteCoefs(kCore0, kDistortionConst, true);
}

void sFXDriverBucketBrigadeDelay::ProcessBBDelayParameters(sFXDriverData& data, const sJVFXCCParameter& parameter)
{
    const int type = int(parameter.mType);
    // These two change no coefficient here, so clearing the flag is all that is done.
    if (type == int(kLockGlobal) || type == int(kNoteMode))
    {
        data.mFXManager->ClearParameterChanged(parameter.mType, kNone);
    }
    else if (type == int(kInHPF))
    {
        // This test has to come before the range below: 122 lies between 118 and 129, and the
        // group update would not write the high-pass.
        ProcessHPFParam(data);
    }
    else if (type >= int(kDelay) && type <= int(kEQMode))
    {
        BBDelayParamChanged(data);
    }
    else
    {
        DEBUG_ERR_TRACE("No BBDelay parameters handled: param type 0x%X", unsigned(type));
    }
}

void sFXDriverBucketBrigadeDelay::ProcessHPFParam(sFXDriverData& data)
{
    // The ramp works on the high-pass entry and its four addresses. The group update touches
    // neither, so turning another control does not disturb a sweep.
    RampPEQEntryFrequency(data, kInHPF, kHighPassRampFrames, BBDELAY_PEQ_VALUES[kEntryHighPass], kHighPassAt,
                          std::size(kHighPassAt));
}

void sFXDriverBucketBrigadeDelay::BBDelayParamChanged(sFXDriverData& data)
{
    cFXManager& manager = *data.mFXManager;
    // Filter frequencies and delay times are used as raw values, whereas switches, notes and table
    // positions are converted to steps.
    const UWORD lowPass = manager.GetParameterValue(kInLPF, kNone);
    const UWORD highDamping = manager.GetParameterValue(kHFDamp, kNone);
    const UWORD lowDamping = manager.GetParameterValue(kLFDamp, kNone);
    const int width = Steps(manager, kWidth, kNone);
    const int regen = Steps(manager, kRegen, kNone);
    // Link and mode act as switches: step 0 is off and a higher step is on.
    const bool linked = Steps(manager, kLink, kNone) >= 1;
    const UWORD leftMs = manager.GetParameterValue(kDelay, kLeft);
    const UWORD rightMs = manager.GetParameterValue(kDelay, kRight);
    const int leftNote = Steps(manager, kNote, kLeft);
    const int rightNote = Steps(manager, kNote, kRight);
    const bool tempo = Steps(manager, kMode, kNone) >= 1;
    const int distortion = Steps(manager, kDistMode, kNone);
    const int lowMode = Steps(manager, kEQMode, kLowDamping);
    const int highMode = Steps(manager, kEQMode, kHighDamping);
    // Comes after the last read, so no flag is dropped before its value has been picked up.
    ClearChangedGroup(manager);

    // Stored before WriteEntry, which calculates from the table and not from the parameter.
    BBDELAY_PEQ_VALUES[kEntryLowPass].mFrequency = lowPass;
    WriteEntry(data, kEntryLowPass, kLowPassAt, std::size(kLowPassAt));
    SetDamping(data, kEntryLowDamping, kLowDampingModes, lowMode, lowDamping, kLowDampingAt);
    SetDamping(data, kEntryHighDamping, kHighDampingModes, highMode, highDamping, kHighDampingAt);

    const cFXManagerDriverBase& base = *data.mDriverBase;
    // With tempo off and link on, 500 ms left and 250 ms right give 48000 samples for both, and
    // each delay word receives 16 times that, 768000. With tempo on the right time is not used;
    // its note sets the length, unless link overrides it.
    const sFXDelayLengths lengths = FXDelayLengths(leftMs, rightMs, leftNote, rightNote, tempo, linked);
    WriteDelays(base, lengths);
    WriteGains(base, regen, width, lengths);
    const bool clean = distortion == 0;
    // The two words belong together: leaving step 0 doubles 65 and halves 77, so their product
    // stays the same. Changing one alone would shift that balance.
    base.WriteCoef(kCore0, 65, clean ? 0x6666668 : 0xCCCCCD0, true, false);
    base.WriteCoef(kCore0, 77, clean ? 0x2ECCCCC0 : 0x17666660, true, false);
}
