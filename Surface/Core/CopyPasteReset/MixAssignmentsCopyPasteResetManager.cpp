/*
 * Serves get, set and reset requests for a channel's mix assignments by finding its strip and
 * checking the request before any strip is read or written. The length of a status is not stored
 * in it but computed from the strips that exist and the input list, so the same calculation sizes
 * an outgoing status and checks an incoming one. A get fills a reply behind a short prefix; a
 * successful set or reset ends by refreshing the surface. The input list must therefore be current
 * before statuses are exchanged.
 */
#include "Surface/Core/CopyPasteReset/MixAssignmentsCopyPasteResetManager.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "Surface/Core/SurfaceChannels.h"

#include <cstring>

namespace
{
// A get or reset request names a channel by two bytes: strip type and number.
constexpr UWORD kKeyRequestLength = 2;

void Append(std::vector<cChannelStripControl*>& to, const std::vector<cChannelStripControl*>& from)
{
    to.insert(to.end(), from.begin(), from.end());
}

// Reads two bytes without a length check, so callers first make sure that offset + 1 lies inside
// the message.
sChannelStripKey KeyAt(const cJVNetMessage& message, int offset)
{
    return sChannelStripKey{eChannelStripType(message.GetDataBufferUBYTE(offset)),
                            message.GetDataBufferUBYTE(offset + 1)};
}
} // namespace

cMixAssignmentsCopyPasteResetManager::cMixAssignmentsCopyPasteResetManager(cBankSwitcherManager* manager,
                                                                           cSurfaceChannels* channels,
                                                                           const sInputConfigurationSettings& inputs)
    : cNetObject(kName, 0), mBankSwitcherManager(manager), mSurfaceChannels(channels)
{
    // Until this runs the list holds only zeros and the count stands at 96, whatever the stereo
    // pairing.
    SetInputConfigurationSettings(inputs);
}

cMixAssignmentsCopyPasteResetManager::~cMixAssignmentsCopyPasteResetManager()
{
    Unregister();
}

void cMixAssignmentsCopyPasteResetManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case M_ALL_GET_CURRENT_STORE: GetStatus(message); return;
    // Only the get branch answers its sender; a refused set or reset shows up only as a trace.
    case M_ALL_SET_CURRENT_STORE: SetStatus(message); return;
    case M_ALL_COPY_DEFAULT_TO_CURRENT_STORE: ResetStatus(message); return;
    default: cNetObject::EntrypointMessage(message); return;
    }
}

// ---------------------------------------------------------------- configuration and lists

void cMixAssignmentsCopyPasteResetManager::SetInputConfigurationSettings(const sInputConfigurationSettings& inputs)
{
    mInputConfiguration = inputs;
    // Starts from all 96 inputs and takes one off for each stereo pair, since a pair fills a
    // single list entry.
    UBYTE count = kNumberOfInputs;
    for (bool stereo : mInputConfiguration.mIsStereo)
    {
        count = UBYTE(count - (stereo ? 1 : 0));
    }
    mInputCount = count;
    UBYTE input = 0;
    // Steps over the right input of each stereo pair. With only the first pair stereo the list
    // runs 0, 2, 3, 4 and so on for 95 entries. Entries from mInputCount on keep their earlier
    // values, so readers must stop at the count.
    for (UBYTE k = 0; k < mInputCount; ++k)
    {
        mInputList[k] = input;
        input = UBYTE(input + (mInputConfiguration.mIsStereo[input / 2] ? 2 : 1));
    }
}

bool cMixAssignmentsCopyPasteResetManager::CanCopyPasteChannelType(eChannelStripType type)
{
    // Depends on the order of the strip type enumerators: the gap between the two ranges leaves
    // out the main channel, which has no status layout in GetStatusLength.
    return (type >= INPUT_CHANNEL && type <= STEREO_FX_SEND_CHANNEL) ||
           (type >= MONO_MATRIX_CHANNEL && type <= DCA_CHANNEL);
}

bool cMixAssignmentsCopyPasteResetManager::CanResetChannelType(eChannelStripType type)
{
    // Wider than the copy and paste range: mains, and the types after DCA up to
    // STEREO_IEM_CHANNEL, can be reset although they have no status to copy.
    return type >= INPUT_CHANNEL && type <= STEREO_IEM_CHANNEL;
}

const sMixerConfigurationSettings& cMixAssignmentsCopyPasteResetManager::Mixer() const
{
    // Needs a bank switcher manager; the null case is covered only in RefrechSurface.
    return mBankSwitcherManager->GetMixerConfiguration();
}

void cMixAssignmentsCopyPasteResetManager::RefrechSurface()
{
    if (mBankSwitcherManager != nullptr)
    {
        mBankSwitcherManager->UpdateSurfaceToNewLayer();
    }
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::StripsOf(
    std::initializer_list<sStripRange> ranges) const
{
    std::vector<cChannelStripControl*> strips;
    for (const sStripRange& range : ranges)
    {
        // The counts are upper limits, not promises. Without a channel list the loop never runs
        // and the result is empty.
        for (UBYTE number = 0; mSurfaceChannels != nullptr && number < range.mCount; ++number)
        {
            // Numbers without a strip are skipped and the list closes up: if only 0, 1 and 3
            // exist, strip 3 becomes the third entry.
            if (cChannelStripControl* strip = mSurfaceChannels->GetChannel(range.mType, number))
            {
                strips.push_back(strip);
            }
        }
    }
    return strips;
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::GetAllInputChannelStrips() const
{
    return StripsOf({{INPUT_CHANNEL, 96}});
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::GetAllFXReturnChannelStrips() const
{
    return StripsOf({{FX_RETURN_CHANNEL, 16}});
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::GetAllGroupChannelStrips() const
{
    // All mono strips come before the stereo ones, so an entry's index is not its strip number
    // once both kinds exist.
    return StripsOf({{MONO_GROUP_CHANNEL, 56}, {STEREO_GROUP_CHANNEL, 56}});
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::GetAllAuxChannelStrips() const
{
    return StripsOf({{MONO_AUX_CHANNEL, 56}, {STEREO_AUX_CHANNEL, 56}});
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::GetAllFXSendChannelStrips() const
{
    return StripsOf({{MONO_FX_SEND_CHANNEL, 16}, {STEREO_FX_SEND_CHANNEL, 16}});
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::GetAllMainChannelStrips() const
{
    return StripsOf({{MAIN_CHANNEL, 6}});
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::GetAllMatrixChannelStrips() const
{
    return StripsOf({{MONO_MATRIX_CHANNEL, 56}, {STEREO_MATRIX_CHANNEL, 28}});
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::MatrixSources() const
{
    // The size of this list sets the length of a matrix status, so a source added here makes
    // ApplyStatus refuse statuses built without it.
    std::vector<cChannelStripControl*> strips = GetAllInputChannelStrips();
    Append(strips, GetAllFXReturnChannelStrips());
    Append(strips, GetAllGroupChannelStrips());
    Append(strips, GetAllAuxChannelStrips());
    Append(strips, GetAllMainChannelStrips());
    return strips;
}

std::vector<cChannelStripControl*> cMixAssignmentsCopyPasteResetManager::GetAllAudioChannelStrips() const
{
    // Unlike the matrix sources, this includes FX sends and matrices; a DCA status has one byte
    // for each strip listed.
    std::vector<cChannelStripControl*> strips = GetAllInputChannelStrips();
    Append(strips, GetAllFXReturnChannelStrips());
    Append(strips, GetAllGroupChannelStrips());
    Append(strips, GetAllAuxChannelStrips());
    Append(strips, GetAllFXSendChannelStrips());
    Append(strips, GetAllMainChannelStrips());
    Append(strips, GetAllMatrixChannelStrips());
    return strips;
}

UWORD cMixAssignmentsCopyPasteResetManager::GetStatusLength(eChannelStripType type) const
{
    const UWORD n = mInputCount;
    switch (type)
    {
    case INPUT_CHANNEL:
    case FX_RETURN_CHANNEL: return kChannelStatusLength;
    case MONO_GROUP_CHANNEL:
    // One byte per input list entry and per FX return input: with 96 mono inputs, 3 + 96 + 32 =
    // 131 bytes.
    case STEREO_GROUP_CHANNEL: return UWORD(kPrefixLength + n + kNumberOfFXReturnInputs);
    case MONO_AUX_CHANNEL:
    case STEREO_AUX_CHANNEL:
    case MONO_FX_SEND_CHANNEL:
    case STEREO_FX_SEND_CHANNEL:
    {
        // With 96 list entries and 10 group strips there are 96 + 32 + 10 = 138 sends, and the
        // status takes 3 + 5 * 138 = 693 bytes.
        const UWORD sends = UWORD(n + kNumberOfFXReturnInputs + GetAllGroupChannelStrips().size());
        return UWORD(kPrefixLength + kSendEntryLength * sends);
    }
    case MONO_MATRIX_CHANNEL:
    case STEREO_MATRIX_CHANNEL: return UWORD(kPrefixLength + kSendEntryLength * MatrixSources().size());
    case DCA_CHANNEL: return UWORD(kPrefixLength + GetAllAudioChannelStrips().size());
    default: return 0;
    }
}

UWORD cMixAssignmentsCopyPasteResetManager::AddGetStatusPrefixToMessage(cJVNetMessage& message, UWORD position) const
{
    // The key comes from mLastKey, so FillStatus has to store it first and give the message its
    // length before calling this.
    message.SetDataBufferUBYTE(kStatusVersion, position);
    message.SetDataBufferUBYTE(UBYTE(mLastKey.mChannelStripType), position + 1);
    message.SetDataBufferUBYTE(mLastKey.mChannelStripTypeNumber, position + 2);
    return UWORD(position + kPrefixLength);
}

cChannelStripControl* cMixAssignmentsCopyPasteResetManager::StripOf(sChannelStripKey key, const char* task) const
{
    cChannelStripControl* strip =
        mSurfaceChannels != nullptr ? mSurfaceChannels->GetChannel(key) : nullptr;
    if (strip == nullptr)
    {
        DEBUG_ERR_TRACE("Cannot %s mix assignments: no channel of type %d number %d", task,
                        int(key.mChannelStripType), int(key.mChannelStripTypeNumber));
    }
    return strip;
}

// ---------------------------------------------------------------- the three requests

bool cMixAssignmentsCopyPasteResetManager::FillStatus(sChannelStripKey key, cJVNetMessage& status)
{
    // Stored before the checks, so a refused request also replaces the last asked key.
    mLastKey = key;
    if (!CanCopyPasteChannelType(key.mChannelStripType))
    {
        DEBUG_ERR_TRACE("Cannot Copy mix assignments for channel type %d", int(key.mChannelStripType));
        return false;
    }
    cChannelStripControl* strip = StripOf(key, "Copy");
    if (strip == nullptr)
    {
        return false;
    }
    const UWORD length = GetStatusLength(key.mChannelStripType);
    status.SetLength(length);
    // Any byte that the reader for this strip type leaves unwritten goes out as zero.
    std::memset(status.GetDataBuffer(), 0, length);
    AddGetStatusPrefixToMessage(status, 0);
    sWriter out{status, kPrefixLength};
    return ReadStatus(*strip, out);
}

void cMixAssignmentsCopyPasteResetManager::GetStatus(const cJVNetMessage& request)
{
    cJVNetMessage reply;
    bool filled = false;
    if (request.GetLength() < kKeyRequestLength)
    {
        DEBUG_ERR_TRACE("A mix assignments get status of %d bytes has no channel", int(request.GetLength()));
    }
    else
    {
        filled = FillStatus(KeyAt(request, 0), reply);
    }
    // ReadStatus can fail after the reply was given its full length, so a failed reply is emptied
    // here.
    if (!filled)
    {
        reply.SetLength(0);
    }
    reply.mConnectionId = request.mConnectionId;
    // The reply goes back to the requester, on the connection the request came in by.
    reply.mDestination = request.mSource;
    reply.mSource = GetHandle();
    reply.mMethod = filled ? M_REPLY_OK : M_REPLY_FAIL;
    SyscallSendMessage(reply);
}

bool cMixAssignmentsCopyPasteResetManager::ApplyStatus(const cJVNetMessage& message)
{
    // The length is tested first so that the version byte exists when it is compared.
    if (message.GetLength() < 1 || message.GetDataBufferUBYTE(0) != kStatusVersion)
    {
        DEBUG_ERR_TRACE("Version number mismatch");
        return false;
    }
    if (message.GetLength() < kSetStatusDataOffset)
    {
        DEBUG_ERR_TRACE("A mix assignments set status of %d bytes has no channel", int(message.GetLength()));
        return false;
    }
    // Bytes 1 and 2 name the channel to paste onto; the copied channel's key in bytes 3 and 4 is
    // not read here.
    const sChannelStripKey key = KeyAt(message, 1);
    if (!CanCopyPasteChannelType(key.mChannelStripType))
    {
        DEBUG_ERR_TRACE("Cannot Paste mix assignments for channel type %d", int(key.mChannelStripType));
        return false;
    }
    cChannelStripControl* strip = StripOf(key, "Paste");
    // The layout depends on the configurations: a status made under others would be misread.
    const int expected = GetStatusLength(key.mChannelStripType) - kPrefixLength + kSetStatusDataOffset;
    // The sender's data follows 5 bytes instead of the 3 of a get status, so a group status of 131
    // bytes is expected back as 133. StripOf has already traced a missing strip, hence the
    // separate test below.
    if (strip == nullptr || message.GetLength() != expected)
    {
        if (strip != nullptr)
        {
            DEBUG_ERR_TRACE("A mix assignments status of %d bytes for channel type %d needs %d",
                            int(message.GetLength()), int(key.mChannelStripType), expected);
        }
        return false;
    }
    sReader in{message, kSetStatusDataOffset};
    if (!WriteStatus(*strip, in))
    {
        return false;
    }
    // Once, after all the data is written, and not at all when the write fails.
    RefrechSurface();
    return true;
}

void cMixAssignmentsCopyPasteResetManager::SetStatus(const cJVNetMessage& message)
{
    ApplyStatus(message);
}

bool cMixAssignmentsCopyPasteResetManager::ResetChannel(sChannelStripKey key)
{
    if (!CanResetChannelType(key.mChannelStripType))
    {
        DEBUG_ERR_TRACE("Cannot Reset mix assignments for channel type %d", int(key.mChannelStripType));
        return false;
    }
    cChannelStripControl* strip = StripOf(key, "Reset");
    // The null test must come first, as ResetByType takes the strip by reference.
    if (strip == nullptr || !ResetByType(*strip))
    {
        return false;
    }
    RefrechSurface();
    return true;
}

void cMixAssignmentsCopyPasteResetManager::ResetStatus(const cJVNetMessage& message)
{
    if (message.GetLength() < kKeyRequestLength)
    {
        DEBUG_ERR_TRACE("A mix assignments reset of %d bytes has no channel", int(message.GetLength()));
        return;
    }
    ResetChannel(KeyAt(message, 0));
}
