/*
 * Feeds one aux or matrix output from a list of source strips, one of them selected: its send goes
 * to the stored level while the other sends go to off. The settings live in a guarded storage
 * block and name strips, not mixer parameters; CreateAssignments turns them into links between the
 * SEND_GAIN parameters and the mixers. SetSource sets the targets, ActionTick steps the fades, and
 * each new gain leaves through SendLevel to whoever is linked. Links are worked out from the
 * present settings and configurations, so they must be removed before either changes and created
 * again afterwards.
 */
#include "StageBox/Core/SourceSelectorController.h"

#include "AES-Standards/GainConvert.h"
#include "Common/SceneMethodDispatch.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/InputMixer.h"
#include "StageBox/Core/InputToMatrixProxy.h"
#include "StageBox/Core/VXIdentification.h"

#include <cstdio>
#include <cstring>

namespace
{
constexpr SWORD kOff = sGainXFade::kOff;
constexpr UBYTE kNoInput = 255;
constexpr UBYTE kNumberOfInputs = cInputMixer::kNumberOfInputs;
// Fade times are in 1/256 s; ramps count frames of 20 ms.
constexpr int kFramesPerSecond = 50;
constexpr int kFadeTimeUnitsPerSecond = 256;

// Up to 8 characters of text (at most length bytes of it), NUL-padded.
void CopyName(char (&name)[sSourceSelectorLabel::kNameLength + 1], const char* text, size_t length)
{
    // Clearing first leaves no letters of a longer old name behind, and as the loop stops at
    // kNameLength the last byte stays NUL even when the text has none. Because the clearing comes
    // before the copy, text must not point into name.
    memset(name, 0, sizeof(name));
    for (size_t i = 0; i < length && i < size_t(sSourceSelectorLabel::kNameLength) && text[i] != '\0'; ++i)
    {
        name[i] = text[i];
    }
}
} // namespace

// ---------------------------------------------------------------- status

void WriteSourceSelectorControllerStatus(const sSourceSelectorControllerSettings& settings, cJVNetMessage& message)
{
    // The order and widths here must match ReadSourceSelectorControllerStatus field for field; the
    // version byte comes first so that a reader can refuse another layout before it looks at
    // anything else.
    message.AppendDataBufferUBYTE(kSourceSelectorControllerStatusVersion);
    message.AppendDataBufferUBYTE(UBYTE(settings.mOutputChannel.mChannelStripType));
    message.AppendDataBufferUBYTE(settings.mOutputChannel.mChannelStripTypeNumber);
    for (const sChannelStripKey& source : settings.mSources)
    {
        message.AppendDataBufferUBYTE(UBYTE(source.mChannelStripType));
        message.AppendDataBufferUBYTE(source.mChannelStripTypeNumber);
    }
    // Levels travel here as plain signed words, unlike the SOURCE_LEVEL parameters, which go
    // through GainToUWORD.
    for (SWORD level : settings.mSourceLevels)
    {
        message.AppendDataBufferSWORD(level);
    }
    message.AppendDataBufferUWORD(settings.mFadeInTime);
    message.AppendDataBufferUWORD(settings.mFadeOutTime);
    message.AppendDataBufferUBYTE(settings.mSelectedSource);
    for (const sSourceSelectorLabel& label : settings.mLabels)
    {
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(label.mName), sizeof(label.mName));
    }
    for (const sSourceSelectorLabel& label : settings.mLabels)
    {
        message.AppendDataBufferUBYTE(label.mColour);
    }
}

// Both checks come before the first write, so a refused status leaves settings as they were. Bytes
// beyond the needed length are ignored.
bool ReadSourceSelectorControllerStatus(const cJVNetMessage& message, sSourceSelectorControllerSettings& settings)
{
    // Version before length: a status of another version is reported as that, even when it is also
    // shorter. An empty message has no version byte to read and falls through to the length check.
    if (message.GetLength() >= 1 && message.GetDataBufferUBYTE(0) != kSourceSelectorControllerStatusVersion)
    {
        DEBUG_ERR_TRACE("Mismatch version numbers");
        return false;
    }
    if (message.GetLength() < kSourceSelectorControllerStatusLength)
    {
        DEBUG_ERR_TRACE("Source selector status of %d bytes from handle %d on connection %d, %d needed",
                        message.GetLength(), message.mSource, message.mConnectionId,
                        kSourceSelectorControllerStatusLength);
        return false;
    }
    const UBYTE* data = message.GetDataBuffer();
    // Running byte offset, just past the version. With N sources the output key is at 1, the
    // source keys start at 3, the levels at 3 + 2N, the fade times are at 3 + 4N and 5 + 4N, the
    // selected source at 7 + 4N, and the names start at 8 + 4N with the colours behind them.
    int at = 1;
    const auto readKey = [&](sChannelStripKey& key) {
        // The type byte is taken over unchecked; a value that GetAssignment does not know simply
        // gets no link.
        key.mChannelStripType = eChannelStripType(data[at]);
        key.mChannelStripTypeNumber = data[at + 1];
        at += 2;
    };
    readKey(settings.mOutputChannel);
    for (sChannelStripKey& source : settings.mSources)
    {
        readKey(source);
    }
    for (SWORD& level : settings.mSourceLevels)
    {
        level = message.GetDataBufferSWORD(at);
        at += 2;
    }
    settings.mFadeInTime = message.GetDataBufferUWORD(at);
    settings.mFadeOutTime = message.GetDataBufferUWORD(at + 2);
    settings.mSelectedSource = data[at + 4];
    at += 5;
    for (sSourceSelectorLabel& label : settings.mLabels)
    {
        CopyName(label.mName, reinterpret_cast<const char*>(data + at), sizeof(label.mName));
        at += int(sizeof(label.mName));
    }
    for (sSourceSelectorLabel& label : settings.mLabels)
    {
        label.mColour = data[at++];
    }
    return true;
}

// ---------------------------------------------------------------- construction

cSourceSelectorController::cSourceSelectorController(const char* name, cNonVolatileStorageManager& storage)
    : cNetObject(name, kNumberOfParameters, true, false)
{
    if (!mSettings.Take(storage, kBeginGuard, kEndGuard, name))
    {
        LoadDefaults();
        // Guards go in after the defaults, so that intact guards stand for a completely filled
        // block.
        mSettings.WriteGuards();
    }
    // Both configurations must be in place before CreateAssignments at the end, which needs them
    // to find mix numbers and right-hand inputs.
    CopyEngineMixerConfiguration();
    CopyEngineInputStereoConfiguration();
    UpdateNumberOfSources();
    for (int i = 0; i < kNumberOfSources; ++i)
    {
        // Start-up has no fade: the selected send stands at its level and the others at off. This
        // comes after UpdateNumberOfSources, which may have moved the selection to 0 and begun a
        // fade for it; that fade is overwritten here and its running flag cleared below.
        mSendGains[i].SetAtOnce(i == mSettings->mSelectedSource ? mSettings->mSourceLevels[i] : kOff);
    }
    mRampRunning = false;
    mRampStepCount = kRampDivider;
    CreateAssignments(false);
}

cSourceSelectorController::~cSourceSelectorController()
{
    // Done here, while the members still exist; the base class destructor runs only after they are
    // gone.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSourceSelectorController::FormatName(char* name, size_t size, int number)
{
    if (name != nullptr && size > 0)
    {
        snprintf(name, size, kNameFormat, number);
    }
}

void cSourceSelectorController::LoadDefaults()
{
    sSourceSelectorControllerSettings& settings = *mSettings;
    settings.mOutputChannel = sChannelStripKey();
    for (int i = 0; i < kNumberOfSources; ++i)
    {
        settings.mSources[i] = sChannelStripKey();
        settings.mSourceLevels[i] = 0;
        char name[16];
        // Names count from zero: the first source is "Source0".
        snprintf(name, sizeof(name), "Source%d", i);
        CopyName(settings.mLabels[i].mName, name, sizeof(name));
        settings.mLabels[i].mColour = 0;
    }
    settings.mFadeInTime = 0;
    settings.mFadeOutTime = 0;
    settings.mSelectedSource = 0;
}

void cSourceSelectorController::CopyEngineMixerConfiguration()
{
    // Without an identification the configuration held so far stays in force, and the callers go
    // on to build their links from it.
    if (gVXIdentification == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no engine identification to take the mixer configuration from", GetName());
        return;
    }
    mMixerConfiguration = gVXIdentification->GetMixerConfiguration();
}

void cSourceSelectorController::CopyEngineInputStereoConfiguration()
{
    if (gVXIdentification == nullptr)
    {
        DEBUG_ERR_TRACE("%s: no engine identification to take the input stereo configuration from", GetName());
        return;
    }
    mInputStereoConfiguration = gVXIdentification->GetInputStereoConfiguration();
}

// Mix numbers come from the mixer configuration, so the old links can be found only while the old
// configuration is still held. Copying first would remove links at the new numbers and leave the
// old ones standing.
void cSourceSelectorController::NewMixerConfiguration()
{
    CreateAssignments(true);
    CopyEngineMixerConfiguration();
    CreateAssignments(false);
}

void cSourceSelectorController::NewInputStereoConfiguration()
{
    CreateAssignments(true);
    CopyEngineInputStereoConfiguration();
    // Inputs that have just become the right-hand side of a pair drop out of the list. The labels
    // move up with the sources, which is why names and colours are sent again along with the
    // sources.
    if (CheckForAndRemoveStereoRHS())
    {
        UpdateNumberOfSources();
        InformParameter(SOURCES);
        InformParameters(SOURCE_NAME, kNumberOfSources);
        InformParameters(SOURCE_COLOUR, kNumberOfSources);
    }
    CreateAssignments(false);
}

// ---------------------------------------------------------------- links

bool cSourceSelectorController::IsStereoRHSInput(const sChannelStripKey& key) const
{
    // Inputs count from 0 and pair up even with odd: input 5 is the right-hand side of pair 2,
    // made of inputs 4 and 5. The range check also keeps input / 2 within the pairs that exist,
    // and kNoInput, itself an odd number, is ruled out explicitly.
    const UBYTE input = key.mChannelStripTypeNumber;
    return key.mChannelStripType == INPUT_CHANNEL && input != kNoInput && input < kNumberOfInputs &&
           (input & 1) != 0 && mInputStereoConfiguration.mIsStereo[input / 2];
}

// Finds the mixer object and parameter that hold the send from one source to the given output mix.
// A null destination means that there is no such send, and CreateAssignments skips the source.
cSourceSelectorController::sAssignment cSourceSelectorController::GetAssignment(int source, UBYTE outputMix,
                                                                                bool outputIsMatrix) const
{
    const sChannelStripKey& key = mSettings->mSources[source];
    const UBYTE number = key.mChannelStripTypeNumber;
    switch (key.mChannelStripType)
    {
    case INPUT_CHANNEL:
        // Inputs past the last one have no send parameters to link to.
        if (number == kNoInput || number >= kNumberOfInputs || IsStereoRHSInput(key))
        {
            return {nullptr, 0};
        }
        if (outputIsMatrix)
        {
            // Gains lie in blocks of kMixesPerSource, one block a source: input 2 into mix 3 is
            // the first gain plus 2 * kMixesPerSource + 3. The other two returns with a
            // destination count the same way.
            return {kInputToMatrixProxyName,
                    UWORD(cInputToMatrixProxy::MATRIX_GAIN + kMixesPerSource * number + outputMix)};
        }
        return {kInputMixerName, UWORD(cInputMixer::AUX_GAIN + kMixesPerSource * number + outputMix)};
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MAIN_CHANNEL:
    {
        const bool group =
            key.mChannelStripType == MONO_GROUP_CHANNEL || key.mChannelStripType == STEREO_GROUP_CHANNEL;
        // Auxes and mains feed only matrices.
        if (!group && !outputIsMatrix)
        {
            return {nullptr, 0};
        }
        const UBYTE mix = mMixerConfiguration.GetNumberOfMixChannel(key);
        // The strip does not exist in the present mixer configuration. Its key stays in the
        // settings, so the link can come back with a later configuration.
        if (mix == sMixerConfigurationSettings::kNoMixNumber)
        {
            return {nullptr, 0};
        }
        const UWORD block = outputIsMatrix ? kMixMixerToMatrixGain : kMixMixerGroupToAuxGain;
        return {kMixMixerName, UWORD(block + kMixesPerSource * mix + outputMix)};
    }
    default:
        return {nullptr, 0};
    }
}

// Queues the creation or removal of one link for each source that has a send. Nothing records
// which links exist: removal works them out again, so it must see the same sources, output and
// configurations as the creation did.
void cSourceSelectorController::CreateAssignments(bool remove)
{
    const eChannelStripType outputType = mSettings->mOutputChannel.mChannelStripType;
    const bool outputIsMatrix = outputType == MONO_MATRIX_CHANNEL || outputType == STEREO_MATRIX_CHANNEL;
    // Only auxes and matrices can be fed; with any other output strip there are no links to make
    // or remove.
    if (!outputIsMatrix && outputType != MONO_AUX_CHANNEL && outputType != STEREO_AUX_CHANNEL)
    {
        return;
    }
    const UBYTE outputMix = mMixerConfiguration.GetNumberOfMixChannel(mSettings->mOutputChannel);
    if (outputMix == sMixerConfigurationSettings::kNoMixNumber)
    {
        return;
    }
    for (int i = 0; i < kNumberOfSources; ++i)
    {
        const sAssignment assignment = GetAssignment(i, outputMix, outputIsMatrix);
        if (assignment.mDestination != nullptr)
        {
            cAudioDriver::QueueLinkCommand(GetName(), UWORD(SEND_GAIN + i), assignment.mDestination,
                                           assignment.mParameter, remove, false, true);
        }
    }
}

// Takes right-hand inputs of stereo pairs out of the list and closes the gaps, keeping the order
// of the rest. Gives true when the list changed; informing subscribers, recounting and relinking
// are left to the caller.
bool cSourceSelectorController::CheckForAndRemoveStereoRHS()
{
    sSourceSelectorControllerSettings& settings = *mSettings;
    bool removed = false;
    int i = 0;
    while (i < kNumberOfSources)
    {
        if (!IsStereoRHSInput(settings.mSources[i]))
        {
            ++i;
            continue;
        }
        // The entry that moves up into i is looked at too: two right-hand inputs may follow each other.
        for (int j = i; j + 1 < kNumberOfSources; ++j)
        {
            settings.mSources[j] = settings.mSources[j + 1];
            settings.mLabels[j] = settings.mLabels[j + 1];
        }
        // The freed last place gets an empty key. Each removal puts one in, so the loop ends as
        // long as a default key never counts as a right-hand input.
        settings.mSources[kNumberOfSources - 1] = sChannelStripKey();
        removed = true;
    }
    return removed;
}

// ---------------------------------------------------------------- selection and ramps

void cSourceSelectorController::UpdateNumberOfSources()
{
    // Recounts the entries in use. Every caller changes the list or may have done so, hence the
    // changed mark, which is set even if the count stays the same.
    mChanged = true;
    UBYTE count = 0;
    for (const sChannelStripKey& source : mSettings->mSources)
    {
        count += source.mChannelStripType != NO_CHANNEL ? 1 : 0;
    }
    mNumberOfSources = count;
    // A selection past the end falls back to the first source: with 2 sources left and source 3
    // selected, source 0 is faded in. With an empty list the stored selection is kept as it is.
    if (count >= 1 && mSettings->mSelectedSource >= count)
    {
        SetSource(0);
        InformParameter(SELECTED_SOURCE);
    }
    InformParameter(NUMBER_OF_SOURCES);
}

// Makes source the selected one and gives every send a new target: its stored level for the
// selected one, off for the rest. Subscribers of SELECTED_SOURCE are not told here; the callers do
// that. A send still fading goes on from its present gain, as only its target is replaced.
void cSourceSelectorController::SetSource(UBYTE source)
{
    mChanged = true;
    mSettings->mSelectedSource = source;
    for (int i = 0; i < kNumberOfSources; ++i)
    {
        const bool selected = i == source;
        sGainXFade& gain = mSendGains[i];
        gain.mTargetGain = selected ? mSettings->mSourceLevels[i] : kOff;
        const int time = selected ? mSettings->mFadeInTime : mSettings->mFadeOutTime;
        // A time below 6/256 s is shorter than one frame: the send moves at once, as for no fade.
        const UWORD frames = UWORD(time * kFramesPerSecond / kFadeTimeUnitsPerSecond);
        // A time of 256 is one second and gives 50 frames; 5 gives 250 / 256, so 0 frames, and 6
        // gives 1. The longest time, 65535, gives 12799 frames and still fits the word.
        if (frames != 0)
        {
            gain.CalculateFrameDelta(frames);
            mRampRunning = true;
        }
        else
        {
            // The send must be informed here, since ActionTick passes over a gain that already
            // equals its target.
            gain.SetAtOnce(gain.mTargetGain);
            SendLevel(UBYTE(i));
        }
    }
}

// Moves the running fades one frame on every kRampDivider ticks and does nothing while no fade
// runs. A fade started during another one joins its frame count.
void cSourceSelectorController::ActionTick()
{
    if (!mRampRunning)
    {
        return;
    }
    if (mRampStepCount > 1)
    {
        --mRampStepCount;
        return;
    }
    mRampStepCount = kRampDivider;
    bool stepped = false;
    for (int i = 0; i < kNumberOfSources; ++i)
    {
        if (mSendGains[i].mCurrentGain != mSendGains[i].mTargetGain)
        {
            mSendGains[i].RampGain();
            SendLevel(UBYTE(i));
            stepped = true;
        }
    }
    // The flag drops only on a frame where no gain had to move, so it stays up for one more frame
    // after the last step.
    mRampRunning = stepped;
}

void cSourceSelectorController::SendLevel(UBYTE index)
{
    // The gain reaches the mixer as an ordinary parameter change over the links from
    // CreateAssignments; without a link or other subscriber nothing is sent.
    if (index < kNumberOfSources)
    {
        InformParameter(UWORD(SEND_GAIN + index));
    }
}

// ---------------------------------------------------------------- stores

void cSourceSelectorController::StoreSources(const cJVNetMessage& message)
{
    // Expects a payload whose length has been checked: two bytes a source, type then number.
    for (int i = 0; i < kNumberOfSources; ++i)
    {
        mSettings->mSources[i].mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(2 * i));
        mSettings->mSources[i].mChannelStripTypeNumber = message.GetDataBufferUBYTE(2 * i + 1);
    }
}

// Stores the list and recounts it but leaves the links alone, and does not pass the message on.
// The SOURCES case in EntrypointMessage does the same store with the links removed before and
// created after.
bool cSourceSelectorController::SetSourceSelectSources(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kSourcesLength, GetName()))
    {
        return false;
    }
    StoreSources(message);
    UpdateNumberOfSources();
    return true;
}

// The store alone: the links still belong to the old output, so they have to be removed before
// this call and created after it.
bool cSourceSelectorController::SetSourceSelectOutputChannel(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, kOutputChannelLength, GetName()))
    {
        return false;
    }
    mSettings->mOutputChannel.mChannelStripType = eChannelStripType(message.GetDataBufferUBYTE(0));
    mSettings->mOutputChannel.mChannelStripTypeNumber = message.GetDataBufferUBYTE(1);
    mChanged = true;
    return true;
}

// Takes a name up to its NUL or kNameLength characters, whichever comes first. Subscribers are not
// informed.
bool cSourceSelectorController::StoreChannelName(UBYTE index, const char* name)
{
    if (index >= kNumberOfSources || name == nullptr)
    {
        DEBUG_ERR_TRACE("%s: name for source %d refused", GetName(), int(index));
        return false;
    }
    CopyName(mSettings->mLabels[index].mName, name, sSourceSelectorLabel::kNameLength);
    mChanged = true;
    return true;
}

bool cSourceSelectorController::StoreChannelColour(UBYTE index, UBYTE colour)
{
    if (index >= kNumberOfSources)
    {
        DEBUG_ERR_TRACE("%s: colour for source %d refused", GetName(), int(index));
        return false;
    }
    mSettings->mLabels[index].mColour = colour;
    mChanged = true;
    return true;
}

// ---------------------------------------------------------------- messages

void cSourceSelectorController::EntrypointMessage(cJVNetMessage& message)
{
    // Scene methods go first; one that is handled there is finished, and everything below sees
    // only the object's own parameters and the base class's methods.
    if (DispatchSceneMethod(*this, message, mRecallFilter))
    {
        return;
    }
    const UWORD method = message.mMethod;
    switch (method)
    {
    case SOURCES:
        if (cAudioDriver::HasPayload(message, kSourcesLength, GetName()))
        {
            // The length is checked before the links are touched, so a short message changes
            // nothing. The old links go while the old sources are still stored, since they are
            // worked out from them.
            CreateAssignments(true);
            StoreSources(message);
            CreateAssignments(false);
            UpdateNumberOfSources();
            InformOtherObjects(message);
        }
        return;
    case OUTPUT_CHANNEL:
        if (cAudioDriver::HasPayload(message, kOutputChannelLength, GetName()))
        {
            CreateAssignments(true);
            SetSourceSelectOutputChannel(message);
            CreateAssignments(false);
            InformOtherObjects(message);
        }
        return;
    case FADE_IN_TIME:
    case FADE_OUT_TIME:
        if (cAudioDriver::HasPayload(message, 2, GetName()))
        {
            (method == FADE_IN_TIME ? mSettings->mFadeInTime : mSettings->mFadeOutTime) =
                message.GetDataBufferUWORD(0);
            mChanged = true;
            InformOtherObjects(message);
        }
        return;
    case SELECTED_SOURCE:
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            const UBYTE source = message.GetDataBufferUBYTE(0);
            // An unused place or the source already selected is ignored without passing the
            // message on, so a repeated selection neither restarts a running fade nor sends
            // anything.
            if (source < mNumberOfSources && source != mSettings->mSelectedSource)
            {
                SetSource(source);
                InformOtherObjects(message);
            }
        }
        return;
    default:
        break;
    }

    // These parameters come in blocks of kNumberOfSources, one a source, so the offset into the
    // block is the source's index.
    if (method >= SOURCE_LEVEL && method < SOURCE_LEVEL + kNumberOfSources)
    {
        if (cAudioDriver::HasPayload(message, 2, GetName()))
        {
            const int i = method - SOURCE_LEVEL;
            const SWORD level = UWORDToGain(message.GetDataBufferUWORD(0));
            mSettings->mSourceLevels[i] = level;
            // A new level for a source that is not selected is only stored; SetSource uses it when
            // that source is next chosen.
            if (i == mSettings->mSelectedSource)
            {
                // The target too: a fade still running elsewhere must not carry the send back to the old level.
                mSendGains[i].SetAtOnce(level);
                SendLevel(UBYTE(i));
            }
            mChanged = true;
            InformOtherObjects(message);
        }
    }
    else if (method >= SOURCE_NAME && method < SOURCE_NAME + kNumberOfSources)
    {
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            // The text need not end in NUL: the message length bounds the copy, and anything past
            // kNameLength is cut off.
            CopyName(mSettings->mLabels[method - SOURCE_NAME].mName,
                     reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
            mChanged = true;
            InformOtherObjects(message);
        }
    }
    else if (method >= SOURCE_COLOUR && method < SOURCE_COLOUR + kNumberOfSources)
    {
        if (cAudioDriver::HasPayload(message, 1, GetName()))
        {
            mSettings->mLabels[method - SOURCE_COLOUR].mColour = message.GetDataBufferUBYTE(0);
            mChanged = true;
            InformOtherObjects(message);
        }
    }
    else if (method >= SEND_GAIN && method < SEND_GAIN + kNumberOfSources)
    {
        // The mixer's send level coming back over the two-way link.
        if (cAudioDriver::HasPayload(message, 2, GetName()))
        {
            // Only the current gain follows the mixer. The target stays, no ramp is started and
            // nothing is passed on, so the value is not sent back to where it came from; the next
            // SetSource fades from here.
            mSendGains[method - SEND_GAIN].mCurrentGain = UWORDToGain(message.GetDataBufferUWORD(0));
        }
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

// Appends a parameter in the form in which EntrypointMessage reads it, so that another object with
// the same parameters can be linked to it directly. NUMBER_OF_SOURCES goes out only, being derived
// from the list. An unknown method appends nothing.
void cSourceSelectorController::AppendParameterValue(UWORD method, cJVNetMessage& message) const
{
    const sSourceSelectorControllerSettings& settings = *mSettings;
    if (method == SOURCES)
    {
        for (const sChannelStripKey& source : settings.mSources)
        {
            message.AppendDataBufferUBYTE(UBYTE(source.mChannelStripType));
            message.AppendDataBufferUBYTE(source.mChannelStripTypeNumber);
        }
    }
    else if (method == OUTPUT_CHANNEL)
    {
        message.AppendDataBufferUBYTE(UBYTE(settings.mOutputChannel.mChannelStripType));
        message.AppendDataBufferUBYTE(settings.mOutputChannel.mChannelStripTypeNumber);
    }
    else if (method >= SOURCE_LEVEL && method < SOURCE_LEVEL + kNumberOfSources)
    {
        message.AppendDataBufferUWORD(GainToUWORD(settings.mSourceLevels[method - SOURCE_LEVEL]));
    }
    else if (method >= SOURCE_NAME && method < SOURCE_NAME + kNumberOfSources)
    {
        const sSourceSelectorLabel& label = settings.mLabels[method - SOURCE_NAME];
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(label.mName), sizeof(label.mName));
    }
    else if (method >= SOURCE_COLOUR && method < SOURCE_COLOUR + kNumberOfSources)
    {
        message.AppendDataBufferUBYTE(settings.mLabels[method - SOURCE_COLOUR].mColour);
    }
    else if (method == FADE_IN_TIME || method == FADE_OUT_TIME)
    {
        message.AppendDataBufferUWORD(method == FADE_IN_TIME ? settings.mFadeInTime : settings.mFadeOutTime);
    }
    else if (method == NUMBER_OF_SOURCES)
    {
        message.AppendDataBufferUBYTE(mNumberOfSources);
    }
    else if (method == SELECTED_SOURCE)
    {
        message.AppendDataBufferUBYTE(settings.mSelectedSource);
    }
    else if (method >= SEND_GAIN && method < SEND_GAIN + kNumberOfSources)
    {
        message.AppendDataBufferUWORD(GainToUWORD(mSendGains[method - SEND_GAIN].mCurrentGain));
    }
}

void cSourceSelectorController::InformParameter(UWORD method)
{
    // Spares building a message that nobody would get, which matters during fades, when this runs
    // for each moving send on every frame.
    if (!HasSubscribers(method))
    {
        return;
    }
    // One message object serves informs, updates and replies alike, so each use empties it and
    // sets all four address fields afresh.
    mMessage.SetLength(0);
    AppendParameterValue(method, mMessage);
    mMessage.mConnectionId = kNoConnection;
    mMessage.mDestination = kNoHandle;
    mMessage.mSource = mHandle;
    mMessage.mMethod = method;
    InformOtherObjects(mMessage);
}

void cSourceSelectorController::InformParameters(UWORD first, int count)
{
    for (int i = 0; i < count; ++i)
    {
        InformParameter(UWORD(first + i));
    }
}

void cSourceSelectorController::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                UWORD sourceMethod)
{
    // The range test relies on SOURCES being the first of this object's own parameters and
    // END_OF_PARAMETERS standing just past the last.
    if (sourceMethod < SOURCES || sourceMethod >= END_OF_PARAMETERS)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    mMessage.SetLength(0);
    AppendParameterValue(sourceMethod, mMessage);
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = mHandle;
    // The subscriber gets the value under its own method number, which may differ from the number
    // the parameter has here.
    mMessage.mMethod = destinationMethod;
    SyscallSendMessage(mMessage);
}

// ---------------------------------------------------------------- status

void cSourceSelectorController::ReplyStatus(const cJVNetMessage& request)
{
    mMessage.SetLength(0);
    WriteSourceSelectorControllerStatus(*mSettings, mMessage);
    mMessage.mConnectionId = request.mConnectionId;
    mMessage.mDestination = request.mSource;
    mMessage.mSource = mHandle;
    mMessage.mMethod = M_REPLY_OK;
    SyscallSendMessage(mMessage);
}

void cSourceSelectorController::GetStatus(const cJVNetMessage& request)
{
    ReplyStatus(request);
}

void cSourceSelectorController::UpdateCurrentStore(const cJVNetMessage& request)
{
    // Without tracking the status is sent at every request; with it, only if something has changed
    // since tracking was last set, and otherwise the answer is M_REPLY_FAIL. Answering does not
    // clear the mark, so further requests get the status too until SetTrackingChanges is called
    // again.
    if (!mTrackingChanges || mChanged)
    {
        ReplyStatus(request);
        return;
    }
    SendReply(request.mConnectionId, request.mSource, M_REPLY_FAIL);
}

bool cSourceSelectorController::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return false;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    // Cleared whether tracking goes on or off: changes are counted from this message onwards.
    mChanged = false;
    return true;
}

bool cSourceSelectorController::SetStatus(const cJVNetMessage& message)
{
    // Read into a copy, so that the settings in storage are still the old ones for removing the
    // links and for finding out what differs.
    sSourceSelectorControllerSettings incoming = *mSettings;
    if (!ReadSourceSelectorControllerStatus(message, incoming))
    {
        return false;
    }
    // From here the status is accepted. The old links go before the settings are replaced, and the
    // new ones are made only once right-hand inputs have been taken out of the incoming list.
    CreateAssignments(true);
    sSourceSelectorControllerSettings& settings = *mSettings;
    const bool outputChanged = !IsSameStripKey(settings.mOutputChannel, incoming.mOutputChannel);
    bool sourcesChanged = false;
    bool namesChanged = false;
    bool coloursChanged = false;
    for (int i = 0; i < kNumberOfSources; ++i)
    {
        sourcesChanged = sourcesChanged || !IsSameStripKey(settings.mSources[i], incoming.mSources[i]);
        // The comparison ends at the NUL, so only the visible part of a name counts as a change.
        namesChanged = namesChanged || strncmp(settings.mLabels[i].mName, incoming.mLabels[i].mName,
                                                       sizeof(incoming.mLabels[i].mName)) != 0;
        coloursChanged = coloursChanged || settings.mLabels[i].mColour != incoming.mLabels[i].mColour;
    }
    settings = incoming;
    const bool removed = CheckForAndRemoveStereoRHS();
    CreateAssignments(false);
    UpdateNumberOfSources();

    if (outputChanged)
    {
        InformParameter(OUTPUT_CHANNEL);
    }
    // The comparison above was made with the list as it came in; a removal after it has moved
    // sources and labels up, so it counts as a change of sources, names and colours alike.
    if (sourcesChanged || removed)
    {
        InformParameter(SOURCES);
    }
    // Levels, fade times and selection are small and are sent whether or not they differ.
    InformParameters(SOURCE_LEVEL, kNumberOfSources);
    InformParameter(FADE_IN_TIME);
    InformParameter(FADE_OUT_TIME);
    InformParameter(SELECTED_SOURCE);
    if (namesChanged || removed)
    {
        InformParameters(SOURCE_NAME, kNumberOfSources);
    }
    if (coloursChanged || removed)
    {
        InformParameters(SOURCE_COLOUR, kNumberOfSources);
    }
    return true;
}
