/*
 * Holds the state of one source selector behind getters that lock and copy, and turns each page
 * edit into a message queued to the object itself. The handlers in
 * SourceSelectorClientMessages.cpp take those messages, change the slots and then call the Inform
 * methods here to pass the new state on. Every edit of the slot list follows one order: change and
 * collapse under the sources mutex, release it, send the whole key list, then the data of the
 * slots that moved. The output's description is derived state, rebuilt whenever the output, the
 * mixer configuration or the connected channel's name changes.
 */
#include "Common/TouchScreen/UIManagers/SourceSelectorClient.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"

#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// Qt can queue a signal to another thread only if it knows the argument types by name, and these
// signals carry both types from the message thread to the GUI thread.
void RegisterTypes()
{
    // A function-local static is initialised once, so later selectors skip the registration.
    static const bool registered = [] {
        qRegisterMetaType<UBYTE>("UBYTE");
        qRegisterMetaType<sChannelStripKey>("sChannelStripKey");
        return true;
    }();
    (void)registered;
}

// The types an output description can name: groups to matrices.
bool IsDescribedMix(eChannelStripType type)
{
    return int(type) >= 2 && int(type) <= 10;
}
} // namespace

cSourceSelectorClient::cSourceSelectorClient(UBYTE index, const char* name)
    : QObject(nullptr), cNetObject(name, kNumberOfParameters), mIndex(index)
{
    RegisterTypes();
    for (UBYTE slot = 0; slot < kNumberOfSources; ++slot)
    {
        sSource& source = mSources[slot];
        source.mKey = sChannelStripKey();
        // The longest default, "Source19", is 8 characters and with its terminator just fills the
        // 9 bytes of mName.
        std::snprintf(source.mName, sizeof(source.mName), "Source%d", int(slot));
        source.mColour = eRGBLEDColours(0);
        mOnLevels[slot] = 0;
    }
    CreateAssignments();
    // Gives the description its first text, so GetOutputDescription is not blank before an output
    // arrives.
    SetOuputDescriptionKey();
}

cSourceSelectorClient::~cSourceSelectorClient()
{
    // DestroyDrivers may have unregistered the object earlier; the test makes the destructor skip
    // it then.
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSourceSelectorClient::DestroyDrivers()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

// Queues 64 links: the source list, the output, three for each of the 20 slots and the two fade
// times. Each joins equal parameter numbers on both sides, so the constants in the header must
// match the engine's. The three request methods above them make up the 67 parameters and are not
// linked, as they are meant for this object alone.
void cSourceSelectorClient::CreateAssignments()
{
    char controller[64];
    // The controllers are numbered from 1: index 0 links to "Source Select Controller 01".
    std::snprintf(controller, sizeof(controller), kControllerNameFormat, int(mIndex) + 1);
    const std::string source = nDiscoveryPrefixes::StageBox() + controller;
    const char* const own = GetName();
    auto link = [&](UWORD parameter) {
        cAudioDriver::QueueLinkCommand(source.c_str(), parameter, own, parameter, false, true, true);
    };
    link(SOURCES_PARAMETER);
    link(OUTPUT_PARAMETER);
    for (UBYTE slot = 0; slot < kNumberOfSources; ++slot)
    {
        link(UWORD(ON_LEVEL_PARAMETER + slot));
        link(UWORD(NAME_PARAMETER + slot));
        link(UWORD(COLOUR_PARAMETER + slot));
    }
    link(FADE_IN_PARAMETER);
    link(FADE_OUT_PARAMETER);
}

// ---------------------------------------------------------------- reading

bool cSourceSelectorClient::CheckSlot(UBYTE slot) const
{
    if (slot >= kNumberOfSources)
    {
        DEBUG_ERR_TRACE("SourceChannel %d < %d", int(slot), int(kNumberOfSources));
        return false;
    }
    return true;
}

sChannelStripKey cSourceSelectorClient::GetOutputChannelStripKey() const
{
    QMutexLocker lock(&mOutputMutex);
    return mOutput;
}

QString cSourceSelectorClient::GetOutputDescription() const
{
    QMutexLocker lock(&mDescriptionMutex);
    return mDescription;
}

sChannelStripKey cSourceSelectorClient::GetSourceChannelStripKey(UBYTE slot) const
{
    if (!CheckSlot(slot))
    {
        return sChannelStripKey();
    }
    QMutexLocker lock(&mSourcesMutex);
    return mSources[slot].mKey;
}

QString cSourceSelectorClient::GetSourceChannelName(UBYTE slot) const
{
    if (!CheckSlot(slot))
    {
        return QString();
    }
    QMutexLocker lock(&mSourcesMutex);
    // Reading up to the terminator is sound because each writer of mName leaves at least its last
    // byte zero.
    return QString::fromLatin1(mSources[slot].mName);
}

eRGBLEDColours cSourceSelectorClient::GetSourceChannelColour(UBYTE slot) const
{
    if (!CheckSlot(slot))
    {
        return eRGBLEDColours(0);
    }
    QMutexLocker lock(&mSourcesMutex);
    return mSources[slot].mColour;
}

bool cSourceSelectorClient::IsAux(eChannelStripType type)
{
    return int(type) == 4 || int(type) == 5;
}

// Source types that may not feed an aux output: the auxes themselves (4 and 5) and type 8.
// CanSetSourceChannelStripKey refuses them and TrimAllInvalidChannels removes them, so both follow
// a change made here.
bool cSourceSelectorClient::IsInvalidWithAuxOutput(eChannelStripType type)
{
    return IsAux(type) || int(type) == 8;
}

// Tells a page whether a strip may be chosen: clearing a slot is allowed, a type that cannot feed
// an aux output is refused while the output is an aux, and so is a strip that some slot already
// holds. UISetSourceChannelStripKey checks the slot alone, so this has to be asked separately.
bool cSourceSelectorClient::CanSetSourceChannelStripKey(sChannelStripKey key) const
{
    eChannelStripType output = NO_CHANNEL;
    {
        // The type is copied out and the lock released, as the sources mutex is taken below and no
        // two may be held together.
        QMutexLocker lock(&mOutputMutex);
        output = mOutput.mChannelStripType;
    }
    if (key.mChannelStripType == NO_CHANNEL)
    {
        return true;
    }
    if (IsAux(output) && IsInvalidWithAuxOutput(key.mChannelStripType))
    {
        return false;
    }
    QMutexLocker lock(&mSourcesMutex);
    for (const sSource& source : mSources)
    {
        if (IsSameStripKey(source.mKey, key))
        {
            return false;
        }
    }
    return true;
}

// Looks at the sources only and not at the output, so the answer matters just when the output is,
// or is becoming, an aux.
bool cSourceSelectorClient::InvalidChannelsPresent() const
{
    QMutexLocker lock(&mSourcesMutex);
    for (const sSource& source : mSources)
    {
        if (IsInvalidWithAuxOutput(source.mKey.mChannelStripType))
        {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- requests

void cSourceSelectorClient::SendToSelf(UWORD method, const UBYTE* bytes, UWORD length)
{
    // Local connection and own handle as the sender: the same sender test that EntrypointMessage
    // applies to the engine's messages is applied to these.
    cJVNetMessage message;
    message.mConnectionId = kLocalConnection;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    message.mMethod = method;
    message.AppendDataBufferUBYTES(bytes, length);
    SyscallSendMessage(message);
}

void cSourceSelectorClient::UISetOutputChannelStripKey(sChannelStripKey key)
{
    // The byte order is that of OUTPUT_PARAMETER, which lets the handler forward this very message
    // after changing its method.
    const UBYTE bytes[] = {UBYTE(key.mChannelStripType), key.mChannelStripTypeNumber};
    SendToSelf(SET_OUTPUT_REQUEST, bytes, sizeof(bytes));
}

void cSourceSelectorClient::UISetSourceChannelStripKey(UBYTE slot, sChannelStripKey key, bool takeNameAndColour)
{
    if (!CheckSlot(slot))
    {
        return;
    }
    // Slot, type, number, take flag: the four bytes SetSourceSelectSourceFromUI reads by position
    // and the handler table demands as a minimum.
    const UBYTE bytes[] = {slot, UBYTE(key.mChannelStripType), key.mChannelStripTypeNumber,
                           UBYTE(takeNameAndColour ? 1 : 0)};
    SendToSelf(SET_SOURCE_REQUEST, bytes, sizeof(bytes));
}

void cSourceSelectorClient::UISwapSourceChannelStripKey(UBYTE a, UBYTE b)
{
    if (!CheckSlot(a) || !CheckSlot(b))
    {
        return;
    }
    const UBYTE bytes[] = {a, b};
    SendToSelf(SWAP_SOURCES_REQUEST, bytes, sizeof(bytes));
}

// Either slot may be empty; the handler then moves the strip to the end of the list instead of
// leaving a hole.
void cSourceSelectorClient::UISetSourceChannelName(UBYTE slot, const QString& name)
{
    if (!CheckSlot(slot))
    {
        return;
    }
    // The engine and the other units keep 8-bit text: Latin-1 both ways, whatever the locale.
    const QByteArray text = name.left(kNameLength).toLatin1();
    // Zeroed first, so a short name is padded and the ninth byte stays a terminator: "Kick" goes
    // out as four letters and five zeros.
    UBYTE bytes[kNameMessageLength] = {};
    std::memcpy(bytes, text.constData(), size_t(std::min<int>(text.size(), kNameLength)));
    // Uses the engine's own parameter number and not a request, so NewName stores it and forwards
    // it to the linked objects. Colours go the same way.
    SendToSelf(UWORD(NAME_PARAMETER + slot), bytes, kNameMessageLength);
}

void cSourceSelectorClient::UISetSourceChannelColour(UBYTE slot, eRGBLEDColours colour)
{
    if (!CheckSlot(slot))
    {
        return;
    }
    const UBYTE bytes[] = {UBYTE(colour)};
    SendToSelf(UWORD(COLOUR_PARAMETER + slot), bytes, sizeof(bytes));
}

// ---------------------------------------------------------------- the output

void cSourceSelectorClient::NewMixerConfiguration()
{
    // A new configuration can add or remove the output's mix channel, so the channel is looked up
    // again although the key is the same.
    SetOuputDescriptionKey();
}

// Both threads may read mOutput, so it is compared and replaced under one lock. The result tells
// the caller that the sources now need checking: going from type 2 to 4 gives true, from 4 to 5
// false, and an unchanged key false with no signal.
bool cSourceSelectorClient::SetOutputKey(sChannelStripKey key)
{
    eChannelStripType old = NO_CHANNEL;
    {
        QMutexLocker lock(&mOutputMutex);
        if (IsSameStripKey(key, mOutput))
        {
            return false;
        }
        old = mOutput.mChannelStripType;
        mOutput = key;
    }
    // Before the signal, so a listener that reads the description on OutputChanged finds the one
    // for the new output.
    SetOuputDescriptionKey();
    emit OutputChanged(mIndex, key);
    return IsAux(key.mChannelStripType) && !IsAux(old);
}

// Finds the channel whose name describes the output and follows its NameChanged, then builds the
// text. The old channel is let go first; otherwise its renames would still trigger a rebuild and
// signal. When the type is not a described mix, or discovery, the holder, the mix or the manager
// is absent, no channel is connected and SetOuputDescription picks a fallback text.
void cSourceSelectorClient::SetOuputDescriptionKey()
{
    const sChannelStripKey output = GetOutputChannelStripKey();
    {
        QMutexLocker lock(&mDescriptionMutex);
        if (mConnectedChannel)
        {
            disconnect(mConnectedChannel.data(), &cChannel::NameChanged, this,
                       &cSourceSelectorClient::SetOuputDescription);
        }
        mConnectedChannel.clear();
    }
    cChannel* channel = nullptr;
    if (IsDescribedMix(output.mChannelStripType))
    {
        cDiscovery* const discovery = cDiscovery::Instance();
        const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
            discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        if (stageBox != nullptr && holder != nullptr && stageBox->GetMixerConfiguration().DoesMixChannelExist(output))
        {
            // The message thread reads the manager the GUI thread published; only the GUI thread may build it.
            cChannelManager* const channels = QThread::currentThread() == holder->thread()
                                                  ? holder->GetChannelManager()
                                                  : holder->GetPublishedChannelManager();
            channel = channels != nullptr ? channels->GetChannel(output) : nullptr;
            // The right side of a pair is described by its left partner, so both sides show one
            // name and follow one channel's renames.
            if (channel != nullptr && !channel->LeftHandSide() && channel->GetPairedChannel() != nullptr)
            {
                channel = channel->GetPairedChannel();
            }
        }
    }
    if (channel != nullptr)
    {
        QMutexLocker lock(&mDescriptionMutex);
        mConnectedChannel = channel;
        connect(channel, &cChannel::NameChanged, this, &cSourceSelectorClient::SetOuputDescription);
    }
    SetOuputDescription();
}

void cSourceSelectorClient::SetOuputDescription()
{
    const sChannelStripKey output = GetOutputChannelStripKey();
    // A QPointer becomes null when its channel is destroyed, in which case the text falls back to
    // the "NA" form. The copy lets the name be read without holding the mutex.
    QPointer<cChannel> channel;
    {
        QMutexLocker lock(&mDescriptionMutex);
        channel = mConnectedChannel;
    }
    QString text;
    if (output.mChannelStripType == NO_CHANNEL)
    {
        text = QStringLiteral("Unassigned");
    }
    else if (!IsDescribedMix(output.mChannelStripType))
    {
        text = QStringLiteral("Unknown");
    }
    else if (channel)
    {
        text = channel->GetName();
    }
    else
    {
        // Strip numbers count from 0 and are shown from 1: number 2 gives the short type name
        // followed by ":3 - NA".
        text = QStringLiteral("%1:%2 - NA")
                   .arg(cProjectUIUtility::GetChannelTypeShortName(output.mChannelStripType, true))
                   .arg(int(output.mChannelStripTypeNumber) + 1);
    }
    {
        QMutexLocker lock(&mDescriptionMutex);
        mDescription = text;
    }
    emit OutputDescriptionChanged(mIndex, text);
}

// ---------------------------------------------------------------- the source list

void cSourceSelectorClient::StoreName(char (&target)[kNameLength + 1], const char* text, size_t length)
{
    size_t used = 0;
    for (; used < length && used < size_t(kNameLength) && text[used] != '\0'; ++used)
    {
        target[used] = text[used];
    }
    std::memset(target + used, 0, sizeof(target) - used);
}

// Moves a request for an empty slot back to the start of the run of empty slots it lies in, so
// that filling it leaves no hole. With slots 0 to 2 used, slot 7 becomes 3; a used slot, slot 0
// and an out-of-range slot come back unchanged.
UBYTE cSourceSelectorClient::NormaliseSlot(UBYTE slot) const
{
    if (slot == 0 || slot >= kNumberOfSources || mSources[slot].mKey.mChannelStripType != NO_CHANNEL)
    {
        return slot;
    }
    while (slot > 0 && mSources[slot - 1].mKey.mChannelStripType == NO_CHANNEL)
    {
        --slot;
    }
    return slot;
}

// Gives the first empty slot that has a used one after it. Empty slots at the end are no gap:
// then, as for a full list, the result is kNumberOfSources.
UBYTE cSourceSelectorClient::FindIndexOfFirstUnusedGap() const
{
    for (UBYTE slot = 0; slot < kNumberOfSources; ++slot)
    {
        if (mSources[slot].mKey.mChannelStripType != NO_CHANNEL)
        {
            continue;
        }
        for (UBYTE later = UBYTE(slot + 1); later < kNumberOfSources; ++later)
        {
            if (mSources[later].mKey.mChannelStripType != NO_CHANNEL)
            {
                return slot;
            }
        }
        return kNumberOfSources;
    }
    return kNumberOfSources;
}

// The on level is kept outside sSource but belongs to the slot's strip, so it has to travel with
// it.
void cSourceSelectorClient::Swap(UBYTE a, UBYTE b)
{
    std::swap(mSources[a], mSources[b]);
    std::swap(mOnLevels[a], mOnLevels[b]);
}

// Closes the gaps while keeping the order of the used slots. Keys A, empty, B, C become A, B, C,
// with the empty slot carried to the end. The first gap is returned because slots before it have
// not moved: callers announce again from there on, and kNumberOfSources means nothing moved.
UBYTE cSourceSelectorClient::CollapseIfRequired()
{
    const UBYTE first = FindIndexOfFirstUnusedGap();
    for (UBYTE gap = first; gap < kNumberOfSources; gap = FindIndexOfFirstUnusedGap())
    {
        // Each pass carries one empty slot to the last place, so the number of gaps to close
        // shrinks and the outer loop ends.
        for (UBYTE slot = gap; slot + 1 < kNumberOfSources; ++slot)
        {
            Swap(slot, UBYTE(slot + 1));
        }
    }
    return first;
}

// Empties each slot an aux output cannot take and closes the holes. The lock ends before anything
// is sent, since the Inform methods take the same mutex and it is not recursive.
void cSourceSelectorClient::TrimAllInvalidChannels()
{
    UBYTE gap = kNumberOfSources;
    {
        QMutexLocker lock(&mSourcesMutex);
        for (UBYTE slot = 0; slot < kNumberOfSources; ++slot)
        {
            sSource& source = mSources[slot];
            if (IsInvalidWithAuxOutput(source.mKey.mChannelStripType))
            {
                source.mKey = sChannelStripKey();
                std::memset(source.mName, 0, sizeof(source.mName));
                source.mColour = eRGBLEDColours(0);
                mOnLevels[slot] = 0;
            }
        }
        gap = CollapseIfRequired();
    }
    InformAllOfSourceChannelAssignments();
    for (UBYTE slot = gap; slot < kNumberOfSources; ++slot)
    {
        InformAllOfSourceChannelDataChanges(slot);
    }
}

// Sends all 20 keys as type and number pairs, 40 bytes, the layout NewSources reads. The keys are
// gathered under one lock, so the list is never half of one edit and half of another.
void cSourceSelectorClient::InformAllOfSourceChannelAssignments()
{
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    message.mMethod = SOURCES_PARAMETER;
    {
        QMutexLocker lock(&mSourcesMutex);
        for (const sSource& source : mSources)
        {
            message.AppendDataBufferUBYTE(UBYTE(source.mKey.mChannelStripType));
            message.AppendDataBufferUBYTE(source.mKey.mChannelStripTypeNumber);
        }
    }
    InformOtherObjects(message);
    emit SourcesChanged(mIndex);
}

// Sends one slot's name, colour and on level as three messages. The first two are copied under the
// lock; the level is read without it, as it is written on the message thread, which also runs
// this.
void cSourceSelectorClient::InformAllOfSourceChannelDataChanges(UBYTE slot)
{
    cJVNetMessage message;
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    UBYTE name[kNameMessageLength];
    eRGBLEDColours colour = eRGBLEDColours(0);
    {
        QMutexLocker lock(&mSourcesMutex);
        std::memcpy(name, mSources[slot].mName, sizeof(name));
        colour = mSources[slot].mColour;
    }
    message.mMethod = UWORD(NAME_PARAMETER + slot);
    message.AppendDataBufferUBYTES(name, kNameMessageLength);
    InformOtherObjects(message);
    emit SourcesChannelNameChanged(mIndex, slot);
    // The message is reused, and Append adds to what is there: without the reset the colour would
    // follow the 9 name bytes.
    message.SetLength(0);
    message.mMethod = UWORD(COLOUR_PARAMETER + slot);
    message.AppendDataBufferUBYTE(UBYTE(colour));
    InformOtherObjects(message);
    emit SourcesChannelColourChanged(mIndex, slot);
    message.SetLength(0);
    message.mMethod = UWORD(ON_LEVEL_PARAMETER + slot);
    message.AppendDataBufferUWORD(GainToUWORD(mOnLevels[slot]));
    InformOtherObjects(message);
}
