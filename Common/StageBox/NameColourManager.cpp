/*
 * Keeps a name of at most 8 characters and a colour byte for each channel of a group of strips, in
 * non-volatile storage framed by two sentinels. Changes arrive as local calls or through
 * EntrypointMessage, which sorts single names, single colours and whole-status messages by method
 * number. An accepted change is stored and flagged, then passed to subscribers in the one reusable
 * mMessage, so messages are built and sent one at a time. The flags and filters later decide, per
 * channel, whether a recall may overwrite the present values and whether a scene update takes
 * them.
 */
#include "Common/StageBox/NameColourManager.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <cstdio>
#include <cstring>

namespace
{
void WriteWord(UBYTE* at, UWORD value)
{
    // Copying bytes makes no alignment demand on the address, which a direct UWORD store through
    // the pointer would.
    memcpy(at, &value, sizeof(value));
}

// The first 8 characters of text, NUL padded.
void CopyName(cNameColourManager::tChannelName& field, const char* text)
{
    const char* source = text != nullptr ? text : "";
    // The scan is bounded, so the source needs no NUL within its first 8 characters.
    const size_t length = strnlen(source, cNameColourManager::kNameMaximum);
    // The text may be the field itself, for instance a pointer from GetChannelName handed back to
    // StoreChannelName, so the copy must allow overlap.
    memmove(field, source, length);
    memset(field + length, 0, sizeof(field) - length);
}

// The same from bytes that come from another unit: up to the first NUL, the
// first 8 characters or the end of the bytes, whichever comes first.
void CopyName(cNameColourManager::tChannelName& field, const UBYTE* bytes, size_t available)
{
    // Clearing the whole field first supplies both the terminator and the padding, even when no
    // byte is available.
    memset(field, 0, sizeof(field));
    for (size_t i = 0; i < available && i < size_t(cNameColourManager::kNameMaximum) && bytes[i] != 0; ++i)
    {
        field[i] = char(bytes[i]);
    }
}

// Compares only what a field can hold: "Vocals L1" and "Vocals L2" count as the same, since both
// would be kept as "Vocals L".
bool SameName(const char* a, const char* b)
{
    return strncmp(a, b, cNameColourManager::kNameMaximum) == 0;
}

// Goes through a padded local field so that each name takes the same number of bytes in the
// message and nothing after its NUL is sent.
void AppendName(cJVNetMessage& message, const char* name)
{
    cNameColourManager::tChannelName field;
    CopyName(field, name);
    message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(field), cNameColourManager::kNameFieldSize);
}
} // namespace

// Each channel has two parameters, names first and then colours. With 32 channels the names are
// methods PARAMETER_BASE + 0 to + 31 and the colours + 32 to + 63. The default colour, prefix and
// first number are used only when the stored block fails its sentinel check; otherwise the stored
// values are kept.
cNameColourManager::cNameColourManager(const char* name, UBYTE numberOfChannels, eRGBLEDColours defaultColour,
                                       const char* defaultNamePrefix, cNonVolatileStorageManager& storage,
                                       UBYTE firstNumber)
    : cNetObject(name, UWORD(2 * numberOfChannels), false, false)
    , mNumberOfChannels(numberOfChannels)
    , mFirstColourMethod(UWORD(PARAMETER_BASE + numberOfChannels))
    , mRecallFilters(numberOfChannels, false)
    , mNameChanged(numberOfChannels, false)
    , mColourChanged(numberOfChannels, false)
    , mSceneUpdateFilters(numberOfChannels, false)
    , mTrackingChanges(false)
{
    mStartSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    mNames = reinterpret_cast<tChannelName*>(storage.AllocateBBSRAM(size_t(kNameFieldSize) * numberOfChannels));
    mColours = storage.AllocateBBSRAM(numberOfChannels);
    mEndSentinel = storage.AllocateBBSRAM(sizeof(UWORD));
    // If one piece is missing, all four pointers move to a single heap block with the same order:
    // start sentinel, names, colours, end sentinel. The other methods then work unchanged, but the
    // values last only as long as this object, which owns the block.
    if (mStartSentinel == nullptr || mNames == nullptr || mColours == nullptr || mEndSentinel == nullptr)
    {
        DEBUG_ERR_TRACE("No storage for %s: its names and colours are not kept", GetName());
        const size_t namesSize = size_t(kNameFieldSize) * numberOfChannels;
        mUnkeptStorage.reset(new UBYTE[2 * sizeof(UWORD) + namesSize + numberOfChannels]());
        mStartSentinel = mUnkeptStorage.get();
        mNames = reinterpret_cast<tChannelName*>(mStartSentinel + sizeof(UWORD));
        mColours = mStartSentinel + sizeof(UWORD) + namesSize;
        mEndSentinel = mColours + numberOfChannels;
    }

    if (!storage.AreSentinelsCorrect(reinterpret_cast<UWORD*>(mStartSentinel), kStartSentinel,
                                     reinterpret_cast<UWORD*>(mEndSentinel), kEndSentinel, GetName()))
    {
        Reset(defaultColour, defaultNamePrefix, firstNumber);
        // The sentinels are written after the defaults, so they do not vouch for a block that is
        // only partly filled.
        WriteWord(mStartSentinel, kStartSentinel);
        WriteWord(mEndSentinel, kEndSentinel);
        return;
    }
    // The guards vouch only for the ends of the block: a name that lost its
    // NUL must not be read into its neighbour.
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        mNames[channel][kNameMaximum] = '\0';
    }
}

cNameColourManager::~cNameColourManager()
{
    // Done in the destructor body, so it finishes before the flags, the message and any fallback
    // block are destroyed.
    Unregister();
}

bool cNameColourManager::IsChannel(UBYTE channel) const
{
    return channel < mNumberOfChannels;
}

// The reporting form of IsChannel, for callers where a wrong number deserves a trace.
bool cNameColourManager::CheckChannel(UBYTE channel) const
{
    if (IsChannel(channel))
    {
        return true;
    }
    DEBUG_ERR_TRACE("Invalid Channel Number %d", channel);
    return false;
}

// Overwrites every channel without setting change flags or informing subscribers. The number is
// the channel plus firstNumber: with prefix "Group " and first number 1, channel 9 becomes "Group
// 10", which just fills the 8 characters. Longer results are cut at the end, digits included.
void cNameColourManager::Reset(eRGBLEDColours colour, const char* defaultNamePrefix, UBYTE firstNumber)
{
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        char name[64];
        snprintf(name, sizeof(name), "%s%d", defaultNamePrefix != nullptr ? defaultNamePrefix : "",
                 channel + firstNumber);
        CopyName(mNames[channel], name);
        mColours[channel] = colour;
    }
}

// Returns a pointer into the storage, not a copy, so the text changes with the next store to this
// channel. An invalid channel gives an empty string, never null.
const char* cNameColourManager::GetChannelName(UBYTE channel) const
{
    return CheckChannel(channel) ? mNames[channel] : "";
}

eRGBLEDColours cNameColourManager::GetChannelColour(UBYTE channel) const
{
    return CheckChannel(channel) ? eRGBLEDColours(mColours[channel]) : RGB_LED_OFF;
}

// Setting the name a channel already has succeeds without a flag or a message, so repeated calls
// do not make the scene look changed. Null counts as an empty name.
bool cNameColourManager::SetChannelName(UBYTE channel, const char* name)
{
    if (!CheckChannel(channel))
    {
        return false;
    }
    if (SameName(mNames[channel], name != nullptr ? name : ""))
    {
        return true;
    }
    StoreChannelName(channel, name);
    InformOtherObjectsOfNewName(channel);
    return true;
}

bool cNameColourManager::SetChannelColour(UBYTE channel, eRGBLEDColours colour)
{
    if (!CheckChannel(channel))
    {
        return false;
    }
    if (mColours[channel] == colour)
    {
        return true;
    }
    // Storing comes first because the message is built from the stored value.
    StoreChannelColour(channel, colour);
    InformOtherObjectsOfNewColour(channel);
    return true;
}

// Stores silently and sets the change flag even when the name is the same. The caller has to use
// InformOtherObjectsOfNewName if subscribers should hear of it.
bool cNameColourManager::StoreChannelName(UBYTE channel, const char* name)
{
    if (!CheckChannel(channel))
    {
        return false;
    }
    mNameChanged[channel] = true;
    CopyName(mNames[channel], name);
    return true;
}

bool cNameColourManager::StoreChannelColour(UBYTE channel, eRGBLEDColours colour)
{
    if (!CheckChannel(channel))
    {
        return false;
    }
    mColourChanged[channel] = true;
    mColours[channel] = colour;
    return true;
}

// A local change is announced with this object itself as the source.
void cNameColourManager::InformOtherObjectsOfNewName(UBYTE channel)
{
    if (CheckChannel(channel))
    {
        InformName(channel, kLocalConnection, mHandle);
    }
}

void cNameColourManager::InformOtherObjectsOfNewColour(UBYTE channel)
{
    if (CheckChannel(channel))
    {
        InformColour(channel, kLocalConnection, mHandle);
    }
}

// The source fields name whoever made the change: this object for local calls, the original sender
// for changes that came in a message. The name is read from mNames, so it must be stored before
// this is called.
void cNameColourManager::InformName(UBYTE channel, UWORD fromConnectionId, UWORD fromHandle)
{
    // mMessage is reused, so the data of the previous message has to be dropped first.
    mMessage.SetLength(0);
    mMessage.mConnectionId = fromConnectionId;
    mMessage.mSource = fromHandle;
    mMessage.mDestination = mHandle;
    mMessage.mMethod = GetNameMethod(channel);
    AppendName(mMessage, mNames[channel]);
    InformOtherObjects(mMessage);
}

void cNameColourManager::InformColour(UBYTE channel, UWORD fromConnectionId, UWORD fromHandle)
{
    mMessage.SetLength(0);
    mMessage.mConnectionId = fromConnectionId;
    mMessage.mSource = fromHandle;
    mMessage.mDestination = mHandle;
    mMessage.mMethod = GetColourMethod(channel);
    mMessage.AppendDataBufferUBYTE(mColours[channel]);
    InformOtherObjects(mMessage);
}

void cNameColourManager::SetChannelRecallFilter(UBYTE channel, bool filter)
{
    // Unlike SetSceneUpdateFilter, a channel out of range is ignored without a trace.
    if (IsChannel(channel))
    {
        mRecallFilters[channel] = filter;
    }
}

void cNameColourManager::SetSceneUpdateFilter(UBYTE channel, bool filter)
{
    if (CheckChannel(channel))
    {
        mSceneUpdateFilters[channel] = filter;
    }
}

void cNameColourManager::ResetUpdateFilters()
{
    mSceneUpdateFilters.assign(mNumberOfChannels, false);
}

// True means the channel is passed over and keeps the value it has. For a recall the channel's
// recall filter decides, for name and colour alike. For an update it is the change flag while
// changes are tracked, else the scene update filter, so a changed name is kept in place of the
// scene's.
bool cNameColourManager::GetChannelNameFilter(bool update, UBYTE channel) const
{
    if (!CheckChannel(channel))
    {
        return false;
    }
    if (!update)
    {
        return mRecallFilters[channel];
    }
    return mTrackingChanges ? bool(mNameChanged[channel]) : bool(mSceneUpdateFilters[channel]);
}

bool cNameColourManager::GetChannelColourFilter(bool update, UBYTE channel) const
{
    if (!CheckChannel(channel))
    {
        return false;
    }
    if (!update)
    {
        return mRecallFilters[channel];
    }
    return mTrackingChanges ? bool(mColourChanged[channel]) : bool(mSceneUpdateFilters[channel]);
}

// Counts changes since the flags were last cleared by SetTrackingChanges; they are set whether or
// not tracking is on.
bool cNameColourManager::GetDirty() const
{
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (mNameChanged[channel] || mColourChanged[channel])
        {
            return true;
        }
    }
    return false;
}

// Replies to the sender with the version byte, all name fields and then all colours, the layout
// SetStatus reads. The arrays are parameters so that UpdateCurrentStore can send a merged copy in
// place of the live values.
void cNameColourManager::GetStatus(const cJVNetMessage& message, const tChannelName* names, const UBYTE* colours)
{
    mMessage.SetLength(0);
    mMessage.SetMinCapacity(GetStatusLength());
    mMessage.mConnectionId = message.mConnectionId;
    mMessage.mDestination = message.mSource;
    mMessage.mSource = mHandle;
    mMessage.mMethod = M_REPLY_OK;
    mMessage.AppendDataBufferUBYTE(kStatusVersion);
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        AppendName(mMessage, names[channel]);
    }
    mMessage.AppendDataBufferUBYTES(colours, mNumberOfChannels);
    SyscallSendMessage(mMessage);
}

// With update false the arrays must be the live mNames and mColours, because the Inform methods
// send from those. With update true they are scratch copies, and nothing is flagged or announced.
// Both payload checks come before the first write, so a refused message changes nothing.
bool cNameColourManager::SetStatus(const cJVNetMessage& message, tChannelName* names, UBYTE* colours,
                                   bool ignoreFilters, bool update)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return false;
    }
    // The version is read before the full length is demanded, so a status in another format is
    // reported as a wrong version and not merely as too short.
    const UBYTE version = message.GetDataBufferUBYTE(0);
    if (version != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Bad version number in NameColourManager message, Version = %d", version);
        return false;
    }
    // A cut status would blank the strips beyond its end.
    if (!cAudioDriver::HasPayload(message, GetStatusLength(), GetName()))
    {
        return false;
    }
    const UBYTE* data = message.GetDataBuffer();
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (!ignoreFilters && GetChannelNameFilter(update, channel))
        {
            continue;
        }
        tChannelName name;
        // The received field may lack a NUL, so it is cut to a terminated local name before being
        // compared or stored.
        CopyName(name, data + 1 + kNameFieldSize * channel, kNameFieldSize);
        if (SameName(name, names[channel]))
        {
            continue;
        }
        CopyName(names[channel], name);
        if (!update)
        {
            mNameChanged[channel] = true;
            InformName(channel, message.mConnectionId, message.mSource);
        }
    }
    // The colours follow the version byte and all the name fields. They have their own filter
    // test, so a channel can keep its name and still take a new colour.
    const UBYTE* statusColours = data + 1 + kNameFieldSize * mNumberOfChannels;
    for (UBYTE channel = 0; channel < mNumberOfChannels; ++channel)
    {
        if (!ignoreFilters && GetChannelColourFilter(update, channel))
        {
            continue;
        }
        if (statusColours[channel] == colours[channel])
        {
            continue;
        }
        colours[channel] = statusColours[channel];
        if (!update)
        {
            mColourChanged[channel] = true;
            InformColour(channel, message.mConnectionId, message.mSource);
        }
    }
    return true;
}

// Switching tracking on or off clears all change flags, so GetDirty starts again from the present
// state.
bool cNameColourManager::SetTrackingChanges(const cJVNetMessage& message)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return false;
    }
    mTrackingChanges = message.GetDataBufferUBYTE(0) != 0;
    mNameChanged.assign(mNumberOfChannels, false);
    mColourChanged.assign(mNumberOfChannels, false);
    return true;
}

// The message carries a scene's stored status, and the reply is that status brought up to date. It
// starts from a copy of the present values, and SetStatus puts the scene's values over the
// channels that are not filtered. If only channel 3 was renamed while tracking, the reply has its
// new name, while the other names and all colours are the scene's.
void cNameColourManager::UpdateCurrentStore(const cJVNetMessage& message)
{
    // With tracking on and no change made there is nothing to update, and the failure reply says
    // so.
    if (mTrackingChanges && !GetDirty())
    {
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    std::unique_ptr<tChannelName[]> names(new tChannelName[mNumberOfChannels]);
    std::vector<UBYTE> colours(mColours, mColours + mNumberOfChannels);
    memcpy(names.get(), mNames, sizeof(tChannelName) * mNumberOfChannels);
    if (!SetStatus(message, names.get(), colours.data(), false, true))
    {
        // Answering with the present names would overwrite the scene's own.
        SendReply(message.mConnectionId, message.mSource, M_REPLY_FAIL);
        return;
    }
    GetStatus(message, names.get(), colours.data());
}

void cNameColourManager::ReceiveName(const cJVNetMessage& message, UBYTE channel)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // Here, unlike in SetChannelName, an unchanged name is still flagged and passed on. A single
    // NUL byte is a valid payload and clears the name.
    mNameChanged[channel] = true;
    CopyName(mNames[channel], message.GetDataBuffer(), message.GetLength());
    // What is passed on is what is kept, so no subscriber shows a longer name.
    InformName(channel, message.mConnectionId, message.mSource);
}

void cNameColourManager::ReceiveColour(const cJVNetMessage& message, UBYTE channel)
{
    if (!cAudioDriver::HasPayload(message, 1, GetName()))
    {
        return;
    }
    // The channel needs no check, as EntrypointMessage derives it from a method number already
    // found to be in range.
    mColourChanged[channel] = true;
    mColours[channel] = message.GetDataBufferUBYTE(0);
    InformColour(channel, message.mConnectionId, message.mSource);
}

void cNameColourManager::EntrypointMessage(cJVNetMessage& message)
{
    // The first two cases differ only in whether the recall filters are ignored or respected.
    switch (message.mMethod)
    {
    case M_ALL_SET_CURRENT_STORE:
        SetStatus(message, mNames, mColours, true, false);
        return;
    case M_ALL_SET_CURRENT_STORE_IF_NOT_SAFED:
        SetStatus(message, mNames, mColours, false, false);
        return;
    case M_ALL_GET_CURRENT_STORE:
        GetStatus(message, mNames, mColours);
        return;
    case M_ALL_ABSOLUTE_UPDATE_CURRENT_STORE:
        UpdateCurrentStore(message);
        return;
    case M_CURRENT_STORE_TRACKING_CHANGES:
        SetTrackingChanges(message);
        return;
    default:
        break;
    }
    if (message.mMethod >= PARAMETER_BASE && message.mMethod < mFirstColourMethod)
    {
        ReceiveName(message, UBYTE(message.mMethod - PARAMETER_BASE));
    }
    else if (message.mMethod >= mFirstColourMethod && message.mMethod < mFirstColourMethod + mNumberOfChannels)
    {
        // With 32 channels, method PARAMETER_BASE + 35 is the colour of channel 3. The difference
        // is below the channel count, so it fits a UBYTE.
        ReceiveColour(message, UBYTE(message.mMethod - mFirstColourMethod));
    }
    else
    {
        cNetObject::EntrypointMessage(message);
    }
}

// Sends the present value of one parameter to a single object, under the method that object chose,
// so it need not wait for the next change. sourceMethod selects the name or colour by the same
// ranges as EntrypointMessage.
void cNameColourManager::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                         UWORD sourceMethod)
{
    const bool isName = sourceMethod >= PARAMETER_BASE && sourceMethod < mFirstColourMethod;
    const bool isColour = sourceMethod >= mFirstColourMethod && sourceMethod < mFirstColourMethod + mNumberOfChannels;
    if (!isName && !isColour)
    {
        DEBUG_ERR_TRACE("Method undefined at this level");
        return;
    }
    mMessage.SetLength(0);
    mMessage.mConnectionId = connectionId;
    mMessage.mDestination = handle;
    mMessage.mSource = mHandle;
    mMessage.mMethod = destinationMethod;
    if (isName)
    {
        AppendName(mMessage, mNames[sourceMethod - PARAMETER_BASE]);
    }
    else
    {
        mMessage.AppendDataBufferUBYTE(mColours[sourceMethod - mFirstColourMethod]);
    }
    SyscallSendMessage(mMessage);
}
