// The readers and writers of what the manager exchanges with a unit: texts, the network
// settings record, dotted addresses and the version text of a firmware file.
#include "Common/SoftControls/IPCtlrManagerBase.h"

#include <QHostAddress>

#include <cstring>

bool sIPNetworkSettings::Read(const cJVNetMessage& message, UWORD offset, sIPNetworkSettings& settings)
{
    if (message.GetLength() < offset || message.GetLength() - offset < kLength)
    {
        return false;
    }
    settings.mDHCP = message.GetDataBufferUBYTE(offset + kOffsetDHCP) != 0;
    settings.mAddress = message.GetDataBufferULONG(offset + kOffsetAddress);
    settings.mMask = message.GetDataBufferULONG(offset + kOffsetMask);
    settings.mGateway = message.GetDataBufferULONG(offset + kOffsetGateway);
    settings.mHTTP = message.GetDataBufferUBYTE(offset + kOffsetHTTP) != 0;
    return true;
}

void sIPNetworkSettings::Write(cJVNetMessage& message, UWORD offset) const
{
    message.SetLength(UWORD(offset + kLength));
    message.SetDataBufferUBYTE(mDHCP ? 1 : 0, offset + kOffsetDHCP);
    message.SetDataBufferULONG(mAddress, offset + kOffsetAddress);
    message.SetDataBufferULONG(mMask, offset + kOffsetMask);
    message.SetDataBufferULONG(mGateway, offset + kOffsetGateway);
    message.SetDataBufferUBYTE(mHTTP ? 1 : 0, offset + kOffsetHTTP);
}

bool sIPNetworkSettings::operator==(const sIPNetworkSettings& other) const
{
    return mDHCP == other.mDHCP && mAddress == other.mAddress && mMask == other.mMask &&
           mGateway == other.mGateway && mHTTP == other.mHTTP;
}

namespace nIPCtlrMessages
{
QByteArray ReadText(const cJVNetMessage& message, UWORD offset, size_t maximumLength)
{
    if (offset >= message.GetLength() || message.GetDataBuffer() == nullptr)
    {
        return QByteArray();
    }
    const char* const start = reinterpret_cast<const char*>(message.GetDataBuffer()) + offset;
    const size_t available = size_t(message.GetLength() - offset);
    const void* const end = memchr(start, '\0', available);
    const size_t length = end != nullptr ? size_t(static_cast<const char*>(end) - start) : available;
    return QByteArray(start, int(std::min(length, maximumLength)));
}

bool IsStringADottedIPAddress(const char* text)
{
    if (text == nullptr)
    {
        return false;
    }
    const QString address = QString::fromLatin1(text);
    QHostAddress parsed;
    return address.count(QLatin1Char('.')) == 3 && parsed.setAddress(address) &&
           parsed.protocol() == QAbstractSocket::IPv4Protocol;
}

QByteArray DottedAddress(ULONG address)
{
    return QHostAddress(quint32(address)).toString().toLatin1();
}

bool AcceptsUnitType(ULONG managerType, ULONG unitType)
{
    if (managerType >= NUMBER_OF_MANAGER_TYPES)
    {
        return false;
    }
    const sUnitTypes& types = kUnitTypes[managerType];
    return unitType == types.mOlderUnit || unitType == types.mFirmwareUnit;
}

QString VersionFromFileBytes(const QByteArray& bytes)
{
    const int end = bytes.indexOf('\0');
    return QString::fromLatin1(end < 0 ? bytes : bytes.left(end)).simplified();
}
} // namespace nIPCtlrMessages
