// A compressor block follows its channel's compressor model: a watcher hears
// the model, the block maps its control to the model's equivalent and remakes
// and relinks its driver. A gate block watches the gate type only to re-check
// its visibility.
#include "TouchScreen/Forms/East/EastComponentBlock.h"

#include "Common/StageBox/MightyCompInGainLookup.h"
#include "Common/StageBox/MightyCompReleaseLookup.h"
#include "Common/StageBox/PeakLimiter76AttackLookup.h"
#include "Common/StageBox/PeakLimiter76InputLookup.h"
#include "Common/StageBox/PeakLimiter76OutputLookup.h"
#include "Common/StageBox/PeakLimiter76ReleaseLookup.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/East/EastBlockNames.h"
#include "TouchScreen/Forms/Processing/Compressor/CompStepTables.h"
#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"

using namespace nSoftRotary;

namespace
{
constexpr UBYTE kReadDivider = 50;
// Stands for a model not yet known. The watcher and mCompressorType both start from it, so the
// first real model counts as a change.
constexpr int kNoCompressorType = 255;
// The model and the gate type each have two addresses: one on the channel selector for blocks that
// follow the selection, one on the channel's own intermediate object for locked blocks.
constexpr UWORD kCompTypeSelectorParameter = 0x105D;
constexpr UWORD kCompTypeIntermediateParameter = 0x1009;
constexpr UWORD kGateTypeSelectorParameter = 0x1020;
constexpr UWORD kGateTypeIntermediateParameter = 0x1000;

enum eLookup
{
    // Rows with this value use the minimum and maximum of the table. The others take their curve
    // from a lookup object, which is why their range columns are 0.
    LINEAR,
    A76_INPUT,
    A76_OUTPUT,
    A76_ATTACK,
    A76_RELEASE,
    MIGHTY_THRESHOLD,
    MIGHTY_RELEASE,
};

struct sCompDriver
{
    eControlType mType;
    eLookup mLookup;
    UWORD mMinimum;
    UWORD mMaximum;
    // Used for linear rows only; the constructor that takes a lookup is given no such mode.
    cQtContinuousControlDriverWrapper::eDeltaControl mDelta;
    // The channel selector's and the intermediate's parameters; a range parameter of 0 means none.
    UWORD mSelector;
    // The parameter for a locked block, which links to the channel's intermediate; mSelector is
    // its counterpart for a block that follows the selection.
    UWORD mIntermediate;
    UWORD mSelectorRange;
    UWORD mIntermediateRange;
};
constexpr auto D = cQtContinuousControlDriverWrapper::DELTA_CONTROL;
constexpr auto A = cQtContinuousControlDriverWrapper::ABSOLUTE_CONTROL;
// One row per effective control, searched after the model has been applied. A ratio block, for
// example, becomes a stepped driver from 0 to 40, linked to 0x1058 when it follows the selection
// and to 0x1002 when locked. The 16T rows repeat the ranges and parameters of their plain
// counterparts, and the two gain rows alone carry range parameters.
constexpr sCompDriver kCompDrivers[] = {
    {SRCT_COMP_ATTACK, LINEAR, 8801, 32633, A, 0x1051, 0x1003, 0, 0},
    {SRCT_COMP_RELEASE, LINEAR, 27996, 37541, A, 0x1052, 0x1004, 0, 0},
    {SRCT_COMP_RATIO, LINEAR, 0, 40, D, 0x1058, 0x1002, 0, 0},
    {SRCT_COMP_16T_RATIO, LINEAR, 0, 40, D, 0x1058, 0x1002, 0, 0},
    {SRCT_COMP_THRESHOLD, LINEAR, 0x5200, 0x9200, A, 0x1056, 0x1000, 0, 0},
    {SRCT_COMP_16T_THRESHOLD, LINEAR, 0x5200, 0x9200, A, 0x1056, 0x1000, 0, 0},
    {SRCT_COMP_GAIN, LINEAR, 0x6E00, 0x9200, A, 0x105A, 0x1006, 0x1059, 0x1005},
    {SRCT_COMP_16T_GAIN, LINEAR, 0x6E00, 0x9200, A, 0x105A, 0x1006, 0x1059, 0x1005},
    {SRCT_COMP_HOLD, LINEAR, 23832, 39912, A, 0x1063, 0x100F, 0, 0},
    {SRCT_COMP_DEPTH, LINEAR, 0x8000, 0xBC00, A, 0x1062, 0x100E, 0, 0},
    {SRCT_COMP_A76_INPUT, A76_INPUT, 0, 0, A, 0x1068, 0x1014, 0, 0},
    {SRCT_COMP_A76_OUTPUT, A76_OUTPUT, 0, 0, A, 0x1069, 0x1015, 0, 0},
    {SRCT_COMP_A76_ATTACK, A76_ATTACK, 0, 0, A, 0x1065, 0x1011, 0, 0},
    {SRCT_COMP_A76_RELEASE, A76_RELEASE, 0, 0, A, 0x1066, 0x1012, 0, 0},
    {SRCT_COMP_MIGHTY_THRESHOLD, MIGHTY_THRESHOLD, 0, 0, A, 0x106B, 0x1017, 0, 0},
    {SRCT_COMP_MIGHTY_RELEASE, MIGHTY_RELEASE, 0, 0, A, 0x106C, 0x1018, 0, 0},
    {SRCT_COMP_LEVEL_AMP_GAIN, LINEAR, 0, 100, A, 0x1070, 0x101C, 0, 0},
    {SRCT_COMP_LEVEL_AMP_PEAK, LINEAR, 0, 100, A, 0x106F, 0x101B, 0, 0},
    {SRCT_COMP_LEVEL_AMP_R37, LINEAR, 0, 31, A, 0x106D, 0x1019, 0, 0},
    {SRCT_COMP_BUS_THRESHOLD, LINEAR, 0, 120, D, 0x1071, 0x101D, 0, 0},
    {SRCT_COMP_BUS_RATIO, LINEAR, 0, 3, D, 0x1074, 0x1020, 0, 0},
    {SRCT_COMP_BUS_ATTACK, LINEAR, 0, 5, D, 0x1072, 0x101E, 0, 0},
    {SRCT_COMP_BUS_RELEASE, LINEAR, 0, 4, D, 0x1073, 0x101F, 0, 0},
};

const sCompDriver* FindCompDriver(eControlType type)
{
    for (const sCompDriver& entry : kCompDrivers)
    {
        if (entry.mType == type)
        {
            return &entry;
        }
    }
    // Null tells the callers that the type has no compressor driver; each of them checks for it.
    return nullptr;
}

// The compressor pages' own lookups: one instance of each for every block and page.
const cNonLinearLookup* Lookup(eLookup lookup)
{
    switch (lookup)
    {
    case A76_INPUT:
        return &nCompLookups::PeakLimiter76Input();
    case A76_OUTPUT:
        return &nCompLookups::PeakLimiter76Output();
    case A76_ATTACK:
        return &nCompLookups::PeakLimiter76Attack();
    case A76_RELEASE:
        return &nCompLookups::PeakLimiter76Release();
    case MIGHTY_THRESHOLD:
        return &nCompLookups::MightyCompInGain();
    case MIGHTY_RELEASE:
        return &nCompLookups::MightyCompRelease();
    // Gives null, which never reaches a driver because CreateCompRotaryDriver handles linear rows
    // before it asks for a lookup. Naming the case instead of using a default lets the compiler
    // warn about an enumerator that was forgotten.
    case LINEAR:
        break;
    }
    return nullptr;
}
} // namespace

std::string cEastComponentBlock::CompIntermediateName(cChannel* channel)
{
    // The channel must not be null, and whatever is not an input is named as a mix, so callers
    // first check it with LockedCompressorChannel. Channel numbers start at 0: input 0 gives
    // "Compressor, Input Channel 01 - Intermediate" after the prefix.
    const char* const format = channel->isInput() ? "Compressor, Input Channel %02d - Intermediate"
                                                  : "Compressor, Mix Channel %02d - Intermediate";
    return nEastBlockNames::Format(nEastBlockNames::StageBoxPrefix(), format, int(channel->GetChannelNumber()) + 1);
}

cChannel* cEastComponentBlock::LockedCompressorChannel() const
{
    cChannel* const channel = FirstOfPair(SourceChannel());
    if (channel == nullptr)
    {
        return nullptr;
    }
    // Inputs are accepted as they are, while a mix output must report that it has a compressor.
    // Other channel types give null.
    if (channel->isInput() || (channel->isMixOutput() && channel->HasComp()))
    {
        return channel;
    }
    return nullptr;
}

void cEastComponentBlock::CreateCompGateWatchers()
{
    // Goes by the stored type, because the effective one needs the model that this watcher is
    // about to supply.
    const eControlType type = mBlock.mControlType;
    if (IsCompressorControl(type))
    {
        mCompTypeWatcher =
            new cQtIntegerSwitchDriver(this, ScreenName("East Page %d Comp Type Watcher").Text(), kReadDivider, true);
        // Set before the signal is connected, so that the placeholder does not call
        // CompressorStateChanged.
        mCompTypeWatcher->setValue(kNoCompressorType);
        connect(mCompTypeWatcher, &cQtIntegerSwitchDriver::ValueChanged, this,
                &cEastComponentBlock::CompressorStateChanged);
        // The result needs no check: a watcher that is not linked keeps the unknown value, which
        // CompressorStateChanged treats as no change.
        AttemptToLinkCompressorStateWatchers();
        // The model stays unknown until the watcher's queued change: a value that came in since the
        // link, read here, would make that change look like no change, and the model's driver would
        // never be made.
        mCompressorType = kNoCompressorType;
        emit valueFormatChanged();
    }
    else if (IsGateControl(type))
    {
        mGateTypeWatcher =
            new cQtIntegerSwitchDriver(this, ScreenName("East Page %d Gate Type Watcher").Text(), kReadDivider, true);
        connect(mGateTypeWatcher, &cQtIntegerSwitchDriver::ValueChanged, this, &cEastComponentBlock::GateTypeChanged);
        // Behaviours that do not support a gate, and locked sources without one, end up here. The
        // block lives on with its watcher unlinked.
        if (!AttemptToLinkGateTypeWatcher())
        {
            DEBUG_ERR_TRACE("Failed to link Gate Type Watcher: \"%s\"", mGateTypeWatcher->GetName());
            DEBUG_ERR_TRACE("SoftRotaryBlockType: %d  Behaviour: %d  ChannelStripType: %d", int(type),
                            int(mBlock.mBehaviour), int(mBlock.mSource.mChannelStripType));
        }
        // Takes the starting value directly; later ones arrive through GateTypeChanged.
        mGateType = mGateTypeWatcher->GetIntegerValue();
    }
}

bool cEastComponentBlock::AttemptToLinkCompressorStateWatchers()
{
    // The behaviour decides where the model is read. A block that follows the mix, or has no
    // behaviour, has no source for it and is refused quietly; just a value outside the known set
    // reaches the trace at the end.
    switch (mBlock.mBehaviour)
    {
    case SRBB_FOLLOW_MIX:
    case SRBB_NO_BEHAVIOUR:
        return false;
    case SRBB_FOLLOW_SEL:
        mCompTypeWatcher->Link(SelectorName().c_str(), kCompTypeSelectorParameter, 0, 1, true);
        return true;
    case SRBB_LOCKED:
    {
        // For a stereo source this is the first channel of the pair, the same one
        // CompChannelLockedLink later uses, so model and value come from one compressor.
        cChannel* const channel = LockedCompressorChannel();
        if (channel == nullptr)
        {
            return false;
        }
        mCompTypeWatcher->Link(CompIntermediateName(channel).c_str(), kCompTypeIntermediateParameter, 0, 1, false);
        return true;
    }
    }
    DEBUG_ERR_TRACE("AttemptToLink Unknown behaviour: %d", int(mBlock.mBehaviour));
    return false;
}

bool cEastComponentBlock::AttemptToLinkGateTypeWatcher()
{
    switch (mBlock.mBehaviour)
    {
    case SRBB_FOLLOW_MIX:
    case SRBB_NO_BEHAVIOUR:
        return false;
    case SRBB_FOLLOW_SEL:
    {
        // The gate type is read at the surface's own selector, never at a local copy.
        const std::string selector = nEastBlockNames::SurfacePrefix() + GetChannelSelectorName().Text();
        mGateTypeWatcher->Link(selector.c_str(), kGateTypeSelectorParameter, 0, 1, true);
        return true;
    }
    case SRBB_LOCKED:
    {
        cChannel* const channel = FirstOfPair(SourceChannel());
        // Stricter than the compressor's check: the gate's object name exists for inputs only, and
        // the channel must also report a gate.
        if (channel == nullptr || !channel->isInput() || !channel->HasGate())
        {
            return false;
        }
        const std::string gate =
            nEastBlockNames::Format(nEastBlockNames::StageBoxPrefix(), "Gate, Input Channel %02d - Intermediate",
                                    int(channel->GetChannelNumber()) + 1);
        mGateTypeWatcher->Link(gate.c_str(), kGateTypeIntermediateParameter, 0, 1, true);
        return true;
    }
    }
    DEBUG_ERR_TRACE("AttemptToLink Unknown behaviour: %d", int(mBlock.mBehaviour));
    return false;
}

void cEastComponentBlock::CompressorStateChanged()
{
    const int value = mCompTypeWatcher != nullptr ? mCompTypeWatcher->GetIntegerValue() : kNoCompressorType;
    // Without this test a repeated value would tear down and remake a driver that is already
    // right.
    if (value == mCompressorType)
    {
        return;
    }
    // Stored before anything else, since the mapping in GetEffectiveControl, and with it the new
    // driver, label and visibility, are derived from it.
    mCompressorType = value;
    emit valueFormatChanged();
    if (!IsCompressorControl(mBlock.mControlType))
    {
        return;
    }
    ForceControls();
    SetControlVisibility(CouldControlBeConnected());
    RenewControlLabel();
    SetChannelNameInfo();
}

void cEastComponentBlock::ForceControls()
{
    // A queued watcher signal can still arrive after DestroyDriver; it must not bring back a net
    // object.
    if (mDestroyed)
    {
        return;
    }
    const eControlType type = GetEffectiveControl();
    // The old driver goes before the new one is made, because both use the same screen object name
    // and CreateCompRotaryDriver simply overwrites the pointer.
    ReleaseRotaryDriver();
    CreateCompRotaryDriver();
    if (mPermitted && nEastBlockNames::LocalObjectsEnabled())
    {
        // The new driver may have another range or may be stepped where the old one was absolute,
        // so its surface links are chosen and queued afresh.
        LinkRotaryToSurfaceControls(0);
    }
    // Passes the type worked out from the new model, so that the table row linked here is the one
    // the driver was made from.
    LinkCompControls(type, mBlockIndex);
    // A hidden or refused block keeps its LED off.
    SetColourForState();
}

void cEastComponentBlock::CreateCompRotaryDriver()
{
    // If the mapped type has no row, the pointer stays null after the release, and the signal at
    // the end still makes the page let go of the old driver.
    const sCompDriver* const entry = FindCompDriver(GetEffectiveControl());
    if (entry != nullptr)
    {
        const sScreenObjectName name = ScreenName("East Rotary Driver %d");
        if (entry->mLookup == LINEAR)
        {
            mRotaryDriver = new cQtContinuousControlDriverWrapper(name.Text(), entry->mMinimum, entry->mMaximum, false,
                                                                  kReadDivider, entry->mDelta, this);
        }
        else
        {
            mRotaryDriver = new cQtContinuousControlDriverWrapper(this, name.Text(), Lookup(entry->mLookup),
                                                                  kReadDivider);
        }
        GateRotaryDriver();
    }
    emit rotaryDriverChanged();
}

void cEastComponentBlock::LinkCompControls(eControlType type, UBYTE index)
{
    // Only a locked source or the current selection can supply a compressor. Following the mix is
    // traced and left without a link.
    if (mBlock.mBehaviour == SRBB_LOCKED)
    {
        CompChannelLockedLink(type, index);
    }
    else if (mBlock.mBehaviour == SRBB_FOLLOW_SEL)
    {
        CompFollowSellLink(type, index);
    }
    else
    {
        DEBUG_ERR_TRACE("Compressors cannot have this brehavious, cannot link Type %d Index %d",
                        int(mBlock.mControlType), int(index));
    }
}

void cEastComponentBlock::CompFollowSellLink(eControlType type, UBYTE index)
{
    Q_UNUSED(index);
    const sCompDriver* const entry = FindCompDriver(type);
    if (entry == nullptr || mRotaryDriver == nullptr)
    {
        return;
    }
    const std::string selector = SelectorName();
    // A gain control links its limits first, from 0x1059, and then its value, from 0x105A. For the
    // other rows the 0 skips this step and the driver keeps the limits it was made with.
    if (entry->mSelectorRange != 0)
    {
        mRotaryDriver->LinkRange(selector.c_str(), entry->mSelectorRange, 0);
    }
    mRotaryDriver->Link(selector.c_str(), entry->mSelector, 0, true);
}

void cEastComponentBlock::CompChannelLockedLink(eControlType type, UBYTE index)
{
    Q_UNUSED(index);
    cChannel* const channel = FirstOfPair(SourceChannel());
    if (channel == nullptr)
    {
        return;
    }
    // Done before the checks below, so that the visibility is brought up to date even when the
    // source has no compressor to link.
    SetControlVisibility(CouldControlBeConnected());
    if (LockedCompressorChannel() == nullptr)
    {
        DEBUG_ERR_TRACE("SoftRotaryControlType: %d  for ChannelStripType: %d cant be linked", int(type),
                        int(mBlock.mSource.mChannelStripType));
        return;
    }
    const sCompDriver* const entry = FindCompDriver(type);
    if (entry == nullptr)
    {
        DEBUG_ERR_TRACE("Control is not a comp control %d ", int(type));
        return;
    }
    if (mRotaryDriver == nullptr)
    {
        return;
    }
    // The check above has shown that this channel, already replaced by the first of its pair,
    // meets the conditions for a compressor name.
    const std::string intermediate = CompIntermediateName(channel);
    // The same order as for the selection, with the intermediate's own parameters: a gain control
    // uses 0x1005 for its range and 0x1006 for its value.
    if (entry->mIntermediateRange != 0)
    {
        mRotaryDriver->LinkRange(intermediate.c_str(), entry->mIntermediateRange, 0);
    }
    mRotaryDriver->Link(intermediate.c_str(), entry->mIntermediate, 0, true);
}

void cEastComponentBlock::GateTypeChanged()
{
    // The driver is left alone, unlike with a new compressor model: gate controls have one fixed
    // range each, so a new gate type changes no more than whether the control is shown.
    mGateType = mGateTypeWatcher != nullptr ? mGateTypeWatcher->GetIntegerValue() : 0;
    SetControlVisibility(CouldControlBeConnected());
}
