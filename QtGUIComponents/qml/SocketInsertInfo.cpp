/*
 * Describes where a channel's insert is patched, as text, images and port numbers. Update follows
 * the insert's send point to the socket it feeds and its return point back to the socket that
 * feeds it, reduces both to a location, and looks the locations up in one table. The setters then
 * signal the values that differ from before.
 */
#include "QtGUIComponents/qml/SocketInsertInfo.h"

#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Socket.h"

namespace
{
// One row of display data for a location; the send and return images differ where the direction
// matters.
struct sLocationColumns
{
    int mLocation;
    const char* mText;
    const char* mReturnImage;
    const char* mSendImage;
    const char* mPortNumber;
};

// The places an insert can be patched to through sockets; any other has empty columns.
constexpr sLocationColumns kLocations[] = {
    {cSocket::LOC_LOCAL, "Socket", "qrc:/In xlr.png", "qrc:/Out xlr.png", ""},
    {cSocket::LOC_IO_PORT_1, "I/O Port 1", "qrc:/I-O Port.png", "qrc:/I-O Port.png", "1"},
    {cSocket::LOC_IO_PORT_2, "I/O Port 2", "qrc:/I-O Port.png", "qrc:/I-O Port.png", "2"},
    {cSocket::LOC_PZ, "Ulvrin", "qrc:/RJ.png", "qrc:/RJ.png", ""},
};

// Returns a pointer into the constant table, good for the life of the program, or null for a
// location without a row; the callers turn null into an empty string.
const sLocationColumns* Columns(int location)
{
    for (const sLocationColumns& row : kLocations)
    {
        if (row.mLocation == location)
        {
            return &row;
        }
    }
    return nullptr;
}

// Takes null so that the results of the dynamic_casts below can be passed straight in.
int SocketLocation(const cSocket* socket)
{
    return socket != nullptr ? int(socket->GetLocation()) : int(cSocket::NO_LOCATION);
}
} // namespace

cSocketInsertInfo::cSocketInsertInfo(cChannel* channel, cChannel::eInsertPoint point, QObject* parent)
    : cInsertInfo(parent), mChannel(channel), mInsertPoint(point)
{
    // Fills the values at once, before anyone can connect to the signals, so a new user has to
    // read them first.
    Update();
}

QString cSocketInsertInfo::GetShortLocationDescription(int location)
{
    const sLocationColumns* const row = Columns(location);
    return row != nullptr ? QString::fromLatin1(row->mText) : QString();
}

QString cSocketInsertInfo::GetImageSourceForLocation(int location, bool send)
{
    const sLocationColumns* const row = Columns(location);
    return row != nullptr ? QString::fromLatin1(send ? row->mSendImage : row->mReturnImage) : QString();
}

QString cSocketInsertInfo::GetIOPortNumber(int location)
{
    const sLocationColumns* const row = Columns(location);
    return row != nullptr ? QString::fromLatin1(row->mPortNumber) : QString();
}

// Follows the signal forward. Just the first receive point is looked at, so further destinations
// of the same send do not show.
int cSocketInsertInfo::FedSocketLocation(const cAudioSendPoint* send)
{
    const cAudioReceivePoint* const fed = send != nullptr ? send->GetFirstReceivePoint() : nullptr;
    if (fed == nullptr || fed->GetParentType() != AUDIO_POINT_PARENT_SOCKET)
    {
        return cSocket::NO_LOCATION;
    }
    return SocketLocation(dynamic_cast<const cSocket*>(fed->GetParent()));
}

// Follows the signal back: the send point that feeds the insert return must itself belong to a
// socket.
int cSocketInsertInfo::OwningSocketLocation(const cAudioSendPoint* source)
{
    if (source == nullptr || source->GetParentType() != AUDIO_POINT_PARENT_SOCKET)
    {
        return cSocket::NO_LOCATION;
    }
    return SocketLocation(dynamic_cast<const cSocket*>(source->GetParent()));
}

void cSocketInsertInfo::Update()
{
    // Returns without clearing, so the values of the last full update remain.
    if (mChannel == nullptr || !mChannel->HasInserts(mInsertPoint))
    {
        return;
    }
    const int sendLocation = FedSocketLocation(mChannel->GetInsertSendPoint(mInsertPoint));
    // The partner counts for stereo channels alone; for others the comparison below is skipped.
    const cChannel* const paired = mChannel->IsStereo() ? mChannel->GetPairedChannel() : nullptr;
    const int pairedSendLocation =
        paired != nullptr ? FedSocketLocation(paired->GetInsertSendPoint(mInsertPoint)) : int(cSocket::NO_LOCATION);
    const cAudioReceivePoint* const ret = mChannel->GetInsertReturnPoint(mInsertPoint);
    const int returnLocation = OwningSocketLocation(ret != nullptr ? ret->GetSendPoint() : nullptr);

    const QString sendText = GetShortLocationDescription(sendLocation);
    const QString returnText = GetShortLocationDescription(returnLocation);
    QString description = sendText;
    // A mismatch is marked with a second line and an exclamation mark: send on LOC_LOCAL and
    // return on LOC_IO_PORT_1 give "Socket/", then "I/O Port 1!".
    if (sendText != returnText)
    {
        description += QStringLiteral("/\n") + returnText + QLatin1Char('!');
    }
    else if (paired != nullptr)
    {
        // Reached when send and return read the same, so a difference within the pair is reported
        // only then, and the text has at most two parts.
        const QString pairedText = GetShortLocationDescription(pairedSendLocation);
        if (pairedText != sendText)
        {
            description += QStringLiteral("/\n") + pairedText + QLatin1Char('!');
        }
    }
    setDescription(description);
    // The main image and number belong to the return side. The send side gets its own below when
    // it lies elsewhere; in the example above that is the "Out xlr" image beside port number 1 for
    // the return.
    setImageSource(GetImageSourceForLocation(returnLocation, false));
    SetIOPortNumber(GetIOPortNumber(returnLocation));
    // Compares locations, not texts: two different locations without a row have equal, empty texts
    // but are not the same here. Their send image is empty either way.
    const bool same = sendLocation == returnLocation;
    setSendImageSource(same ? QString() : GetImageSourceForLocation(sendLocation, true));
    SetSendIOPortNumber(same ? QString() : GetIOPortNumber(sendLocation));
}

void cSocketInsertInfo::setSendImageSource(const QString& ImageSource)
{
    if (ImageSource != mSendImageSource)
    {
        mSendImageSource = ImageSource;
        emit sendImageSourceChanged(mSendImageSource);
    }
}

void cSocketInsertInfo::SetIOPortNumber(const QString& number)
{
    if (number != mIOPortNumber)
    {
        mIOPortNumber = number;
        emit ioPortNumberChanged(mIOPortNumber);
    }
}

void cSocketInsertInfo::SetSendIOPortNumber(const QString& number)
{
    if (number != mSendIOPortNumber)
    {
        mSendIOPortNumber = number;
        emit sendIOPortNumberChanged(mSendIOPortNumber);
    }
}
