/*
 * Answers identification questions and commands that arrive as messages, and publishes the MIDI
 * channel and the network connection count to subscribers. EntrypointMessage picks the work by
 * method number; questions handled here end in Reply, which sends the answer back to the asker,
 * while changed values go out through InformOtherObjects. Replies, first values for new
 * subscribers and count changes are built in the one shared mReplyMessage, so each must be filled
 * and sent before the next is begun. A new unit name counts in memory at once and is queued for
 * its file, and the queue is asked before that file is read back.
 */
#include "Common/VXBoxIdentificationBase.h"

#include "AES-Standards/Convert.h"
#include "JVNet/Core/JVNetPendingFiles.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/StringFunctions.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "JVNet/QT/NetworkConnection.h"

#include <QByteArray>
#include <QFile>

#include <cstring>

namespace
{
// Box names by unit type; receivers tell the models apart by these prefixes.
struct sBoxName
{
    eUnitType mUnitType;
    const char* mName;
};
// A unit type without a row here is traced and reported under kUnknownBoxName by ReplyBoxType.
constexpr sBoxName kBoxNames[] = {
    {TRELON_FULL, "Trelon"},
    {TRELON_HALF, "Tarquel Pocra"},
};
constexpr const char* kUnknownBoxName = "TrelonUnknown";

// Fills both address fields of a message meant for InformOtherObjects, which has no single
// receiver.
constexpr UWORD kNoConnectionOrHandle = 0xFFFF;
} // namespace

// ---------------------------------------------------------------- network settings

void sIdentificationNetworkSettings::SetDefaults()
{
    mDHCP = false;
    // strlcpy writes only the text and one NUL, so the fields are zeroed first.
    // ReplyNetworkSettings copies whole 16-byte fields, and the tail of an older, longer address
    // would otherwise go out behind the new one. The default address has 12 characters and leaves
    // 4 NULs.
    ClearStrings();
    strlcpy(mAddress, kDefaultAddress, sizeof(mAddress));
    strlcpy(mSubnetMask, kDefaultSubnetMask, sizeof(mSubnetMask));
    strlcpy(mGateway, kDefaultGateway, sizeof(mGateway));
}

void sIdentificationNetworkSettings::ClearStrings()
{
    memset(mAddress, 0, sizeof(mAddress));
    memset(mSubnetMask, 0, sizeof(mSubnetMask));
    memset(mGateway, 0, sizeof(mGateway));
}

// ---------------------------------------------------------------- life

cVXBoxIdentificationBase::cVXBoxIdentificationBase(const char* name, UWORD numberOfParameters,
                                                   const QString& unitNameFilePath)
    : cNetObject(name, numberOfParameters, true, false),
      mNumberOfNetworkConnections(UBYTE(NetworkGetNumberOfConnections())), mUnitNameFilePath(unitNameFilePath)
{
    // The connection count was already taken in the initializer list, so the first ActionTick
    // informs subscribers only if the count has changed since construction.
    strlcpy(mUnitName, kDefaultUnitName, sizeof(mUnitName));
}

cVXBoxIdentificationBase::~cVXBoxIdentificationBase()
{
    Unregister();
}

// ---------------------------------------------------------------- messages

void cVXBoxIdentificationBase::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case GET_BOX_TYPE:
        GetBoxType(message);
        break;
    case GET_BOOT_STATUS:
    {
        const UBYTE status = GetBootStatus();
        Reply(message, &status, 1);
        break;
    }
    case GET_VERSION_STRING:
        // The length is a constant of its own, not derived from the text: the two must be changed
        // together, or the reply cuts the version or reads past it.
        Reply(message, reinterpret_cast<const UBYTE*>(kVersionText), kVersionTextLength);
        break;
    case GET_UNIT_NAME:
    {
        // mUnitName holds at most 16 characters before its NUL, so the copy fits. The zeroed rest
        // pads a shorter name: the 13 characters of the default leave 3 NULs, while a name of 16
        // goes out without any.
        UBYTE name[kUnitNameLength] = {};
        memcpy(name, mUnitName, strlen(mUnitName));
        Reply(message, name, kUnitNameLength);
        break;
    }
    case SET_UNIT_NAME:
        SetUnitNameFromMessage(message);
        break;
    case GET_NETWORK_SETTINGS:
        GetNetworkSettings(message);
        break;
    case SET_NETWORK_SETTINGS:
        SetNetworkSettingsFromMessage(message);
        break;
    case GET_SOCKET_NETWORK_SETTINGS:
        GetSocketNetworkSettings(message);
        break;
    case MIDI_CHANNEL_PARAMETER:
        // Subscribers are told only when the message carried a channel byte. The incoming message
        // itself is passed on, as its method is already the parameter number.
        if (SetMIDIChannelNumber(message))
        {
            InformOtherObjects(message);
        }
        break;
    default:
        cNetObject::EntrypointMessage(message);
        break;
    }
}

void cVXBoxIdentificationBase::ActionTick()
{
    const UBYTE count = UBYTE(NetworkGetNumberOfConnections());
    if (count != mNumberOfNetworkConnections)
    {
        // Stored before informing, so a change is told once and a subscriber that joins later gets
        // the same count from UpdateNewObject.
        mNumberOfNetworkConnections = count;
        InformParameter(NUMBER_OF_CONNECTIONS_PARAMETER, &count, 1);
    }
}

// Gives a new subscriber the present value, which it would otherwise not learn before the next
// change. sourceMethod names the parameter of this object, destinationMethod the method under
// which the subscriber wants it delivered.
void cVXBoxIdentificationBase::UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                               UWORD sourceMethod)
{
    switch (sourceMethod)
    {
    case MIDI_CHANNEL_PARAMETER:
        SendToNewSubscriber(connectionId, handle, destinationMethod, &mMIDIChannelNumber, 1);
        break;
    case NUMBER_OF_CONNECTIONS_PARAMETER:
        SendToNewSubscriber(connectionId, handle, destinationMethod, &mNumberOfNetworkConnections, 1);
        break;
    default:
        cNetObject::UpdateNewObject(connectionId, handle, destinationMethod, sourceMethod);
        break;
    }
}

void cVXBoxIdentificationBase::GetSocketNetworkSettings(const cJVNetMessage& request)
{
    constexpr int kSize = cIPInfoWrapper::kTextSize;
    // Zeroed because strlcpy leaves the bytes behind each NUL as they were. The three texts start
    // at bytes 0, 16 and 32 of the 48.
    UBYTE data[kSocketNetworkSettingsLength] = {};
    // Each text keeps its NUL inside its field.
    strlcpy(reinterpret_cast<char*>(data), mIPInfo.mSocketIPAddress, kSize);
    strlcpy(reinterpret_cast<char*>(data + kSize), mIPInfo.mSocketSubnetMask, kSize);
    strlcpy(reinterpret_cast<char*>(data + 2 * kSize), mIPInfo.mSocketGateway, kSize);
    Reply(request, data, kSocketNetworkSettingsLength);
}

// ---------------------------------------------------------------- unit name

void cVXBoxIdentificationBase::SetUnitName(const char* name)
{
    strlcpy(mUnitName, name != nullptr ? name : "", sizeof(mUnitName));
    // Senders pad a short name with blanks to the whole field.
    if (strlen(mUnitName) == size_t(kUnitNameLength) && mUnitName[kUnitNameLength - 1] == ' ')
    {
        // Reached only when all 16 characters are used and the last is a blank. "Stage" with 11
        // blanks behind it shrinks to 5 characters, whereas "Stage " with a single blank keeps it.
        // A longer name whose cut falls on a blank is trimmed too, and 16 blanks leave an empty
        // name.
        size_t length = kUnitNameLength;
        while (length > 0 && mUnitName[length - 1] == ' ')
        {
            mUnitName[--length] = '\0';
        }
    }
    WriteUnitNameToFile();
}

bool cVXBoxIdentificationBase::SetUnitNameFromMessage(const cJVNetMessage& message)
{
    if (!CheckPayloadLength(message, kMinimumSetUnitNameLength))
    {
        return false;
    }
    // One byte more than the name, so that 16 characters sent without a NUL still end in one. A
    // payload that starts with a NUL passes the length check and sets an empty name.
    char name[kUnitNameLength + 1];
    CopyBoundedText(message, 0, name, sizeof(name));
    SetUnitName(name);
    return true;
}

void cVXBoxIdentificationBase::LoadUnitName()
{
    strlcpy(mUnitName, kDefaultUnitName, sizeof(mUnitName));
}

bool cVXBoxIdentificationBase::ReadUnitNameFromFile()
{
    QByteArray pending;
    if (cJVNetPendingFiles::Pending(mUnitNameFilePath, &pending) == cJVNetPendingFiles::WRITE_PENDING)
    {
        // What the file is about to hold: a name set since is still on its way to the disk.
        strlcpy(mUnitName, pending.left(kUnitNameLength).constData(), sizeof(mUnitName));
        return true;
    }
    QFile file(mUnitNameFilePath);
    if (mUnitNameFilePath.isEmpty() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    {
        DEBUG_ERR_TRACE("Could not open file %s", mUnitNameFilePath.toLocal8Bit().constData());
        return false;
    }
    // The limit bounds the read however long the line is; the two bytes above 16 leave room for a
    // line end, which the loop below removes before the name is cut to 16.
    QByteArray line = file.readLine(kUnitNameLength + 2);
    while (!line.isEmpty() && (line.endsWith('\n') || line.endsWith('\r')))
    {
        line.chop(1);
    }
    // A NUL in the file ends the name there.
    strlcpy(mUnitName, line.left(kUnitNameLength).constData(), sizeof(mUnitName));
    // An empty first line gives an empty name and still counts as read; only a file that cannot be
    // opened leaves the old name in place.
    return true;
}

bool cVXBoxIdentificationBase::SetMIDIChannelNumber(const cJVNetMessage& message)
{
    if (!CheckPayloadLength(message, 1))
    {
        return false;
    }
    mMIDIChannelNumber = message.GetDataBufferUBYTE(0);
    return true;
}

bool cVXBoxIdentificationBase::WriteUnitNameToFile()
{
    if (mUnitNameFilePath.isEmpty())
    {
        DEBUG_ERR_TRACE("Could not open file %s", mUnitNameFilePath.toLocal8Bit().constData());
        return false;
    }
    // A name is set under the poll lock: the disk is left to the file worker, which traces a failure.
    cJVNetPendingFiles::Write(mUnitNameFilePath, QByteArray(mUnitName), kUnitNameFileMode, mBeforeWrite);
    // True means that the write was handed over, not that the name has reached the disk.
    return true;
}

// ---------------------------------------------------------------- helpers

void cVXBoxIdentificationBase::Reply(const cJVNetMessage& request, const UBYTE* data, UWORD length)
{
    // The shared message still holds the payload of its last use, and appending would add to it.
    mReplyMessage.SetLength(0);
    mReplyMessage.AppendDataBufferUBYTES(data, length);
    mReplyMessage.mConnectionId = request.mConnectionId;
    mReplyMessage.mDestination = request.mSource;
    mReplyMessage.mSource = GetHandle();
    mReplyMessage.mMethod = M_REPLY_OK;
    SyscallSendMessage(mReplyMessage);
}

void cVXBoxIdentificationBase::ReplyNetworkSettings(const cJVNetMessage& request,
                                                    const sIdentificationNetworkSettings& settings, bool blankPadded)
{
    constexpr int kSize = sIdentificationNetworkSettings::kTextSize;
    // Needs no zeroing, as each byte is written below: the flag at 0, then the fields at 1, 17 and
    // 33, the last ending at byte 48.
    UBYTE data[kNetworkSettingsLength];
    data[0] = BoolToUBYTE(settings.mDHCP);
    memcpy(data + kNetworkSettingsAddressOffset, settings.mAddress, kSize);
    memcpy(data + kNetworkSettingsSubnetMaskOffset, settings.mSubnetMask, kSize);
    memcpy(data + kNetworkSettingsGatewayOffset, settings.mGateway, kSize);
    // Starts behind the flag, so that a zero flag is not turned into a blank. The NUL that ends
    // each text is replaced too, so a padded field is bounded only by its 16 bytes.
    for (UWORD index = kNetworkSettingsAddressOffset; blankPadded && index < kNetworkSettingsLength; ++index)
    {
        if (data[index] == '\0')
        {
            data[index] = ' ';
        }
    }
    Reply(request, data, kNetworkSettingsLength);
}

void cVXBoxIdentificationBase::ReplyBoxType(const cJVNetMessage& request, eUnitType unitType)
{
    const char* boxName = nullptr;
    for (const sBoxName& entry : kBoxNames)
    {
        if (entry.mUnitType == unitType)
        {
            boxName = entry.mName;
        }
    }
    if (boxName == nullptr)
    {
        DEBUG_ERR_TRACE("Unknown UnitType: %d", int(unitType));
        boxName = kUnknownBoxName;
    }
    // QByteArray keeps a NUL behind its data that size() does not count, which is why one byte
    // more than size() can be sent below. For "Trelon" that makes 6 + 1 + 18 + 1 = 26 bytes.
    QByteArray text(boxName);
    text += ' ';
    text += kVersionText;
    // The NUL that ends the text travels with it.
    Reply(request, reinterpret_cast<const UBYTE*>(text.constData()), UWORD(text.size() + 1));
}

void cVXBoxIdentificationBase::SendToNewSubscriber(UWORD connectionId, UWORD handle, UWORD destinationMethod,
                                                   const UBYTE* data, UWORD length)
{
    mReplyMessage.SetLength(0);
    mReplyMessage.AppendDataBufferUBYTES(data, length);
    mReplyMessage.mConnectionId = connectionId;
    mReplyMessage.mDestination = handle;
    mReplyMessage.mSource = GetHandle();
    // The method the subscriber asked for, not M_REPLY_OK, so that it can handle this first value
    // like a later change.
    mReplyMessage.mMethod = destinationMethod;
    SyscallSendMessage(mReplyMessage);
}

void cVXBoxIdentificationBase::InformParameter(UWORD parameter, const UBYTE* data, UWORD length)
{
    mReplyMessage.SetLength(0);
    mReplyMessage.AppendDataBufferUBYTES(data, length);
    // Overwrites the address that the last reply left in the shared message.
    mReplyMessage.mConnectionId = kNoConnectionOrHandle;
    mReplyMessage.mDestination = kNoConnectionOrHandle;
    mReplyMessage.mSource = GetHandle();
    mReplyMessage.mMethod = parameter;
    InformOtherObjects(mReplyMessage);
}

bool cVXBoxIdentificationBase::CheckPayloadLength(const cJVNetMessage& message, UWORD minimum) const
{
    if (message.GetLength() < minimum)
    {
        DEBUG_ERR_TRACE("%s: method 0x%X needs %d bytes, has %d", GetName(), message.mMethod, minimum,
                        message.GetLength());
        return false;
    }
    return true;
}

void cVXBoxIdentificationBase::CopyBoundedText(const cJVNetMessage& message, int offset, char* destination,
                                               int size)
{
    int copied = 0;
    const int length = message.GetLength();
    const char* source = reinterpret_cast<const char*>(message.GetDataBuffer());
    // The bound on the data is tested before the byte is read. With a size of 17 and 5 bytes
    // without a NUL, copying stops at 5; an offset at or past the end copies nothing.
    while (copied < size - 1 && offset + copied < length && source[offset + copied] != '\0')
    {
        destination[copied] = source[offset + copied];
        ++copied;
    }
    // Written even when nothing was copied, so size must be at least 1.
    destination[copied] = '\0';
}
