#pragma once

// The network settings (DHCP, address, mask, gateway, HTTP) of the controller selected in the
// controller UI manager, for the device manager page: asked of the surface's holder of the
// controller managers at each selection and changed through it. The values shown change on the
// GUI thread only: an answer is checked on the syscall thread and handed over queued. A change
// needs the current user's controller set-up permission. Made and owned by the controller UI
// manager under the message-poll lock; its DestroyDrivers unregisters it.
#include "Common/TouchScreen/UIManagers/IPCtlrHolderRequester.h"

#include <QObject>
#include <QString>

class cIPCtlrUINetworkSettingsManager : public QObject, public cIPCtlrHolderRequester
{
    Q_OBJECT
    Q_PROPERTY(bool dhcpState READ GetDHCPState NOTIFY networkSettingsChanged)
    Q_PROPERTY(bool httpState READ GetHTTPState NOTIFY networkSettingsChanged)
    Q_PROPERTY(QString ipAddress READ GetIPAddress NOTIFY networkSettingsChanged)
    Q_PROPERTY(QString subnetMask READ GetSubnetMask NOTIFY networkSettingsChanged)
    Q_PROPERTY(QString gateway READ GetGateway NOTIFY networkSettingsChanged)
public:
    static constexpr const char* kName = "IPCtlr Surface UI Network Manager";
    static constexpr UWORD M_SET_NETWORK_SETTINGS = 0x102;
    static constexpr UWORD M_GET_NETWORK_SETTINGS = 0x103;

    // Under the message-poll lock.
    cIPCtlrUINetworkSettingsManager(const char* name, const char* holderName);
    ~cIPCtlrUINetworkSettingsManager() override;

    // GUI thread: unregisters the net object under the message-poll lock. Harmless to repeat.
    void DestroyDrivers();

    // GUI thread.
    bool GetDHCPState() const { return mSettings.mDHCP; }
    bool GetHTTPState() const { return mSettings.mHTTP; }
    QString GetIPAddress() const;
    QString GetSubnetMask() const;
    QString GetGateway() const;
    const sIPNetworkSettings& GetSettings() const { return mSettings; }
    // The dotted IPv4 text as an address, most significant byte first; 0 for any other text.
    static ULONG AddressFromText(const QString& text);
    // What the network pop-up shows before it asks: the first unfit address's refusal, as the
    // console's own network page words it, or an empty text.
    Q_INVOKABLE QString refusalOf(bool DHCPEnabled, QString IPAddress, QString SubnetMask,
                                  QString DefaultGateway) const;

    // Syscall thread.
    void EntrypointMessage(cJVNetMessage& message) override;
    // Syscall thread: a record of fewer than 14 bytes is traced and changes nothing.
    void StoreNetworkSettings(cJVNetMessage& message);

public slots:
    // Unfit addresses (refusalOf) are traced and nothing is sent: an address read as 0 would take
    // the controller off the network.
    void setNetworkSettings(bool DHCPEnabled, QString IPAddress, QString SubnetMask, QString DefaultGateway,
                            bool HTTPEnabled);

signals:
    void networkSettingsChanged();

private:
    // GUI thread.
    void Apply(const sIPNetworkSettings& settings);

    sIPNetworkSettings mSettings;
};
