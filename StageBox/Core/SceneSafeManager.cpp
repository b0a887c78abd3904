/*
 * Keeps the flags that say which settings are scene safe and shares them with other objects over
 * messages. The flags live in a guarded storage block; a family block replaces one kind's records,
 * while an all-safes switch writes a channel's whole record and, for buses and DCA entries, the
 * related flags in other channels' records. Whether a channel is wholly safe is derived from the
 * flags and cached in mChannelAllSafe. The switches therefore follow one order: write the flags,
 * inform the changed families, then call UpdateAllChannelSafes, which compares with the cache and
 * informs the differences.
 */
#include "StageBox/Core/SceneSafeManager.h"

#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/LinkedSender.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "StageBox/Core/VXIdentification.h"

#include <cstring>

namespace
{
using cFilter = cStageBoxSceneSafesOrRecallFilter;

constexpr UWORD kMixerConfigurationPart = cFilter::kNumberOfMessageParts;
constexpr UWORD kVirtualSoundcheck = sStageBoxOtherSceneSafeRecallFilter::CHANNEL_MAPPER + 3;

// Where each kind of channel starts among the 224 cached all-safes flags.
constexpr UWORD kFirstInput = 0;
// Each kind starts where the one before it ends, so a channel's kind is found by testing these
// limits in rising order, and its number within the kind by subtracting the start.
constexpr UWORD kFirstMix = kFirstInput + cFilter::kNumberOfInputs;
constexpr UWORD kFirstFXSend = kFirstMix + cFilter::kNumberOfMixes;
constexpr UWORD kFirstFXReturn = kFirstFXSend + cFilter::kNumberOfFXSends;
constexpr UWORD kFirstDCA = kFirstFXReturn + cFilter::kNumberOfFXReturnRecords;
static_assert(kFirstDCA + cFilter::kNumberOfDCAs == cSceneSafeManager::kNumberOfChannels, "224 channels");

// An FX send record: level, mute, IEM/wedge, then the 24 memberships.
constexpr UWORD kFXSendMembership = 3;

// Indexed by part number. Parts count from 1, so entry 0 is not looked up; the last entry is the
// mixer configuration, which SetStatusElement checks.
constexpr UWORD kFamilyLengths[] = {0,
                                    cFilter::kInputMessageLength,
                                    cFilter::kMixMessageLength,
                                    cFilter::kFXMessageLength,
                                    cFilter::kFXSendMessageLength,
                                    cFilter::kFXReturnMessageLength,
                                    cFilter::kDCAMessageLength,
                                    cFilter::kOtherMessageLength,
                                    sMixerConfigurationSettings::kJVNetMessageLength};

// Works because a flag is one byte and a byte of 1 reads as true. The assert proves only that the
// record can be overwritten as bytes; a record with a member other than a flag must not be passed.
template <typename tRecord>
void SetWholeRecord(tRecord& record, bool on)
{
    static_assert(std::is_trivially_copyable<tRecord>::value, "a record is its flags");
    memset(static_cast<void*>(&record), on ? 1 : 0, sizeof(record));
}

// Default settings for a manager without an identification. Being static, they outlive the call,
// so a reference to them can be returned.
const sMixerConfigurationSettings& NoBuses()
{
    static const sMixerConfigurationSettings kNone;
    return kNone;
}

const sInputConfigurationSettings& MonoInputs()
{
    static const sInputConfigurationSettings kMono;
    return kMono;
}
} // namespace

cSceneSafeManager::cSceneSafeManager(const char* name, cNonVolatileStorageManager& storage,
                                     const cVXIdentification* identification)
    : cNetObject(name, kNumberOfParameters, false, false), mIdentification(identification)
{
    // The single flag is switched on after Reset so that it is not overwritten, and the guards are
    // written last so that they enclose a finished filter.
    if (!mSafes.Take(storage, SENTINEL_BEGINNING, SENTINEL_END, GetName()))
    {
        mSafes->Reset();
        mSafes->GetOtherSceneSafeRecallFilter().mFlags[kVirtualSoundcheck] = true;
        mSafes->SetMixerConfiguration(CurrentMixerConfiguration());
        mSafes.WriteGuards();
    }
    for (UWORD channel = 0; channel < kNumberOfChannels; ++channel)
    {
        // The cache is filled without informing anyone; UpdateAllChannelSafes later reports
        // departures from these values.
        mChannelAllSafe[channel] = ComputeChannelAllSafe(channel);
    }
}

cSceneSafeManager::~cSceneSafeManager()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

const sMixerConfigurationSettings& cSceneSafeManager::CurrentMixerConfiguration() const
{
    return mIdentification != nullptr ? mIdentification->GetMixerConfiguration() : NoBuses();
}

const sInputConfigurationSettings& cSceneSafeManager::CurrentInputConfiguration() const
{
    return mIdentification != nullptr ? mIdentification->GetInputStereoConfiguration() : MonoInputs();
}

// Inputs 2n and 2n + 1 form pair n: input 6 is the left of pair 3, input 7 is no left side. The
// range test comes before the lookup, so inputs past the last pair count as mono.
bool cSceneSafeManager::IsInputStereoLeft(UBYTE input) const
{
    return input % 2 == 0 && input / 2 < sIPStereoConfigurationData::kNumberOfInputPairs &&
           CurrentInputConfiguration().mIsStereo[input / 2];
}

void cSceneSafeManager::NewMixerConfiguration()
{
    mSafes->FitFilterToMixerConfig(CurrentMixerConfiguration());
}

// ---- messages ----

void cSceneSafeManager::EntrypointMessage(cJVNetMessage& message)
{
    const UWORD method = message.mMethod;
    if (method == M_ALL_SET_CURRENT_STORE)
    {
        SetStatus(message);
        return;
    }
    if (method == M_ALL_GET_CURRENT_STORE)
    {
        GetStatus(message);
        return;
    }
    if (method < PARAMETER_BASE || method >= PARAMETER_BASE + kNumberOfParameters)
    {
        if (method == M_OBJECT_ADD_TO_INFORM_LIST || method == M_OBJECT_REMOVE_FROM_INFORM_LIST)
        {
            // The same message also goes on to the base class; noting the link here is what lets
            // IsTakenSender accept that sender's parameters later.
            NoteRemoteLink(message);
        }
        cNetObject::EntrypointMessage(message);
        return;
    }
    // The sender check covers parameters only: whole-status messages and the base class's own
    // methods have been dealt with above.
    if (!IsTakenSender(message))
    {
        DEBUG_ERR_TRACE("%s: parameter %d from connection %d handle %d, which no link put here; dropped", GetName(),
                        int(method - PARAMETER_BASE), int(message.mConnectionId), int(message.mSource));
        return;
    }
    const UWORD parameter = method - PARAMETER_BASE;
    if (parameter == 0)
    {
        return;
    }
    // The parameter number picks the handler by rising limits: the families, the other safes, one
    // switch per channel, then one per preamp.
    if (parameter < kOtherParameter)
    {
        if (SetFamily(parameter, message))
        {
            InformOtherObjects(message);
        }
    }
    else if (parameter == kOtherParameter)
    {
        if (SetOtherSceneSafes(message))
        {
            InformOtherObjects(message);
            UpdateAllChannelSafes();
        }
    }
    else if (parameter < kFirstLocalPreamp)
    {
        SetAllSafeFromMessage(parameter, message);
    }
    else
    {
        SetPreampFromMessage(parameter, message);
    }
}

void cSceneSafeManager::NoteRemoteLink(const cJVNetMessage& message)
{
    // Links made in this process are noted by its own builder.
    if (!mLinkedSendersOnly || message.mConnectionId == kLocalConnection ||
        message.GetLength() < kRemoveFromInformListPayloadLength)
    {
        return;
    }
    // Add and remove messages are read at the same places: the linked handle at byte 2 and this
    // object's method at byte 6.
    const UWORD handle = message.GetDataBufferUWORD(2);
    const UWORD ownMethod = message.GetDataBufferUWORD(6);
    if (handle == message.mSource)
    {
        return;
    }
    NoteLinkedSender(message.mConnectionId, handle, ownMethod, message.mMethod == M_OBJECT_ADD_TO_INFORM_LIST);
}

bool cSceneSafeManager::IsTakenSender(const cJVNetMessage& message) const
{
    return !mLinkedSendersOnly || nLinkedSender::IsLinkedSender(message, *this);
}

// part indexes kFamilyLengths without a range check, so callers must pass a family's number. The
// length has to match exactly; a shorter or longer block changes nothing.
bool cSceneSafeManager::SetFamily(UWORD part, const cJVNetMessage& message)
{
    if (message.GetLength() != kFamilyLengths[part])
    {
        DEBUG_ERR_TRACE("%s: family %d block of %d bytes refused (expected %d)", GetName(), int(part),
                        int(message.GetLength()), int(kFamilyLengths[part]));
        return false;
    }
    return mSafes->GetPartFromJVNetMessage(int(part), message, 0);
}

// The block rewrites the preamp flags all at once, yet each flag also has a parameter of its own.
// The copy taken beforehand shows which flags changed, and only the subscribers of those
// parameters are told.
bool cSceneSafeManager::SetOtherSceneSafes(const cJVNetMessage& message)
{
    bool before[kNumberOfPreamps];
    for (UWORD i = 0; i < kNumberOfPreamps; ++i)
    {
        before[i] = *PreampFlag(i);
    }
    if (!SetFamily(kOtherParameter, message))
    {
        return false;
    }
    for (UWORD i = 0; i < kNumberOfPreamps; ++i)
    {
        if (*PreampFlag(i) != before[i])
        {
            InformParameterUBYTE(PARAMETER_BASE + kFirstLocalPreamp + i, *PreampFlag(i) ? 1 : 0);
        }
    }
    return true;
}

void cSceneSafeManager::SetAllSafeFromMessage(UWORD parameter, const cJVNetMessage& message)
{
    if (message.GetLength() != 1)
    {
        DEBUG_ERR_TRACE("%s: all-safes switch %d of %d bytes refused", GetName(), int(parameter),
                        int(message.GetLength()));
        return;
    }
    const bool on = message.GetDataBufferUBYTE(0) != 0;
    // Channel numbers run through all kinds: parameter kFirstInputAllSafe + kFirstMix + 2 gives
    // channel kFirstMix + 2, which fails the input test, passes the next one and becomes mix 2.
    const UWORD channel = parameter - kFirstInputAllSafe;
    if (channel < kFirstMix)
    {
        SetInputChannelAllSceneSafe(UBYTE(channel - kFirstInput), on);
    }
    else if (channel < kFirstFXSend)
    {
        SetMixChannelAllSafe(UBYTE(channel - kFirstMix), on);
    }
    else if (channel < kFirstFXReturn)
    {
        SetFXSendChannelAllSafe(UBYTE(channel - kFirstFXSend), on);
    }
    else if (channel < kFirstDCA)
    {
        SetFXReturnChannelAllSafe(UBYTE(channel - kFirstFXReturn), on);
    }
    else
    {
        SetDCAChannelAllSafe(UBYTE(channel - kFirstDCA), on);
    }
    InformOtherObjects(message);
}

void cSceneSafeManager::SetPreampFromMessage(UWORD parameter, const cJVNetMessage& message)
{
    if (message.GetLength() != 1)
    {
        DEBUG_ERR_TRACE("%s: preamp safe %d of %d bytes refused", GetName(), int(parameter),
                        int(message.GetLength()));
        return;
    }
    *PreampFlag(parameter - kFirstLocalPreamp) = message.GetDataBufferUBYTE(0) != 0;
    // A preamp flag is also part of the block of other safes, so that family's subscribers get the
    // block, and those of the single parameter get the message itself.
    InformFamily(kOtherParameter);
    InformOtherObjects(message);
}

// Maps one running number onto the local sockets, then the PZ port's, then those of port B. After
// both subtractions, a rest of kNumberOfExpanderSockets + 3 is socket 3 of port B's expander 1.
// The caller keeps index below kNumberOfPreamps. The result points into mSafes, so writing through
// it changes the stored flag.
bool* cSceneSafeManager::PreampFlag(UWORD index)
{
    cFilter& safes = *mSafes;
    if (index < cFilter::kNumberOfLocalInputs)
    {
        return &safes.GetLocalInputSceneSafeRecallFilter(UBYTE(index)).mFlags[0];
    }
    index -= cFilter::kNumberOfLocalInputs;
    if (index < cFilter::kNumberOfExpanderSockets)
    {
        return &safes.GetPZPortSceneSafeRecallFilter(UBYTE(index)).mFlags[0];
    }
    index -= cFilter::kNumberOfExpanderSockets;
    return &safes.GetPortBSceneSafeRecallFilter(UBYTE(index / cFilter::kNumberOfExpanderSockets),
                                                UBYTE(index % cFilter::kNumberOfExpanderSockets))
                .mFlags[0];
}

// ---- status ----

void cSceneSafeManager::GetStatus(const cJVNetMessage& request)
{
    // Sends the status as a series: the version byte alone, then one message per part. The same
    // reply is used again so that its addressing holds for the whole series. SetStatus tells the
    // parts apart by their order, so the order here must not change.
    cJVNetMessage reply;
    reply.mConnectionId = request.mConnectionId;
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = M_REPLY_OK;
    reply.SetLength(1);
    reply.SetDataBufferUBYTE(kStatusVersion, 0);
    SyscallSendMessage(reply);
    for (UWORD part = 1; part <= kMixerConfigurationPart; ++part)
    {
        mSafes->AddPartToJVNetMessage(int(part), reply);
        SyscallSendMessage(reply);
    }
}

// Takes one message of the series per call. mSetStatusStage is the number of the part expected
// next, 0 for the version byte, and returns to 0 after the last.
void cSceneSafeManager::SetStatus(const cJVNetMessage& message)
{
    if (SetStatusElement(message))
    {
        mSetStatusStage = (mSetStatusStage + 1) % kNumberOfStatusMessages;
    }
    // Runs after each message of the series, taken or not, so the all-safes reflect what has
    // arrived so far.
    UpdateAllChannelSafes();
    InformFamilies({1, 2, 3, 4, 5, 6, 7});
}

// True when the element was taken and the sequence moves on.
bool cSceneSafeManager::SetStatusElement(const cJVNetMessage& message)
{
    // A wrong version leaves the stage at 0, so a series can only begin with a valid version byte.
    if (mSetStatusStage == 0)
    {
        if (message.GetLength() != 1 || message.GetDataBufferUBYTE(0) != kStatusVersion)
        {
            DEBUG_ERR_TRACE("Version mismatch");
            return false;
        }
        return true;
    }
    const UWORD part = UWORD(mSetStatusStage);
    if (part < kMixerConfigurationPart)
    {
        // A damaged element is refused, but the sequence still moves on so
        // the rest of it lands in its own places.
        SetFamily(part, message);
        return true;
    }
    // The flags were fitted by the sender; they now name the current buses.
    if (message.GetLength() != kFamilyLengths[part])
    {
        DEBUG_ERR_TRACE("%s: mixer configuration of %d bytes refused", GetName(), int(message.GetLength()));
    }
    // The received configuration is not copied: whatever its length, the current one is set and
    // the series ends.
    mSafes->SetMixerConfiguration(CurrentMixerConfiguration());
    return true;
}

// ---- publishing ----

void cSceneSafeManager::SendFamily(UWORD part, cJVNetMessage& message) const
{
    // Only fills the message; the caller addresses and sends it.
    mSafes->AddPartToJVNetMessage(int(part), message);
}

void cSceneSafeManager::InformFamily(UWORD part)
{
    const UWORD method = PARAMETER_BASE + part;
    // Without subscribers the block is not even built.
    if (!HasSubscribers(method))
    {
        return;
    }
    cJVNetMessage message;
    message.mMethod = method;
    message.mSource = GetHandle();
    SendFamily(part, message);
    InformOtherObjects(message);
}

void cSceneSafeManager::InformFamilies(std::initializer_list<UWORD> parts)
{
    for (UWORD part : parts)
    {
        InformFamily(part);
    }
}

UWORD cSceneSafeManager::AllSafeParameterOf(UWORD channel) const
{
    return kFirstInputAllSafe + channel;
}

// The present bus and input configurations go into the test along with the flags, so they are
// fetched anew on each call.
bool cSceneSafeManager::ComputeChannelAllSafe(UWORD channel) const
{
    const cFilter& safes = *mSafes;
    const sMixerConfigurationSettings& mixes = CurrentMixerConfiguration();
    const sInputConfigurationSettings& inputs = CurrentInputConfiguration();
    if (channel < kFirstMix)
    {
        return safes.GetInputSceneSafeAreAllFiltersSet(UBYTE(channel - kFirstInput), mixes, inputs);
    }
    if (channel < kFirstFXSend)
    {
        return safes.GetMixSceneSafeAreAllFiltersSet(UBYTE(channel - kFirstMix), mixes, inputs);
    }
    if (channel < kFirstFXReturn)
    {
        return safes.GetFXSendSceneSafeAreAllFiltersSet(UBYTE(channel - kFirstFXSend), mixes, inputs);
    }
    if (channel < kFirstDCA)
    {
        return safes.GetFXReturnSceneSafeAreAllFiltersSet(UBYTE(channel - kFirstFXReturn), mixes);
    }
    return safes.GetDCASceneSafeAreAllFiltersSet(UBYTE(channel - kFirstDCA), mixes, inputs);
}

// Goes through all kinds of channel because one switch reaches into others: making a mix safe also
// writes send flags in the input records, which can complete an input's all-safe. Only differences
// from the cache are sent, and the cache is set before the message goes out.
void cSceneSafeManager::UpdateAllChannelSafes()
{
    for (UWORD channel = 0; channel < kNumberOfChannels; ++channel)
    {
        // The right side of an FX return pair shows through its left.
        if (channel >= kFirstFXReturn && channel < kFirstDCA && (channel - kFirstFXReturn) % 2 != 0)
        {
            continue;
        }
        const bool allSafe = ComputeChannelAllSafe(channel);
        if (allSafe != mChannelAllSafe[channel])
        {
            mChannelAllSafe[channel] = allSafe;
            InformParameterUBYTE(PARAMETER_BASE + AllSafeParameterOf(channel), allSafe ? 1 : 0);
        }
    }
}

void cSceneSafeManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                        UWORD sourceMethod)
{
    // Parameter 0 carries no value here and goes to the base class with the methods outside the
    // range, hence <= and not <.
    if (sourceMethod <= PARAMETER_BASE || sourceMethod >= PARAMETER_BASE + kNumberOfParameters)
    {
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        return;
    }
    const UWORD parameter = sourceMethod - PARAMETER_BASE;
    cJVNetMessage answer;
    if (parameter <= kOtherParameter)
    {
        SendFamily(parameter, answer);
    }
    else
    {
        // The all-safes are answered from the cache, the preamp flags from the filter itself. The
        // cast is needed because PreampFlag is not const; the flag is only read here.
        const bool on = parameter < kFirstLocalPreamp
                            ? mChannelAllSafe[parameter - kFirstInputAllSafe]
                            : *const_cast<cSceneSafeManager*>(this)->PreampFlag(parameter - kFirstLocalPreamp);
        answer.SetLength(1);
        answer.SetDataBufferUBYTE(on ? 1 : 0, 0);
    }
    answer.mConnectionId = connectionId;
    answer.mDestination = handle;
    answer.mSource = GetHandle();
    answer.mMethod = destinationMethod;
    SyscallSendMessage(answer);
}

// ---- all-safes switches ----

void cSceneSafeManager::SetInputChannelAllSceneSafe(UBYTE input, bool on)
{
    if (input >= cFilter::kNumberOfInputs)
    {
        DEBUG_ERR_TRACE("%s: no input %d", GetName(), int(input));
        return;
    }
    SetWholeRecord(mSafes->GetInputSceneSafeRecallFilter(input), on);
    // Switching the left side of a stereo pair takes the right with it: with pair 3 stereo, input
    // 6 sets records 6 and 7, while input 7 sets record 7 alone.
    if (IsInputStereoLeft(input) && input + 1 < cFilter::kNumberOfInputs)
    {
        SetWholeRecord(mSafes->GetInputSceneSafeRecallFilter(UBYTE(input + 1)), on);
    }
    InformFamily(1);
    UpdateAllChannelSafes();
}

// Marks the sends that feed one mix. In a source's record the on, level and pan flags are three
// runs indexed by mix, so mix 4 is the fifth flag of each run. Only flags are written; the callers
// inform the families and update the all-safes.
void cSceneSafeManager::SetSendsToMix(UBYTE mix, bool on, bool groupMixesOnly)
{
    using sInput = sInputSceneSafeRecallFilterBase;
    using sMix = sMixSceneSafeRecallFilter;
    for (UBYTE i = 0; i < cFilter::kNumberOfInputs; ++i)
    {
        sInput& input = mSafes->GetInputSceneSafeRecallFilter(i);
        input.mFlags[sInput::SEND_ON + mix] = input.mFlags[sInput::SEND_LEVEL + mix] =
            input.mFlags[sInput::SEND_PAN + mix] = on;
    }
    for (UBYTE r = 0; r < cFilter::kNumberOfFXReturnRecords; ++r)
    {
        sInput& fxReturn = mSafes->GetFXReturnSceneSafeRecallFilter(r);
        fxReturn.mFlags[sInput::SEND_ON + mix] = fxReturn.mFlags[sInput::SEND_LEVEL + mix] =
            fxReturn.mFlags[sInput::SEND_PAN + mix] = on;
    }
    const sMixerConfigurationSettings& configuration = CurrentMixerConfiguration();
    for (UBYTE m = 0; m < cFilter::kNumberOfMixes; ++m)
    {
        const eChannelStripType type = configuration.GetChannelStripTypeFromMixNumber(m);
        // SetFXSendChannelAllSafe asks for group mixes only; SetMixAllRoutingSafe has the record
        // of each mix written, whatever its type.
        if (groupMixesOnly && type != MONO_GROUP_CHANNEL && type != STEREO_GROUP_CHANNEL)
        {
            continue;
        }
        sMix& source = mSafes->GetMixSceneSafeRecallFilter(m);
        source.mFlags[sMix::SEND_ON + mix] = source.mFlags[sMix::SEND_LEVEL + mix] =
            source.mFlags[sMix::SEND_PAN + mix] = on;
    }
}

// Marks the routing into a bus. Those flags lie in the records of the sources, not in the mix's
// own record, which SetMixChannelAllSafe writes itself. Which flags they are depends on the type
// the current configuration gives the mix.
void cSceneSafeManager::SetMixAllRoutingSafe(UBYTE mix, bool on)
{
    using sInput = sInputSceneSafeRecallFilterBase;
    using sMix = sMixSceneSafeRecallFilter;
    const eChannelStripType type = CurrentMixerConfiguration().GetChannelStripTypeFromMixNumber(mix);
    switch (type)
    {
    case MONO_GROUP_CHANNEL:
    case STEREO_GROUP_CHANNEL:
        // A group is fed by assignment, one flag per source, and only from inputs and FX returns,
        // so no mix record is touched.
        for (UBYTE i = 0; i < cFilter::kNumberOfInputs; ++i)
        {
            mSafes->GetInputSceneSafeRecallFilter(i).mFlags[sInput::GROUP_ASSIGN + mix] = on;
        }
        for (UBYTE r = 0; r < cFilter::kNumberOfFXReturnRecords; ++r)
        {
            mSafes->GetFXReturnSceneSafeRecallFilter(r).mFlags[sInput::GROUP_ASSIGN + mix] = on;
        }
        return;
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
        SetSendsToMix(mix, on, false);
        return;
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL:
        // Matrix sends have on, level and pan flags of their own, and here the mixes are sources
        // as well as the inputs and FX returns.
        for (UBYTE i = 0; i < cFilter::kNumberOfInputs; ++i)
        {
            sInput& input = mSafes->GetInputSceneSafeRecallFilter(i);
            input.mFlags[sInput::MATRIX_ON + mix] = input.mFlags[sInput::MATRIX_LEVEL + mix] =
                input.mFlags[sInput::MATRIX_PAN + mix] = on;
        }
        for (UBYTE r = 0; r < cFilter::kNumberOfFXReturnRecords; ++r)
        {
            sInput& fxReturn = mSafes->GetFXReturnSceneSafeRecallFilter(r);
            fxReturn.mFlags[sInput::MATRIX_ON + mix] = fxReturn.mFlags[sInput::MATRIX_LEVEL + mix] =
                fxReturn.mFlags[sInput::MATRIX_PAN + mix] = on;
        }
        for (UBYTE m = 0; m < cFilter::kNumberOfMixes; ++m)
        {
            sMix& source = mSafes->GetMixSceneSafeRecallFilter(m);
            source.mFlags[sMix::MATRIX_ON + mix] = source.mFlags[sMix::MATRIX_LEVEL + mix] =
                source.mFlags[sMix::MATRIX_PAN + mix] = on;
        }
        return;
    // The main channel has no routing flags to set here; the case keeps it from being traced as an
    // unknown type.
    case MAIN_CHANNEL:
        return;
    default:
        DEBUG_ERR_TRACE("Unhandled Channel Type for Mix Channel %d", int(mix));
        return;
    }
}

void cSceneSafeManager::SetMixChannelAllSafe(UBYTE mix, bool on)
{
    if (mix >= cFilter::kNumberOfMixes)
    {
        DEBUG_ERR_TRACE("%s: no mix %d", GetName(), int(mix));
        return;
    }
    // The test of mix + 1 keeps the last mix from reaching past the records.
    const bool pair = CurrentMixerConfiguration().IsMixChannelStereoLHS(mix) && mix + 1 < cFilter::kNumberOfMixes;
    SetWholeRecord(mSafes->GetMixSceneSafeRecallFilter(mix), on);
    SetMixAllRoutingSafe(mix, on);
    if (pair)
    {
        // Each side of a stereo mix has its own record and its own place in the sources' send
        // flags, so the right side needs both steps too.
        SetWholeRecord(mSafes->GetMixSceneSafeRecallFilter(UBYTE(mix + 1)), on);
        SetMixAllRoutingSafe(UBYTE(mix + 1), on);
    }
    // Families 1, 5 and 2 are the inputs, FX returns and mixes, the kinds whose records may have
    // been written above.
    InformFamilies({1, 5, 2});
    UpdateAllChannelSafes();
}

void cSceneSafeManager::SetFXSendChannelAllSafe(UBYTE fxSend, bool on)
{
    if (fxSend >= cFilter::kNumberOfFXSends)
    {
        DEBUG_ERR_TRACE("%s: no FX send %d", GetName(), int(fxSend));
        return;
    }
    SetWholeRecord(mSafes->GetFXSendSceneSafeRecallFilter(fxSend), on);
    const sMixerConfigurationSettings& configuration = CurrentMixerConfiguration();
    // The FX number leads to a strip key and the key to a bus number. A number outside the mixes
    // leaves the routing alone, and just the FX send's own record changes.
    const UBYTE bus = configuration.GetNumberOfMixChannel(configuration.GetChannelStripKeyFromFXNumber(fxSend));
    if (bus < cFilter::kNumberOfMixes)
    {
        SetSendsToMix(bus, on, true);
        if (configuration.IsMixChannelStereoLHS(bus) && bus + 1 < cFilter::kNumberOfMixes)
        {
            SetSendsToMix(UBYTE(bus + 1), on, true);
        }
    }
    InformFamilies({1, 4, 5, 2});
    UpdateAllChannelSafes();
}

void cSceneSafeManager::SetFXReturnChannelAllSafe(UBYTE record, bool on)
{
    if (record >= cFilter::kNumberOfFXReturnRecords)
    {
        DEBUG_ERR_TRACE("%s: no FX return %d", GetName(), int(record));
        return;
    }
    SetWholeRecord(mSafes->GetFXReturnSceneSafeRecallFilter(record), on);
    // FX returns are paired by number, whatever the configuration: record 4 takes 5 with it,
    // record 5 changes alone. The number of records must stay even, or record + 1 could pass the
    // end.
    if (record % 2 == 0)
    {
        SetWholeRecord(mSafes->GetFXReturnSceneSafeRecallFilter(UBYTE(record + 1)), on);
    }
    InformFamily(5);
    UpdateAllChannelSafes();
}

// A channel's membership of a DCA entry is a flag in the channel's own record, so making one entry
// safe means writing that flag in the records of four kinds of channel.
void cSceneSafeManager::SetMembership(UBYTE entry, bool on)
{
    for (UBYTE i = 0; i < cFilter::kNumberOfInputs; ++i)
    {
        mSafes->GetInputSceneSafeRecallFilter(i).mFlags[sInputSceneSafeRecallFilterBase::DCA_MEMBERSHIP + entry] = on;
    }
    for (UBYTE r = 0; r < cFilter::kNumberOfFXReturnRecords; ++r)
    {
        mSafes->GetFXReturnSceneSafeRecallFilter(r).mFlags[sInputSceneSafeRecallFilterBase::DCA_MEMBERSHIP + entry] =
            on;
    }
    for (UBYTE m = 0; m < cFilter::kNumberOfMixes; ++m)
    {
        mSafes->GetMixSceneSafeRecallFilter(m).mFlags[sMixSceneSafeRecallFilter::DCA_MEMBERSHIP + entry] = on;
    }
    for (UBYTE s = 0; s < cFilter::kNumberOfFXSends; ++s)
    {
        // Three flags come before the memberships in an FX send record, so entry 0 is flag 3 and
        // entry 23 is flag 26.
        mSafes->GetFXSendSceneSafeRecallFilter(s).mFlags[kFXSendMembership + entry] = on;
    }
}

void cSceneSafeManager::SetDCAChannelAllSafe(UBYTE entry, bool on)
{
    if (entry >= cFilter::kNumberOfDCAs)
    {
        DEBUG_ERR_TRACE("%s: no DCA entry %d", GetName(), int(entry));
        return;
    }
    SetWholeRecord(mSafes->GetDCASceneSafeRecallFilter(entry), on);
    SetMembership(entry, on);
    // Families 3 and 7 are left out because neither the entry's own record nor the memberships
    // belong to them.
    InformFamilies({1, 2, 4, 5, 6});
    UpdateAllChannelSafes();
}

// ---- preamps ----

void cSceneSafeManager::SetPreampSafe(UBYTE socket, bool on)
{
    // socket counts from 0 within the local inputs, which come first, so it is the PreampFlag
    // index as it stands. A socket out of range is ignored.
    if (socket < cFilter::kNumberOfLocalInputs)
    {
        *PreampFlag(socket) = on;
        InformFamily(kOtherParameter);
    }
}

void cSceneSafeManager::SetKessrinPreampSafe(UBYTE socket, bool on)
{
    // Checked before the shift past the local inputs: a larger socket would land among the flags
    // of port B.
    if (socket < cFilter::kNumberOfExpanderSockets)
    {
        *PreampFlag(UWORD(cFilter::kNumberOfLocalInputs + socket)) = on;
        InformFamily(kOtherParameter);
    }
}

void cSceneSafeManager::SetPortBPlusKessrinPreampSafe(UWORD socket, bool on)
{
    // One number runs through both port B expanders, so the limit is twice the sockets of one. The
    // index adds the two groups that come first, and PreampFlag splits the rest into expander and
    // socket again.
    if (socket < 2 * cFilter::kNumberOfExpanderSockets)
    {
        *PreampFlag(UWORD(cFilter::kNumberOfLocalInputs + cFilter::kNumberOfExpanderSockets + socket)) = on;
        InformFamily(kOtherParameter);
    }
}
