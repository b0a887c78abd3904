#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"

#include "Common/SurfaceDiscovery.h"
#include "Common/SurfaceDiscoveryObjectBase.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"

#include <QTextCodec>

namespace
{
constexpr int kUTF8Mib = 106;
} // namespace

cUINetworkSettingsManager::cUINetworkSettingsManager(cDiscoveryObjectBase* discovery, bool retarget, QObject* parent)
    : QObject(parent), mDiscovery(discovery), mRetarget(retarget)
{
}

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
    if (surface != nullptr)
    {
        const QByteArray host =
            dhcpEnabled ? QByteArray(mDiscovery->GetUnitName().c_str()) : ipAddress.toLocal8Bit();
        cSyscallMessagesPollLocker pollLock;
        surface->SetTargetStageBoxHostName(host.constData(), false, false);
    }
    emit networkSettingsChanged();
}
