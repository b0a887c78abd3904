/*
 * Checks what an operator enters for the unit's network settings and name, and passes it on to a
 * discovery object. applySettings is the checked route: Refusal tests the fields, and
 * setNetworkSettings and SetUnitName run only when it returns an empty text. The getters keep no
 * copy here but ask the discovery object on each call. That object may be null, in which case
 * getters give false or empty text and setters only trace. With retargeting on, new settings also
 * point the surface's discovery object at the unit's host.
 */
#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QStringList>
#include <QTextCodec>

namespace
{
// The IANA MIB number of UTF-8, which QTextCodec::mibEnum() returns for that codec.
constexpr int kUTF8Mib = 106;
constexpr int kAddressParts = 4;
constexpr int kMaximumPartDigits = 3;
constexpr quint32 kMaximumPart = 255;

// The refusals the network page shows, one per way a field can be unfit.
constexpr const char* kAddressRefusal = "IP Address is not an address: four numbers from 0 to 255 with dots between";
constexpr const char* kMaskRefusal = "Subnet Mask is not an address: four numbers from 0 to 255 with dots between";
constexpr const char* kMaskNotContiguousRefusal = "Subnet Mask is not contiguous: all its ones come before its zeros";
constexpr const char* kGatewayRefusal = "Gateway is not an address: four numbers from 0 to 255 with dots between";
constexpr const char* kEmptyNameRefusal = "Unit Name is empty";
constexpr const char* kLongNameRefusal = "Unit Name is longer than 16 characters";

// Ones from the top bit down, then only zeros.
bool IsContiguous(quint32 mask)
{
    const quint32 zeros = ~mask;
    return (zeros & (zeros + 1)) == 0;
}
} // namespace

cUINetworkSettingsManager::cUINetworkSettingsManager(cDiscoveryObjectBase* discovery, bool retarget, QObject* parent)
    : QObject(parent), mDiscovery(discovery), mRetarget(retarget)
{
}

// Gives the text's local 8-bit form in at most maximum bytes, which can be fewer characters than
// that. The limit does not count a terminating null.
QByteArray cUINetworkSettingsManager::LocalBytes(const QString& text, int maximum)
{
    QByteArray bytes = text.toLocal8Bit();
    if (bytes.size() <= maximum)
    {
        return bytes;
    }
    int length = maximum;
    const QTextCodec* const codec = QTextCodec::codecForLocale();
    if (codec != nullptr && codec->mibEnum() == kUTF8Mib)
    {
        // A cut inside a character would leave half of it: cut before its first byte.
        while (length > 0 && (UBYTE(bytes[length]) & 0xC0) == 0x80)
        {
            --length;
        }
    }
    bytes.truncate(length);
    return bytes;
}

// Writes address only on success, so a caller's value survives a refused text.
bool cUINetworkSettingsManager::ParseAddress(const QString& text, quint32& address)
{
    // The split keeps empty parts: "1..2.3" has four parts and fails on the empty one, while
    // "1.2.3.4." has five and fails on the count.
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != kAddressParts)
    {
        return false;
    }
    quint32 value = 0;
    for (const QString& part : parts)
    {
        if (part.isEmpty() || part.size() > kMaximumPartDigits)
        {
            return false;
        }
        // Only ASCII digits pass, which shuts out signs, spaces and the digits of other scripts
        // before toUInt sees them. With at most three digits the number cannot exceed 999, so the
        // conversion cannot overflow. Leading zeros stay decimal: "010" is ten.
        for (const QChar digit : part)
        {
            if (digit < QLatin1Char('0') || digit > QLatin1Char('9'))
            {
                return false;
            }
        }
        const quint32 number = part.toUInt();
        if (number > kMaximumPart)
        {
            return false;
        }
        value = (value << 8) | number;
    }
    address = value;
    return true;
}

// Returns the text for the first unfit field, or an empty one when all pass. With DHCP on, the
// three address fields are not looked at.
QString cUINetworkSettingsManager::AddressRefusal(bool dhcpEnabled, const QString& ipAddress,
                                                  const QString& subnetMask, const QString& defaultGateway)
{
    if (dhcpEnabled)
    {
        return QString();
    }
    quint32 value = 0;
    if (!ParseAddress(ipAddress, value))
    {
        return QString::fromLatin1(kAddressRefusal);
    }
    if (!ParseAddress(subnetMask, value))
    {
        return QString::fromLatin1(kMaskRefusal);
    }
    // value still holds the mask here; the gateway's parse below overwrites it, so this test has
    // to come first.
    if (!IsContiguous(value))
    {
        return QString::fromLatin1(kMaskNotContiguousRefusal);
    }
    if (!ParseAddress(defaultGateway, value))
    {
        return QString::fromLatin1(kGatewayRefusal);
    }
    return QString();
}

QString cUINetworkSettingsManager::Refusal(bool dhcpEnabled, const QString& ipAddress, const QString& subnetMask,
                                           const QString& defaultGateway, const QString& unitName)
{
    const QString addresses = AddressRefusal(dhcpEnabled, ipAddress, subnetMask, defaultGateway);
    if (!addresses.isEmpty())
    {
        return addresses;
    }
    // Trimming serves this test only: a name of nothing but spaces is refused, while spaces around
    // a real name are kept.
    if (unitName.trimmed().isEmpty())
    {
        return QString::fromLatin1(kEmptyNameRefusal);
    }
    // The length is counted in local 8-bit bytes, the same measure LocalBytes cuts by, so a name
    // that passes here is sent whole.
    if (unitName.toLocal8Bit().size() > cDiscoveryObjectBase::kUnitNameLength)
    {
        return QString::fromLatin1(kLongNameRefusal);
    }
    return QString();
}

// An empty return means the settings were handed over. Any other text is the reason they were not,
// and nothing has been changed then.
QString cUINetworkSettingsManager::applySettings(bool dhcpEnabled, QString ipAddress, QString subnetMask,
                                                 QString defaultGateway, QString unitName)
{
    const QString refusal = Refusal(dhcpEnabled, ipAddress, subnetMask, defaultGateway, unitName);
    if (!refusal.isEmpty())
    {
        DEBUG_TRACE("Network settings refused: %s", qPrintable(refusal));
        return refusal;
    }
    if (mDiscovery == nullptr)
    {
        DEBUG_ERR_TRACE("No unit to set the network settings of");
        return QStringLiteral("No console to send the settings to");
    }
    setNetworkSettings(dhcpEnabled, ipAddress, subnetMask, defaultGateway);
    // An unchanged name is not sent again, so unitNameChanged is emitted only for a different one.
    if (unitName != this->unitName())
    {
        SetUnitName(unitName);
    }
    return QString();
}

bool cUINetworkSettingsManager::dhcpState() const
{
    return mDiscovery != nullptr && mDiscovery->GetNetworkSettings().mDHCP;
}

QString cUINetworkSettingsManager::ipAddress() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetNetworkSettings().mAddress) : QString();
}

QString cUINetworkSettingsManager::subnetMask() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetNetworkSettings().mSubnetMask) : QString();
}

QString cUINetworkSettingsManager::gateway() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetNetworkSettings().mGateway) : QString();
}

QString cUINetworkSettingsManager::unitName() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetUnitName().c_str()) : QString();
}

bool cUINetworkSettingsManager::defaultDHCPState() const
{
    return mDiscovery != nullptr && mDiscovery->GetDefaultNetworkSettings().mDHCP;
}

QString cUINetworkSettingsManager::defaultIPAddress() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetDefaultNetworkSettings().mAddress)
                                 : QString();
}

QString cUINetworkSettingsManager::defaultSubnetMask() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetDefaultNetworkSettings().mSubnetMask)
                                 : QString();
}

QString cUINetworkSettingsManager::defaultGateway() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetDefaultNetworkSettings().mGateway)
                                 : QString();
}

QString cUINetworkSettingsManager::socketIpAddress() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetSocketNetworkSettings().mAddress)
                                 : QString();
}

QString cUINetworkSettingsManager::socketSubnetMask() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetSocketNetworkSettings().mSubnetMask)
                                 : QString();
}

QString cUINetworkSettingsManager::socketGateway() const
{
    return mDiscovery != nullptr ? QString::fromLocal8Bit(mDiscovery->GetSocketNetworkSettings().mGateway)
                                 : QString();
}

void cUINetworkSettingsManager::SetUnitName(QString name)
{
    if (mDiscovery == nullptr)
    {
        DEBUG_ERR_TRACE("No unit to name");
        return;
    }
    // A name that did not come through Refusal may be too long and is cut here without notice. The
    // temporary byte array lives until the call ends, so the pointer is good only during it.
    mDiscovery->SetUnitName(LocalBytes(name, cDiscoveryObjectBase::kUnitNameLength).constData());
    emit unitNameChanged();
}

void cUINetworkSettingsManager::setNetworkSettings(bool dhcpEnabled, QString ipAddress, QString subnetMask,
                                                   QString defaultGateway)
{
    if (mDiscovery == nullptr)
    {
        DEBUG_ERR_TRACE("No unit to set the network settings of");
        return;
    }
    const int length = cDiscoveryObjectBase::kNetworkTextLength;
    // With DHCP on, the address texts arrive unparsed, and this cut is what bounds their length.
    mDiscovery->SetNetworkSettings(dhcpEnabled, LocalBytes(ipAddress, length).constData(),
                                   LocalBytes(subnetMask, length).constData(),
                                   LocalBytes(defaultGateway, length).constData());
    emit networkSettingsChanged();
    if (!mRetarget)
    {
        return;
    }
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    cSurfaceDiscoveryObjectBase* const surface = surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    // Without a surface discovery object the retarget is skipped, but the second signal below is
    // still emitted.
    if (surface != nullptr)
    {
        const QByteArray host =
            dhcpEnabled ? QByteArray(mDiscovery->GetUnitName().c_str()) : ipAddress.toLocal8Bit();
        // The lock covers only the retarget and is released at the end of this block, so slots
        // connected directly to the signal below do not run under it.
        cSyscallMessagesPollLocker pollLock;
        surface->SetTargetStageBoxHostName(host.constData(), false, false);
    }
    // With retargeting on, receivers get this signal twice per call, so their handlers must
    // tolerate a repeat.
    emit networkSettingsChanged();
}
