/*
 * Moves a controller's network settings between the properties the pages read and the holder. An
 * answer passes from EntrypointMessage to StoreNetworkSettings, which parses it on the syscall
 * thread, and then to Apply, which replaces mSettings later on the GUI thread. A change goes the
 * other way: setNetworkSettings checks permission and addresses, fills mSettings, writes it to a
 * record and sends that. Addresses are kept as 32-bit numbers and become text only in the getters.
 */
#include "Common/TouchScreen/UIManagers/IPCtlrUINetworkSettingsManager.h"

#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrPermission.h"

#include <QHostAddress>
#include <QMetaObject>

cIPCtlrUINetworkSettingsManager::cIPCtlrUINetworkSettingsManager(const char* name, const char* holderName)
    : QObject(nullptr), cIPCtlrHolderRequester(name, holderName, M_GET_NETWORK_SETTINGS)
{
    setObjectName(QStringLiteral("IPCtlrUINetworkSettingsManager"));
}

cIPCtlrUINetworkSettingsManager::~cIPCtlrUINetworkSettingsManager()
{
    DestroyDrivers();
}

void cIPCtlrUINetworkSettingsManager::DestroyDrivers()
{
    // The destructor calls this too, so an object already unregistered returns here without taking
    // the poll lock again.
    if (!IsRegistered())
    {
        return;
    }
    cSyscallMessagesPollLocker pollLock;
    Unregister();
}

QString cIPCtlrUINetworkSettingsManager::GetIPAddress() const
{
    return QHostAddress(quint32(mSettings.mAddress)).toString();
}

QString cIPCtlrUINetworkSettingsManager::GetSubnetMask() const
{
    // The cast selects QHostAddress's IPv4 constructor, which takes the number in host order:
    // 0xFFFFFF00 reads 255.255.255.0.
    return QHostAddress(quint32(mSettings.mMask)).toString();
}

QString cIPCtlrUINetworkSettingsManager::GetGateway() const
{
    return QHostAddress(quint32(mSettings.mGateway)).toString();
}

ULONG cIPCtlrUINetworkSettingsManager::AddressFromText(const QString& text)
{
    QHostAddress address;
    if (!address.setAddress(text) || address.protocol() != QAbstractSocket::IPv4Protocol)
    {
        return 0;
    }
    return ULONG(address.toIPv4Address());
}

QString cIPCtlrUINetworkSettingsManager::refusalOf(bool DHCPEnabled, QString IPAddress, QString SubnetMask,
                                                   QString DefaultGateway) const
{
    return cUINetworkSettingsManager::AddressRefusal(DHCPEnabled, IPAddress, SubnetMask, DefaultGateway);
}

void cIPCtlrUINetworkSettingsManager::setNetworkSettings(bool DHCPEnabled, QString IPAddress, QString SubnetMask,
                                                         QString DefaultGateway, bool HTTPEnabled)
{
    if (!nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, "IP controller network settings",
                                            "a change"))
    {
        return;
    }
    // This must come before the conversions below, because AddressFromText reports bad text only
    // as 0.
    const QString refusal = refusalOf(DHCPEnabled, IPAddress, SubnetMask, DefaultGateway);
    if (!refusal.isEmpty())
    {
        DEBUG_ERR_TRACE("IP controller network settings refused, nothing sent: %s", qPrintable(refusal));
        return;
    }
    // The local copy takes the new values without a signal; networkSettingsChanged comes only from
    // Apply.
    mSettings.mDHCP = DHCPEnabled;
    mSettings.mAddress = AddressFromText(IPAddress);
    mSettings.mMask = AddressFromText(SubnetMask);
    mSettings.mGateway = AddressFromText(DefaultGateway);
    mSettings.mHTTP = HTTPEnabled;
    cJVNetMessage record;
    mSettings.Write(record, 0);
    // This constructor copies the bytes, so the payload does not depend on the record's buffer.
    const QByteArray payload(reinterpret_cast<const char*>(record.GetDataBuffer()), int(record.GetLength()));
    SendToHolder(M_SET_NETWORK_SETTINGS, payload, false, "SetNetworkSettings");
}

void cIPCtlrUINetworkSettingsManager::EntrypointMessage(cJVNetMessage& message)
{
    if (!TakeAnswer(message, "network settings"))
    {
        return;
    }
    if (message.mMethod != M_REPLY)
    {
        DEBUG_ERR_TRACE("StoreNetworkSettings Failure");
        return;
    }
    StoreNetworkSettings(message);
}

void cIPCtlrUINetworkSettingsManager::StoreNetworkSettings(cJVNetMessage& message)
{
    sIPNetworkSettings settings;
    // Read into a local, so that a short record leaves mSettings as it was.
    if (!sIPNetworkSettings::Read(message, 0, settings))
    {
        DEBUG_ERR_TRACE("StoreNetworkSettings Failure: %d bytes, %d expected", int(message.GetLength()),
                        int(sIPNetworkSettings::kLength));
        return;
    }
    // The settings are captured by value because the local is gone when the GUI thread runs the
    // call. With this object as context, Qt drops the call if the object is destroyed first.
    QMetaObject::invokeMethod(this, [this, settings] { Apply(settings); }, Qt::QueuedConnection);
}

void cIPCtlrUINetworkSettingsManager::Apply(const sIPNetworkSettings& settings)
{
    mSettings = settings;
    emit networkSettingsChanged();
}
