#pragma once

// Shows and changes the network settings and the unit name of one discovered
// unit, for the network pages. It keeps no copy: every property is read from
// the discovery object at each read. For the stage box the holder also has it
// retarget the surface at the new address. GUI thread; the discovery object
// is the discovery singleton's and outlives the holder's slot, which owns
// this manager.
#include <QObject>
#include <QString>

class cDiscoveryObjectBase;

// What the network pages ask of a unit's settings, whichever unit it is.
class cUINetworkSettingsManagerBase
{
public:
    virtual ~cUINetworkSettingsManagerBase() = default;
    virtual bool dhcpState() const = 0;
    virtual QString ipAddress() const = 0;
    virtual QString subnetMask() const = 0;
    virtual QString gateway() const = 0;
    virtual void setNetworkSettings(bool dhcpEnabled, QString ipAddress, QString subnetMask,
                                    QString defaultGateway) = 0;
};

class cUINetworkSettingsManager : public QObject, public cUINetworkSettingsManagerBase
{
    Q_OBJECT
    Q_PROPERTY(bool dhcpState READ dhcpState NOTIFY networkSettingsChanged)
    Q_PROPERTY(QString ipAddress READ ipAddress NOTIFY networkSettingsChanged)
    Q_PROPERTY(QString subnetMask READ subnetMask NOTIFY networkSettingsChanged)
    Q_PROPERTY(QString gateway READ gateway NOTIFY networkSettingsChanged)
    Q_PROPERTY(QString unitName READ unitName WRITE SetUnitName NOTIFY unitNameChanged)
    Q_PROPERTY(bool defaultDHCPState READ defaultDHCPState CONSTANT)
    Q_PROPERTY(QString defaultIPAddress READ defaultIPAddress CONSTANT)
    Q_PROPERTY(QString defaultSubnetMask READ defaultSubnetMask CONSTANT)
    Q_PROPERTY(QString defaultGateway READ defaultGateway CONSTANT)
    Q_PROPERTY(QString socketIpAddress READ socketIpAddress CONSTANT)
    Q_PROPERTY(QString socketSubnetMask READ socketSubnetMask CONSTANT)
    Q_PROPERTY(QString socketGateway READ socketGateway CONSTANT)

public:
    // The discovery object may be null (none connected): every read is then empty and a change traced.
    cUINetworkSettingsManager(cDiscoveryObjectBase* discovery, bool retarget, QObject* parent = nullptr);

    bool dhcpState() const override;
    QString ipAddress() const override;
    QString subnetMask() const override;
    QString gateway() const override;
    QString unitName() const;
    bool defaultDHCPState() const;
    QString defaultIPAddress() const;
    QString defaultSubnetMask() const;
    QString defaultGateway() const;
    QString socketIpAddress() const;
    QString socketSubnetMask() const;
    QString socketGateway() const;

    // At most 16 bytes of the name in the local 8-bit encoding, never half a character.
    void SetUnitName(QString name);

    // The local 8-bit bytes of text cut to at most maximum bytes, never inside a character.
    static QByteArray LocalBytes(const QString& text, int maximum);

    // The refusal of the first address that is not fit to send, or an empty text when all are;
    // with DHCP none is looked at, as the unit takes its addresses from the network. The network
    // pages of other units (the IP controllers') share it.
    static QString AddressRefusal(bool dhcpEnabled, const QString& ipAddress, const QString& subnetMask,
                                  const QString& defaultGateway);
    // The page's refusal of the first field that is not fit to send, or an empty text when all are:
    // the addresses as AddressRefusal, then the unit name.
    static QString Refusal(bool dhcpEnabled, const QString& ipAddress, const QString& subnetMask,
                           const QString& defaultGateway, const QString& unitName);
    // A dotted address of four numbers from 0 to 255, nothing else; false leaves address alone.
    static bool ParseAddress(const QString& text, quint32& address);

    // Refusal for the page, which asks before it sends.
    Q_INVOKABLE QString refusalOf(bool dhcpEnabled, QString ipAddress, QString subnetMask, QString defaultGateway,
                                  QString unitName) const
    {
        return Refusal(dhcpEnabled, ipAddress, subnetMask, defaultGateway, unitName);
    }
    // The network page's Apply: nothing is sent when Refusal has a text, which is returned; else
    // the settings go to the unit, then the name when it differs, and the text is empty.
    Q_INVOKABLE QString applySettings(bool dhcpEnabled, QString ipAddress, QString subnetMask,
                                      QString defaultGateway, QString unitName);

public slots:
    void setNetworkSettings(bool dhcpEnabled, QString ipAddress, QString subnetMask, QString defaultGateway) override;

signals:
    void networkSettingsChanged();
    void unitNameChanged();

private:
    cDiscoveryObjectBase* const mDiscovery;
    const bool mRetarget;
};
