// The personal mixers' channel names: which source each of the 40 channels
// carries, the name and stereo link sent for it, one channel at a time.
#include "Common/KessrinDeviceManager.h"

#include "Common/KessrinDriverBase.h"

#include <cstdio>
#include <cstring>

namespace
{
// SendZYNames works on every fourth call, so one full round of the 40 channels takes at least 160
// calls.
constexpr UBYTE kZYNameCallInterval = 4;
constexpr UBYTE kSentNameLength = 7;
constexpr size_t kNameCapacity = cKessrinDeviceManager::kChannelNameCapacity;
constexpr UBYTE kChannelNamesLength = 16;
// What an audio source type is on the personal mixers, for types 0 to 30; any above is 16.
constexpr UBYTE kZY1SourceTypes[] = {3,  2,  2,  2,  3,  4,  4,  6,  7,  8,  9,  10, 11, 12, 13, 14,
                                     15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
// GetZY1AudioSourceType uses the size of the table as its range check, so adding or dropping a row
// would change which types fall through to kZY1OtherSourceType.
static_assert(sizeof(kZY1SourceTypes) == 31, "one entry per source type 0 to 30");
constexpr UBYTE kZY1OtherSourceType = 16;

// A mix source's strip: its type and whether both legs of a stereo strip count as one number.
struct sMixStrip
{
    UBYTE mSourceType;
    eChannelStripType mStripType;
    bool mHalved;
};
constexpr sMixStrip kMixStrips[] = {
    {SOURCE_INPUT_DIRECT_OUT, INPUT_CHANNEL, false},
    {SOURCE_INPUT_INSERT_SEND_1, INPUT_CHANNEL, false},
    {SOURCE_INPUT_INSERT_SEND_2, INPUT_CHANNEL, false},
    {SOURCE_MONO_GROUP, MONO_GROUP_CHANNEL, false},
    {SOURCE_MONO_GROUP_INSERT_SEND, MONO_GROUP_CHANNEL, false},
    {SOURCE_STEREO_GROUP, STEREO_GROUP_CHANNEL, true},
    {SOURCE_STEREO_GROUP_INSERT_SEND, STEREO_GROUP_CHANNEL, true},
    {SOURCE_MONO_AUX, MONO_AUX_CHANNEL, false},
    {SOURCE_MONO_AUX_INSERT_SEND, MONO_AUX_CHANNEL, false},
    {SOURCE_STEREO_AUX, STEREO_AUX_CHANNEL, true},
    {SOURCE_STEREO_AUX_INSERT_SEND, STEREO_AUX_CHANNEL, true},
    {SOURCE_MAIN, MAIN_CHANNEL, false},
    {SOURCE_MAIN_INSERT_SEND, MAIN_CHANNEL, false},
    {SOURCE_MONO_MATRIX, MONO_MATRIX_CHANNEL, false},
    {SOURCE_MONO_MATRIX_INSERT_SEND, MONO_MATRIX_CHANNEL, false},
    {SOURCE_STEREO_MATRIX, STEREO_MATRIX_CHANNEL, true},
    {SOURCE_STEREO_MATRIX_INSERT_SEND, STEREO_MATRIX_CHANNEL, true},
};
} // namespace

void cKessrinDeviceManager::SendZYNames()
{
    // Calls one to three only count. The counter restarts before the source lookup, so a failed
    // lookup also waits four calls for its next attempt.
    if (++mZYNameCalls < kZYNameCallInterval)
    {
        return;
    }
    mZYNameCalls = 0;
    const UBYTE channel = mNextZYChannel;
    sAudioSource source;
    // On failure mNextZYChannel stays where it is, and the same channel is asked for again next
    // time.
    if (mAudioCore == nullptr || !mAudioCore->GetPersonalMixerSource(channel, source))
    {
        return;
    }
    mNextZYChannel = UBYTE((channel + 1) % cPersonalMixerAudioCore::kNumberOfPersonalMixerChannels);
    char name[kChannelNameCapacity] = {};
    GetChannelNameForAudioSource(source, name);
    // The stereo flag belongs to a pair of channels: 6 and 7 both ask for link 3. Without a driver
    // the channel is sent as mono.
    const bool stereo = mDriver != nullptr && mDriver->GetStereoLink(UBYTE(channel / 2));
    AddChannelNameAndStereoMessage(channel, name, stereo, GetZY1AudioSourceType(eAudioSourceType(source.mSourceType)),
                                   UBYTE(source.mSourceNumber));
}

void cKessrinDeviceManager::GetChannelNameForAudioSource(const sAudioSource& source, char* name) const
{
    // Set first so that a source with no strip, or a strip with no name, yields an empty string.
    name[0] = '\0';
    if (source.mSourceType == SOURCE_FX_RETURN)
    {
        // Two consecutive FX return sources share one number: 0 and 1 give "FX-1", 2 and 3 give
        // "FX-2". Expander inputs below are numbered singly, so 3 gives "UL-4".
        snprintf(name, kNameCapacity, "FX-%d", source.mSourceNumber / 2 + 1);
        return;
    }
    if (source.mSourceType == SOURCE_PZ_INPUT)
    {
        snprintf(name, kNameCapacity, "UL-%d", source.mSourceNumber + 1);
        return;
    }
    const sChannelStripKey strip = GetChannelStripKeyForAudioSource(source);
    const char* stripName = strip.mChannelStripType == NO_CHANNEL || mAudioCore == nullptr
                                ? nullptr
                                : mAudioCore->GetChannelName(strip.mChannelStripType, strip.mChannelStripTypeNumber);
    if (stripName != nullptr)
    {
        // Only the first seven characters are sent.
        std::strncpy(name, stripName, kSentNameLength);
        // strncpy writes no terminator when the strip name has seven characters or more, so it is
        // added here.
        name[kSentNameLength] = '\0';
    }
}

// Looks in kMixStrips first, then handles the source types that need more than a table row. A
// source that matches neither returns the default key, which callers test against NO_CHANNEL.
sChannelStripKey cKessrinDeviceManager::GetChannelStripKeyForAudioSource(sAudioSource source) const
{
    sChannelStripKey strip;
    for (const sMixStrip& row : kMixStrips)
    {
        if (row.mSourceType == source.mSourceType)
        {
            strip.mChannelStripType = row.mStripType;
            // For stereo strips the two legs map to one strip: sources 6 and 7 both give strip 3.
            strip.mChannelStripTypeNumber = UBYTE(row.mHalved ? source.mSourceNumber / 2 : source.mSourceNumber);
            return strip;
        }
    }
    switch (source.mSourceType)
    {
    case SOURCE_FX_SEND:
    {
        // FX send sources run through the mono sends first and then the stereo ones. With 4 mono
        // and 2 stereo sends, source 3 is mono send 3, source 5 is stereo send 1, and source 6 has
        // no strip. Without an audio core both counts are 0, so no send matches.
        const UWORD mono = mAudioCore != nullptr ? mAudioCore->GetNumberOfMonoFXSends() : 0;
        const UWORD stereo = mAudioCore != nullptr ? mAudioCore->GetNumberOfStereoFXSends() : 0;
        if (source.mSourceNumber < mono)
        {
            strip.mChannelStripType = MONO_FX_SEND_CHANNEL;
            strip.mChannelStripTypeNumber = UBYTE(source.mSourceNumber);
        }
        else if (source.mSourceNumber < mono + stereo)
        {
            strip.mChannelStripType = STEREO_FX_SEND_CHANNEL;
            strip.mChannelStripTypeNumber = UBYTE(source.mSourceNumber - mono);
        }
        break;
    }
    case SOURCE_WEDGE:
        // Only the type is set for wedge and IEM sources; the strip number keeps its default
        // whatever the source number is.
        strip.mChannelStripType = MONO_WEDGE_CHANNEL;
        break;
    case SOURCE_IEM:
        strip.mChannelStripType = STEREO_IEM_CHANNEL;
        break;
    default:
        break;
    }
    return strip;
}

UBYTE cKessrinDeviceManager::GetChannelColourForAudioSource(const sAudioSource& source) const
{
    const sChannelStripKey strip = GetChannelStripKeyForAudioSource(source);
    if (strip.mChannelStripType == NO_CHANNEL || mAudioCore == nullptr)
    {
        // 0 is also the answer when there is no strip or no audio core.
        return 0;
    }
    return mAudioCore->GetChannelColour(strip.mChannelStripType, strip.mChannelStripTypeNumber);
}

UBYTE cKessrinDeviceManager::GetZY1AudioSourceType(eAudioSourceType type)
{
    // From type 7 up the code is the type less one, so 30 gives 29, while 31 and above give 16.
    return type < sizeof(kZY1SourceTypes) ? kZY1SourceTypes[type] : kZY1OtherSourceType;
}

void cKessrinDeviceManager::AddChannelNameAndStereoMessage(UBYTE channel, const char* name, bool stereo, UBYTE type,
                                                           UBYTE number)
{
    sKessrinMessage message;
    // The length byte counts the bytes after itself: 15 here for 16 sent.
    message.mWire[0] = kChannelNamesLength - 1;
    message.mWire[1] = kBroadcast;
    message.mWire[2] = kNoMessageID;
    message.mWire[3] = CMD_CHANNEL_NAMES;
    message.mWire[4] = channel;
    // The name field is seven characters, then a zero; a shorter name is zero-filled.
    const size_t length = name != nullptr ? strnlen(name, kSentNameLength) : 0;
    if (length > 0)
    {
        std::memcpy(message.mWire + 5, name, length);
    }
    message.mWire[12] = 0x00;
    message.mWire[13] = stereo ? 1 : 0;
    message.mWire[14] = type;
    message.mWire[15] = number;
    message.mLengthToSend = kChannelNamesLength;
    // Sent once with no reply awaited; SendZYNames comes round to the channel again and sends its
    // current name then.
    message.mReplyExpected = false;
    message.mNeedsMessageID = false;
    message.mMaxRetries = 0;
    AddMessageToQueue(message, false);
}
