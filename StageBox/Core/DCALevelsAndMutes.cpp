// The DCA object's construction and storage, its parameter messages, the
// MIDI entries and the fan-out of levels and mutes to the mixers.
#include "StageBox/Core/DCALevelsAndMutes.h"

#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/FXSendMixer.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/MixMixer.h"
#include "StageBox/Core/StageBoxMIDIManager.h"

#include <algorithm>

// Parameters by range: first method, count, the payload each needs, handler.
const cDCALevelsAndMutes::sParameterRange cDCALevelsAndMutes::kParameterRanges[] = {
    {DCA_LEVEL, kNumberOfDCAs, 2, &cDCALevelsAndMutes::LevelMessage},
    {DCA_MUTE, kNumberOfDCAs, 1, &cDCALevelsAndMutes::MuteMessage},
    {DCA_PAFL, 2 * kNumberOfDCAs, 1, &cDCALevelsAndMutes::PAFLMessage},
    {DCA_PAFL_MIRROR, 2 * kNumberOfDCAs, 1, &cDCALevelsAndMutes::PAFLMirrorMessage},
    {PAFL_ADD_MODE, kNumberOfPAFLBuses, 1, &cDCALevelsAndMutes::AddModeMessage},
    // Any payload: the clear keys and the channel selector send an empty message.
    {PAFL_CLEAR, kNumberOfPAFLBuses, 0, &cDCALevelsAndMutes::ClearMessage},
    {INPUT_AFL_MODE, kNumberOfPAFLBuses, 1, &cDCALevelsAndMutes::InputAFLModeMessage},
    {OUTPUT_AFL_MODE, kNumberOfPAFLBuses, 1, &cDCALevelsAndMutes::OutputAFLModeMessage},
    {FORCE_TO_0DB, kNumberOfDCAs, 1, &cDCALevelsAndMutes::ForceTo0dBMessage},
    {SOLO_IN_PLACE_STATE, 1, 1, &cDCALevelsAndMutes::SoloInPlaceStateMessage},
    {SOLO_IN_PLACE_PAFL_NUMBER, 1, 2, &cDCALevelsAndMutes::SoloInPlacePAFLNumberMessage},
};

// Restores the live settings from storage, or sets and stores the defaults when the block cannot
// be taken. No mixer is told anything here; TellMixersOfSettings does that once the mixers are
// attached.
cDCALevelsAndMutes::cDCALevelsAndMutes(cNonVolatileStorageManager& storage,
                                       const cStageBoxSceneSafesOrRecallFilter& recallFilter,
                                       const cStageBoxSceneSafesOrRecallFilter& updateFilter,
                                       const sMixerConfigurationSettings& configuration)
    : cNetObject(kName, kNumberOfParameters, true, false), mDCAs(), mRecallFilter(recallFilter),
      mUpdateFilter(updateFilter), mMixerConfiguration(configuration), mTrackingFlags()
{
    if (!mStored.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        LoadDefaults();
        // Written after the defaults, so the guards do not vouch for a block that is only partly
        // filled.
        mStored.WriteGuards();
        return;
    }
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        mDCAs[dca] = mStored.Get<STORED_GROUPS>()[dca].Read();
        // A fade does not outlive a restart.
        mDCAs[dca].mTargetLevel = mDCAs[dca].mCurrentLevel;
        // The target was set to the current level, not the reverse: a group stored at -8 on its
        // way to -20 comes back at -8 and stays there.
        mDCAs[dca].mFadeStep = 0;
    }
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        // Stored flags are bytes; any value other than 0 counts as on.
        mPAFLAddMode[paflBus] = mStored.Get<STORED_ADD_MODES>()[paflBus] != 0;
        mInputAFLMode[paflBus] = mStored.Get<STORED_INPUT_AFL>()[paflBus] != 0;
        mOutputAFLMode[paflBus] = mStored.Get<STORED_OUTPUT_AFL>()[paflBus] != 0;
    }
    mSoloInPlacePAFLNumber = mStored.Get<STORED_SIP_NUMBER>();
}

cDCALevelsAndMutes::~cDCALevelsAndMutes()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Every group at 0 dB, unmuted and not listened to; mute groups 2 to 8 held at 0 dB.
void cDCALevelsAndMutes::LoadDefaults()
{
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        mDCAs[dca].Reset();
        // Set after Reset, so that the reset cannot undo it. The index counts from 0: 16 is the
        // first mute group and stays free, 17 is the second and the first one held.
        mDCAs[dca].mForceTo0dB = BoolToUBYTE(dca > 16);
        Persist(dca);
    }
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        mPAFLAddMode[paflBus] = false;
        mInputAFLMode[paflBus] = false;
        mOutputAFLMode[paflBus] = true;
    }
    mSoloInPlacePAFLNumber = 0;
    PersistBusSettings();
}

// Writes the whole record of one group. Whoever changes mDCAs must call this afterwards, or the
// change is lost at the next restart.
void cDCALevelsAndMutes::Persist(UBYTE dca)
{
    mStored.Get<STORED_GROUPS>()[dca].Write(mDCAs[dca]);
}

// Stores the settings of all buses together, so changing one flag rewrites the others with their
// present values.
void cDCALevelsAndMutes::PersistBusSettings()
{
    for (UBYTE paflBus = 0; paflBus < kNumberOfPAFLBuses; ++paflBus)
    {
        mStored.Get<STORED_ADD_MODES>()[paflBus] = BoolToUBYTE(mPAFLAddMode[paflBus]);
        mStored.Get<STORED_INPUT_AFL>()[paflBus] = BoolToUBYTE(mInputAFLMode[paflBus]);
        mStored.Get<STORED_OUTPUT_AFL>()[paflBus] = BoolToUBYTE(mOutputAFLMode[paflBus]);
    }
    mStored.Get<STORED_SIP_NUMBER>() = mSoloInPlacePAFLNumber;
}

UBYTE cDCALevelsAndMutes::GetNumberOfPAFLBuses() const
{
    // The configured count is capped at the size of the per-bus arrays, so loops up to this result
    // stay inside them.
    return std::min(mMixerConfiguration.mNumberOfPAFLs, kNumberOfPAFLBuses);
}

// ---------------------------------------------------------------- messages

void cDCALevelsAndMutes::EntrypointMessage(cJVNetMessage& message)
{
    // Whole-store messages are sorted out before the parameter table is searched. Both ways of
    // setting the store share one handler, and the flag tells it which of the two arrived.
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatusMessage(message, true);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatusMessage(message, false);
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatusMessage(message);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateAbsoluteStatus(message);
        return;
    case M_ALL_RELATIVE_UPDATE_CURRENT_STORE:
        UpdateRelativeStatus(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return;
    default:
        break;
    }
    for (const sParameterRange& range : kParameterRanges)
    {
        // The handler gets the offset within its range: DCA_MUTE + 5 calls MuteMessage with 5. For
        // the two PAFL ranges that offset is not a group number, as it counts two buses per group.
        if (message.mMethod >= range.mFirst && message.mMethod < range.mFirst + range.mCount)
        {
            // The one payload check for all table handlers, which then read the buffer without
            // testing it. A new row must therefore state at least as many bytes as its handler
            // reads.
            if (cAudioDriver::HasPayload(message, range.mPayload, GetName()))
            {
                (this->*range.mHandler)(message, UBYTE(message.mMethod - range.mFirst));
            }
            // Also reached when the payload is too short: the message is dropped and not offered
            // to the base class.
            return;
        }
    }
    // The PAFL-active indicators among them: they are informed, never set.
    cNetObject::EntrypointMessage(message);
}

void cDCALevelsAndMutes::LevelMessage(cJVNetMessage& message, UBYTE dca)
{
    const UWORD value = message.GetDataBufferUWORD(0);
    sDCAAttributes& group = mDCAs[dca];
    if (group.mForceTo0dB != 0)
    {
        // Held at 0 dB: the sender and every subscriber go back to it.
        if (value != GainToUWORD(0))
        {
            InformParameterUWORD(message.mMethod, GainToUWORD(0));
        }
        // An incoming 0 dB gets no reply. If the correction above returns over a two-way link, the
        // exchange therefore ends here instead of circling.
        return;
    }
    // The target moves along with the level, so no distance is left to fade.
    group.mCurrentLevel = group.mTargetLevel = UWORDToGain(value);
    Persist(dca);
    // Notes a change made through the parameter. The MIDI entry and the direct setter for the
    // level do not mark it.
    MarkChanged(dca, sDCASceneSafeRecallFilter::LEVEL);
    FanOutLevel(dca);
    if (mMIDIManager != nullptr)
    {
        // Sends the word as received, which avoids a rounding difference from converting to gain
        // and back.
        mMIDIManager->SendDCAGain(dca, value);
    }
    InformOtherObjects(message);
}

void cDCALevelsAndMutes::MuteMessage(cJVNetMessage& message, UBYTE dca)
{
    // The 0 dB hold is not tested here: it fixes the level only, and a held group can still be
    // muted. The level is left alone, so unmuting brings it back.
    const bool mute = UBYTEToBool(message.GetDataBufferUBYTE(0));
    mDCAs[dca].mMute = BoolToUBYTE(mute);
    Persist(dca);
    MarkChanged(dca, sDCASceneSafeRecallFilter::MUTE);
    FanOutMute(dca);
    if (mMIDIManager != nullptr)
    {
        mMIDIManager->SendDCAMute(dca, mute);
    }
    InformOtherObjects(message);
}

void cDCALevelsAndMutes::ForceTo0dBMessage(cJVNetMessage& message, UBYTE dca)
{
    sDCAAttributes& group = mDCAs[dca];
    group.mForceTo0dB = BoolToUBYTE(UBYTEToBool(message.GetDataBufferUBYTE(0)));
    // Turning the hold on pulls the group to 0 dB at once; a group already there needs no fan-out.
    // The earlier level is not kept, so releasing the hold leaves the group at 0 dB.
    if (group.mForceTo0dB != 0 && group.mCurrentLevel != 0)
    {
        group.mCurrentLevel = group.mTargetLevel = 0;
        FanOutLevel(dca);
        if (mMIDIManager != nullptr)
        {
            mMIDIManager->SendDCAGain(dca, GainToUWORD(0));
        }
        // The incoming message belongs to the hold parameter, so those linked to the level need an
        // inform of their own.
        InformLevel(dca, 0);
    }
    // Comes after the level change, so that one write stores both the hold and the new level.
    Persist(dca);
    InformOtherObjects(message);
}

// ---------------------------------------------------------------- MIDI

void cDCALevelsAndMutes::MIDISetDCAGroupGain(UBYTE dca, UWORD value)
{
    // Levels are accepted for the first kNumberOfMIDIDCAs groups only, while the mute entry below
    // takes any group.
    if (dca >= kNumberOfMIDIDCAs)
    {
        DEBUG_ERR_TRACE("%s: MIDI level for group %d refused", GetName(), int(dca));
        return;
    }
    sDCAAttributes& group = mDCAs[dca];
    if (group.mForceTo0dB != 0)
    {
        // Unlike LevelMessage, a held group ignores the value without informing anyone of 0 dB.
        return;
    }
    group.mCurrentLevel = group.mTargetLevel = UWORDToGain(value);
    Persist(dca);
    // The MIDI manager is deliberately not called from here, as that would send the change back to
    // where it came from.
    FanOutLevel(dca);
    // There is no incoming message to pass on, so the inform is built from the parameter number
    // and the value.
    InformParameterUWORD(UWORD(DCA_LEVEL + dca), value);
}

void cDCALevelsAndMutes::MIDISetDCAGroupMute(UBYTE dca, bool mute)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: MIDI mute for group %d refused", GetName(), int(dca));
        return;
    }
    mDCAs[dca].mMute = BoolToUBYTE(mute);
    Persist(dca);
    FanOutMute(dca);
    InformParameterUBYTE(UWORD(DCA_MUTE + dca), BoolToUBYTE(mute));
}

// ---------------------------------------------------------------- fan-out

void cDCALevelsAndMutes::FanOutLevel(UBYTE dca)
{
    // Hands the current level, not the target, to whichever mixers are attached. A mixer that is
    // still null is skipped and gets its state from a later TellMixersOfSettings.
    const SWORD level = mDCAs[dca].mCurrentLevel;
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetDCAGroupGain(dca, level);
    }
    if (mFXMixer != nullptr)
    {
        mFXMixer->SetDCAGroupGain(dca, level);
    }
    if (mFXSendMixer != nullptr)
    {
        mFXSendMixer->SetDCAGroupGain(dca, level);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetDCAGroupGain(dca, level);
    }
}

void cDCALevelsAndMutes::FanOutMute(UBYTE dca)
{
    // Mute travels separately from the level, so neither fan-out has to combine the two.
    const bool mute = mDCAs[dca].mMute != 0;
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetDCAGroupMute(dca, mute);
    }
    if (mFXMixer != nullptr)
    {
        mFXMixer->SetDCAGroupMute(dca, mute);
    }
    if (mFXSendMixer != nullptr)
    {
        mFXSendMixer->SetDCAGroupMute(dca, mute);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetDCAGroupMute(dca, mute);
    }
}

void cDCALevelsAndMutes::FanOutPAFL(UBYTE dca, UBYTE paflBus)
{
    // Covers one group on one bus; callers loop when several buses are concerned.
    const bool on = mDCAs[dca].mPAFLState[paflBus] != 0;
    if (mInputMixer != nullptr)
    {
        mInputMixer->SetDCAGroupPAFLState(dca, paflBus, on);
    }
    if (mFXMixer != nullptr)
    {
        mFXMixer->SetDCAGroupPAFLState(dca, paflBus, on);
    }
    if (mFXSendMixer != nullptr)
    {
        mFXSendMixer->SetDCAGroupPAFLState(dca, paflBus, on);
    }
    if (mMixMixer != nullptr)
    {
        mMixMixer->SetDCAGroupPAFLState(dca, paflBus, on);
    }
}

void cDCALevelsAndMutes::MarkChanged(UBYTE dca, UWORD flag)
{
    // Only ever sets the flag, so repeated changes make no difference. Neither index is checked,
    // and callers must pass valid ones.
    mTrackingFlags[dca].mFlags[flag] = true;
}

void cDCALevelsAndMutes::InformLevel(UBYTE dca, SWORD level)
{
    InformParameterUWORD(UWORD(DCA_LEVEL + dca), GainToUWORD(level));
}

// ---------------------------------------------------------------- direct setters

void cDCALevelsAndMutes::TellMixersOfSettings()
{
    // Only configured buses are passed on, although settings for all kNumberOfPAFLBuses are
    // stored.
    const UBYTE buses = GetNumberOfPAFLBuses();
    for (UBYTE dca = 0; dca < kNumberOfDCAs; ++dca)
    {
        FanOutLevel(dca);
        FanOutMute(dca);
        for (UBYTE paflBus = 0; paflBus < buses; ++paflBus)
        {
            FanOutPAFL(dca, paflBus);
        }
    }
    for (UBYTE paflBus = 0; paflBus < buses; ++paflBus)
    {
        TellInputAFLMode(paflBus);
        TellOutputAFLMode(paflBus);
    }
    // Runs once at the end, when the mixers have every group state and bus mode, rather than after
    // each single step.
    SetPAFLActiveLEDS();
}

void cDCALevelsAndMutes::SetDCAGroupGain(UBYTE dca, SWORD level)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: level for group %d refused", GetName(), int(dca));
        return;
    }
    // Stores and fans out only. Neither subscribers nor the MIDI manager hear of the change from
    // here, so a caller that needs them told must do it itself.
    mDCAs[dca].mCurrentLevel = mDCAs[dca].mTargetLevel = level;
    Persist(dca);
    FanOutLevel(dca);
}

void cDCALevelsAndMutes::SetDCAGroupMute(UBYTE dca, bool mute)
{
    if (dca >= kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: mute for group %d refused", GetName(), int(dca));
        return;
    }
    mDCAs[dca].mMute = BoolToUBYTE(mute);
    Persist(dca);
    FanOutMute(dca);
}

void cDCALevelsAndMutes::SetDCAGroupPAFLState(UBYTE dca, UBYTE paflBus, bool on)
{
    // Tested against the array size, not the configured bus count, so a state can be kept for a
    // bus not in use.
    if (dca >= kNumberOfDCAs || paflBus >= kNumberOfPAFLBuses)
    {
        DEBUG_ERR_TRACE("%s: PAFL for group %d on bus %d refused", GetName(), int(dca), int(paflBus));
        return;
    }
    mDCAs[dca].mPAFLState[paflBus] = BoolToUBYTE(on);
    Persist(dca);
    FanOutPAFL(dca, paflBus);
    // Follows the fan-out, so the indicators are worked out after the mixers have the new state.
    SetPAFLActiveLEDS();
}

// ---------------------------------------------------------------- new subscribers

void cDCALevelsAndMutes::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    cJVNetMessage message;
    // The value is appended before the message is addressed; when there is none, the unfinished
    // message is discarded and the base class answers.
    if (!AppendParameterValue(message, sourceMethod))
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    message.mConnectionId = connectionId;
    message.mDestination = handle;
    message.mSource = GetHandle();
    // The subscriber's own method number, not the parameter's number here, since the two ends of a
    // link may differ.
    message.mMethod = destinationMethod;
    SyscallSendMessage(message);
}

bool cDCALevelsAndMutes::AppendParameterValue(cJVNetMessage& message, UWORD method) const
{
    auto in = [method](UWORD first, UWORD count) { return method >= first && method < first + count; };
    if (in(DCA_LEVEL, kNumberOfDCAs))
    {
        // During a fade a new subscriber gets the level reached so far, not the target.
        return message.AppendDataBufferUWORD(GainToUWORD(mDCAs[method - DCA_LEVEL].mCurrentLevel));
    }
    UBYTE value = 0;
    if (in(DCA_MUTE, kNumberOfDCAs))
    {
        value = mDCAs[method - DCA_MUTE].mMute;
    }
    else if (in(DCA_PAFL, 2 * kNumberOfDCAs) || in(DCA_PAFL_MIRROR, 2 * kNumberOfDCAs))
    {
        // Folds the mirror range onto the main one, so both report the same state. This holds only
        // while DCA_PAFL_MIRROR lies a whole multiple of 2 * kNumberOfDCAs after DCA_PAFL.
        const UWORD offset = UWORD((method - DCA_PAFL) % (2 * kNumberOfDCAs));
        // The two buses of a group are neighbours: offset 7 is group 3, bus 1.
        value = mDCAs[offset / 2].mPAFLState[offset % 2];
    }
    else if (in(PAFL_ADD_MODE, kNumberOfPAFLBuses))
    {
        value = BoolToUBYTE(mPAFLAddMode[method - PAFL_ADD_MODE]);
    }
    else if (in(PAFL_ACTIVE, kNumberOfPAFLBuses))
    {
        const UBYTE paflBus = UBYTE(method - PAFL_ACTIVE);
        // Worked out on request from both mixer sides. A bus owned by solo in place reads as
        // inactive even while something is being listened to on it.
        value = BoolToUBYTE(!DoesSoloInPlaceOwn(paflBus) &&
                            (mInputSideActive[paflBus] || mOutputSideActive[paflBus]));
    }
    else if (in(INPUT_AFL_MODE, kNumberOfPAFLBuses))
    {
        value = BoolToUBYTE(mInputAFLMode[method - INPUT_AFL_MODE]);
    }
    else if (in(OUTPUT_AFL_MODE, kNumberOfPAFLBuses))
    {
        value = BoolToUBYTE(mOutputAFLMode[method - OUTPUT_AFL_MODE]);
    }
    else if (in(FORCE_TO_0DB, kNumberOfDCAs))
    {
        value = mDCAs[method - FORCE_TO_0DB].mForceTo0dB;
    }
    else if (method == SOLO_IN_PLACE_STATE)
    {
        value = UBYTE(mSoloInPlaceState);
    }
    else if (method == SOLO_IN_PLACE_PAFL_NUMBER)
    {
        // Returns directly because this value is a word; the shared exit below appends a single
        // byte.
        return message.AppendDataBufferUWORD(mSoloInPlacePAFLNumber);
    }
    else
    {
        // Sends UpdateNewObject to the base class. PAFL_CLEAR ends up here as well, since a clear
        // key has no value to report.
        return false;
    }
    return message.AppendDataBufferUBYTE(value);
}
