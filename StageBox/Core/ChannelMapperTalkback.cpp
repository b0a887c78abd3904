// The channel mapper's temporary sources: talkback and the signal generator on
// the mixes' external inputs, switched under a short mute one tick at a time,
// and the virtual sound check, which swaps input channels for a network port's
// inputs or that port's outputs for the input channels' sources.
#include "StageBox/Core/AudioCoreDM.h"
#include "StageBox/Core/BlockMessage.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/MixChannel.h"

#include "JVNet/Core/Message.h"

using namespace nChannelMapperTables;

namespace
{
constexpr UWORD kRangeStart = 0x1002;
constexpr UWORD kRangeStartLimits = 0x1004;
constexpr UWORD kRangeEndLimits = 0x1005;
constexpr UWORD kActiveStateFirst = 0x1006;
// First of a run with one method per mix: mix 3 is told as 0x1082. The run has room for 59 mixes
// before it reaches kTalkbackActive.
constexpr UWORD kTalkbackAssignFirst = 0x107F;
constexpr UWORD kTalkbackActive = 0x10BA;
constexpr UWORD kSignalGeneratorAssignFirst = 0x10BC;
constexpr UBYTE kChangeIdle = 0;
constexpr UBYTE kChangeRequested = 1;
constexpr UBYTE kSourceChanged = 2;
// Ticks from a request to the switch. On the first the input is muted and the count drops to 3,
// then to 2, 1 and 0, so the source changes on the fourth tick.
constexpr UBYTE kChangeTicks = 4;
// The external input's level while its source is switched.
constexpr SWORD kSwitchingMute = -16384;
// SetAssignState tells a real partner from these two markers by partner < kNumberOfMixes, so both
// must stay at or above the number of mixes.
constexpr UBYTE kNotStereo = 0xFF;
constexpr UBYTE kRightLeg = 0xFE;
} // namespace

// ---------------------------------------------------------------- assignments

UBYTE cChannelMapper::StereoPartner(UBYTE mix) const
{
    // Only a left leg yields a mix number. For a stereo pair on 8 and 9, mix 8 gives 9 and mix 9
    // gives kRightLeg, which lets callers refuse a right leg addressed on its own.
    if (!mMixerConfiguration.IsMixChannelStereo(mix))
    {
        return kNotStereo;
    }
    return mMixerConfiguration.IsMixChannelStereoLHS(mix) ? UBYTE(mix + 1) : kRightLeg;
}

void cChannelMapper::SetAssignState(UWORD firstMethod, UBYTE mix, bool on, bool talkback)
{
    const UBYTE partner = StereoPartner(mix);
    if (mix >= kNumberOfMixes || partner == kRightLeg)
    {
        // The right leg follows its left leg only.
        return;
    }
    auto& states = talkback ? mStore.Get<kPieceTalkbackAssigns>() : mStore.Get<kPieceSignalGeneratorAssigns>();
    states[mix] = on;
    const bool stereo = partner < kNumberOfMixes;
    if (stereo)
    {
        states[partner] = on;
        // Only the partner is told here. Telling subscribers about mix itself is up to the caller,
        // as TalkbackReset does.
        InformBool(UWORD(firstMethod + partner), on);
    }
    for (UBYTE leg = mix; leg <= (stereo ? partner : mix); ++leg)
    {
        // Talkback takes precedence over the signal generator while someone talks.
        if (talkback || !(mTalkActive && GetTalkbackAssignState(leg)))
        {
            // A generator assign made while talkback holds the leg is just stored. When the
            // talking stops, TalkbackTalkChanged requests the switch and the stored flag is found
            // then.
            RequestExternalInputChange(leg);
        }
    }
}

void cChannelMapper::SetTalkbackAssignState(UBYTE mix, bool on)
{
    // Repeats the check in SetAssignState so that an ignored right leg doesn't send the active
    // state either.
    if (mix < kNumberOfMixes && StereoPartner(mix) == kRightLeg)
    {
        return;
    }
    SetAssignState(kTalkbackAssignFirst, mix, on, true);
    SendTalkbackActive();
}

void cChannelMapper::SetSignalGeneratorAssignState(UBYTE mix, bool on)
{
    SetAssignState(kSignalGeneratorAssignFirst, mix, on, false);
}

void cChannelMapper::TalkbackTalkChanged()
{
    // Either flag is enough, so releasing one while the other is held changes nothing.
    const bool talk = mTalkFlagA || mTalkFlagB;
    if (talk == mTalkActive)
    {
        return;
    }
    mTalkActive = talk;
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        if (GetTalkbackAssignState(mix))
        {
            RequestExternalInputChange(mix);
        }
    }
    SendTalkbackActive();
}

void cChannelMapper::TalkbackAssignClear()
{
    // Every mix is switched afterwards, assigned or not, so each goes through the short mute once.
    // No message per mix is sent.
    mStore.Get<kPieceTalkbackAssigns>().fill(false);
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        RequestExternalInputChange(mix);
    }
    SendTalkbackActive();
}

void cChannelMapper::TalkbackReset()
{
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        if (GetTalkbackAssignState(mix))
        {
            // For a stereo pair this clears and tells the right leg too, so the loop finds that
            // leg off when it gets there and doesn't tell it twice.
            SetTalkbackAssignState(mix, false);
            InformBool(UWORD(kTalkbackAssignFirst + mix), false);
        }
    }
}

bool cChannelMapper::GetTalkbackActive() const
{
    if (!mTalkActive)
    {
        return false;
    }
    for (bool assigned : mStore.Get<kPieceTalkbackAssigns>())
    {
        if (assigned)
        {
            return true;
        }
    }
    return false;
}

void cChannelMapper::SendTalkbackActive()
{
    InformBool(kTalkbackActive, GetTalkbackActive());
}

void cChannelMapper::ClearTalkback(UBYTE mix)
{
    if (!(GetSignalGeneratorAssignState(mix) && mTalkActive && GetTalkbackAssignState(mix)))
    {
        RequestExternalInputChange(mix);
    }
}

void cChannelMapper::SlateTalkback(UBYTE mix)
{
    RequestExternalInputChange(mix);
}

void cChannelMapper::ResetExternalInput(UBYTE mix)
{
    RequestExternalInputChange(mix);
}

void cChannelMapper::SlateSignalGenerator(UBYTE mix)
{
    if (!(mTalkActive && GetTalkbackAssignState(mix)))
    {
        RequestExternalInputChange(mix);
    }
}

void cChannelMapper::ClearSignalGenerator(UBYTE mix)
{
    // Setting and clearing are the same request, because the source is picked from the assign
    // flags when the switch happens.
    SlateSignalGenerator(mix);
}

// ---------------------------------------------------------------- switching an external input

void cChannelMapper::RequestExternalInputChange(UBYTE mix)
{
    if (mix >= kNumberOfMixes)
    {
        return;
    }
    // A request during a running switch starts it over: the count returns to 4, the input is muted
    // again and the source changes on the fourth tick after the latest request.
    mExternalInputState[mix] = kChangeRequested;
    mExternalInputCountdown[mix] = kChangeTicks;
    mExternalInputPending = true;
}

void cChannelMapper::ActionTick()
{
    if (!mExternalInputPending)
    {
        return;
    }
    // Lowered before the loop because StepExternalInput raises it again for a mix still switching;
    // lowering it afterwards would stop a switch halfway. A tick that finds every mix idle leaves
    // it low, and later ticks return at once.
    mExternalInputPending = false;
    for (UBYTE mix = 0; mix < kNumberOfMixes; ++mix)
    {
        StepExternalInput(mix);
    }
}

void cChannelMapper::StepExternalInput(UBYTE mix)
{
    cMixChannel* channel = mAudioCore != nullptr ? mAudioCore->GetMixChannel(mix) : nullptr;
    UBYTE& countdown = mExternalInputCountdown[mix];
    if (mExternalInputState[mix] == kChangeRequested)
    {
        if (countdown == kChangeTicks)
        {
            if (channel != nullptr)
            {
                channel->MuteExternalInput(kSwitchingMute);
            }
            else
            {
                // With nothing to mute, the count starts one lower and the source changes on the
                // third tick instead of the fourth.
                countdown = UBYTE(kChangeTicks - 1);
            }
        }
        if (--countdown == 0)
        {
            countdown = kChangeTicks;
            mExternalInputState[mix] = kSourceChanged;
            ChangeExternalInputSource(mix);
        }
        mExternalInputPending = true;
    }
    else if (mExternalInputState[mix] == kSourceChanged)
    {
        if (--countdown != 0)
        {
            mExternalInputState[mix] = kChangeIdle;
            if (channel != nullptr)
            {
                channel->UnMuteExternalInput();
            }
        }
        mExternalInputPending = true;
    }
}

void cChannelMapper::ChangeExternalInputSource(UBYTE mix)
{
    if (mix >= kNumberOfMixes || mix >= mMixerConfiguration.GetNumberOfMixes())
    {
        // A mix the configuration lacks is never routed.
        return;
    }
    sAudioSource source;
    UBYTE leg = 0;
    // Talkback comes first, then the generator, then the patch. The flags are read at the moment
    // of the switch, so a state that changed since the request is honoured.
    if (mTalkActive && GetTalkbackAssignState(mix))
    {
        source = MakeAudioSource(SOURCE_TALKBACK, 0);
    }
    else if (GetSignalGeneratorAssignState(mix))
    {
        source = MakeAudioSource(SOURCE_SIGNAL_GENERATOR, 0);
    }
    else
    {
        source = GetExternalAudioSourceFromMixNumber(mix);
        const bool mono = source.mSourceType == SOURCE_MONO_GROUP || source.mSourceType == SOURCE_MONO_AUX ||
                          source.mSourceType == SOURCE_MONO_MATRIX;
        const bool pafl = mMixerConfiguration.GetChannelStripTypeFromMixNumber(mix) == STEREO_PAFL_CHANNEL;
        // Leg 1 is passed just for the right side of a stereo mix. A mono mix as source has no
        // second leg, so both sides take leg 0; PAFL strips take leg 0 too.
        leg = UBYTE(mMixerConfiguration.IsMixChannelStereo(mix) && !mMixerConfiguration.IsMixChannelStereoLHS(mix) &&
                            !mono && !pafl
                        ? 1
                        : 0);
    }
    ConfigurePatchBay(source, UWORD(GetChannelMapIndex(PORT_MIX_PROCESSOR) + 64 + mix), leg, false);
}

// ---------------------------------------------------------------- virtual sound check

void cChannelMapper::SetVirtualSoundCheckRange(UWORD method, UWORD value)
{
    // Sent 1-based from the first channel to the last; kept as a 0-based start and an exclusive end.
    const UBYTE v = UBYTE(value & 0xFF);
    UBYTE& start = mStore.Get<kPieceRangeStart>();
    UBYTE& end = mStore.Get<kPieceRangeEnd>();
    if (method == kRangeStart)
    {
        // 1 to 127 become 0 to 126; 0 and anything from 128 up become 127, the last start. Testing
        // for 0 first keeps v - 1 from wrapping to 255.
        const UBYTE newStart = UBYTE(v == 0 || v >= 128 ? 127 : v - 1);
        if (end < newStart)
        {
            // The end is pushed along so that it doesn't fall below the start: a range of 0 to 16
            // given a start of 32 becomes 32 to 32, which holds no channel.
            end = newStart;
        }
        if (newStart == start)
        {
            return;
        }
        start = newStart;
        mVirtualRangeDirty = true;
        cJVNetMessage limits = nBlockMessage::Inform(GetHandle(), kRangeEndLimits);
        // A new start narrows what the end may be, in the message's 1-based numbers: a held start
        // of 15 allows ends from 16 to 128.
        limits.AppendDataBufferUWORD(UWORD(start + 1));
        limits.AppendDataBufferUWORD(128);
        limits.AppendDataBufferUBYTE(0);
        InformOtherObjects(limits);
        return;
    }
    const UBYTE capped = v > 128 ? UBYTE(128) : v;
    // With a held start of 15, an end of 16 covers one channel, 10 is raised to 15 and 200 is cut
    // to 128.
    const UBYTE newEnd = capped > start ? capped : start;
    if (newEnd == end)
    {
        return;
    }
    end = newEnd;
    mVirtualRangeDirty = true;
    cJVNetMessage limits = nBlockMessage::Inform(GetHandle(), kRangeStartLimits);
    limits.AppendDataBufferUWORD(1);
    limits.AppendDataBufferUWORD(end);
    limits.AppendDataBufferUBYTE(0);
    InformOtherObjects(limits);
}

void cChannelMapper::SetVirtualSoundCheckPort(UBYTE port)
{
    UBYTE& held = mStore.Get<kPieceVirtualPort>();
    if (held != port)
    {
        held = port;
        mVirtualPortDirty = true;
    }
}

bool cChannelMapper::SetVirtualInputActiveState(UBYTE input, bool on)
{
    if (input >= kNumberOfInputChannels)
    {
        return false;
    }
    bool& held = mStore.Get<kPieceVirtualInputActive>()[input];
    // False means nothing changed; SetVirtualSoundCheckMode uses this to tell subscribers just
    // about the inputs it switched.
    if (held == on)
    {
        return false;
    }
    held = on;
    mVirtualInputActiveDirty[input] = true;
    const eSection from = VirtualInputActive(input) ? SEC_VIRTUAL_INPUTS : SEC_INPUT_CHANNELS;
    ConfigurePatchBay(mSections[from].mList[input], UWORD(GetChannelMapIndex(PORT_INPUT_PROCESSOR) + 128 + input), 0,
                      false);
    return true;
}

void cChannelMapper::SetVirtualSoundCheckMode(UBYTE mode)
{
    if (GetVirtualSoundCheckMode() == mode)
    {
        return;
    }
    mStore.Get<kPieceMode>().Write(mode);
    if (mode == VSC_INPUTS)
    {
        for (UBYTE i = 0; i < kNumberOfInputChannels; ++i)
        {
            if (SetVirtualInputActiveState(i, true))
            {
                InformBool(UWORD(kActiveStateFirst + i), true);
            }
        }
    }
    // The loop above routes only inputs whose flag changed, and other modes skip it, so the whole
    // input bay is configured again here along with the outputs.
    ConfigureInputPatchBay();
    ConfigureIOModule1OutputPatchBay();
    ConfigureIOModule2OutputPatchBay();
    ConfigurePZOutputPatchBay();
}

bool cChannelMapper::VirtualInputChannelPatch(cJVNetMessage& message, int& position)
{
    const UWORD first = UWORD(GetChannelMapIndex(PORT_INPUT_PROCESSOR) + 128);
    bool changed = false;
    for (UBYTE i = 0; i < kNumberOfInputChannels; ++i)
    {
        // Read before the comparison, because each source moves position on. Skipping an unchanged
        // input would misplace the rest, including the output patch that follows.
        const sAudioSource source = ReadSource(message, position);
        if (mSections[SEC_VIRTUAL_INPUTS].mList[i] == source)
        {
            continue;
        }
        // The selectors' preamp links follow the patch once the selector manager builds them.
        StoreEntry(SEC_VIRTUAL_INPUTS, i, source, false);
        changed = true;
        const eSection from = VirtualInputActive(i) ? SEC_VIRTUAL_INPUTS : SEC_INPUT_CHANNELS;
        ConfigurePatchBay(mSections[from].mList[i], UWORD(first + i), 0, false);
    }
    return changed;
}

bool cChannelMapper::VirtualSoundCheckOutputPatch(cJVNetMessage& message, int& position)
{
    const bool changed = StoreWholeSection(message, position, SEC_VIRTUAL_OUTPUTS, false);
    ConfigureVirtualSoundCheckOutputs();
    return changed;
}

void cChannelMapper::ConfigureVirtualSoundCheckOutputs()
{
    const UBYTE port = GetVirtualSoundCheckPort();
    if (port > 1)
    {
        return;
    }
    const eSection section = port == 0 ? SEC_IO_MODULE_1 : SEC_IO_MODULE_2;
    const UWORD first = GetChannelMapIndex(port == 0 ? PORT_IO_MODULE_1 : PORT_IO_MODULE_2);
    for (UBYTE j = 0; j < kNumberOfVirtualOutputs; ++j)
    {
        // An output that isn't active takes the module's own patch, so the same call also puts the
        // normal routes back.
        ConfigurePatchBay(VirtualOutputActive(j) ? VirtualOutputSource(j) : mSections[section].mList[j],
                          UWORD(first + j), 0, false);
    }
}

bool cChannelMapper::VirtualSoundCheckPatch(cJVNetMessage& message, int& position)
{
    // Both parts are read into variables first. In a single || expression, a change in the inputs
    // would leave the outputs unread and unstored.
    const bool inputs = VirtualInputChannelPatch(message, position);
    const bool outputs = VirtualSoundCheckOutputPatch(message, position);
    return inputs || outputs;
}

void cChannelMapper::InformObjectsOfVirtualSoundCheckPatch()
{
    cJVNetMessage inform = nBlockMessage::Inform(GetHandle(), 0x1001);
    // Inputs go before outputs, the order in which VirtualSoundCheckPatch reads them.
    AppendSection(inform, SEC_VIRTUAL_INPUTS, kNumberOfInputChannels);
    AppendSection(inform, SEC_VIRTUAL_OUTPUTS, kNumberOfVirtualOutputs);
    InformOtherObjects(inform);
}
