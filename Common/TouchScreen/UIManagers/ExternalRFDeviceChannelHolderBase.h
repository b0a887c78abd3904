#pragma once

// One row of the RF device list: one channel of one wireless device of either family, as the
// texts and flags the list shows. The browser makes the rows, calls InitialiseStateAndConnections
// once and replaces them when it rebuilds; a row follows its device (which it does not own)
// through the device's signals. GUI thread only; no lock.
#include "Common/StageBox/AudioSource.h"
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QString>

// The family of an external RF device as the touch screen sees it.
enum eExternalRFDeviceTypes : UBYTE
{
    EXTERNAL_RF_DEVICE_NONE = 0,
    EXTERNAL_RF_DEVICE_SHURE = 1,
    EXTERNAL_RF_DEVICE_SENNHEISER_MEDIA_CONTROL = 2,
};
Q_DECLARE_METATYPE(eExternalRFDeviceTypes)

class cExternalRFDeviceChannelHolderBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(eExternalRFDeviceTypes deviceType READ GetDeviceType CONSTANT)
    Q_PROPERTY(int externalDeviceIndex READ GetExternalDeviceIndex CONSTANT)
    Q_PROPERTY(int channelIndex READ GetChannelIndex CONSTANT)
    Q_PROPERTY(bool connected READ IsConnected NOTIFY connectedChanged)
    Q_PROPERTY(bool deviceStatus READ IsConnected NOTIFY deviceStatusChanged)
    Q_PROPERTY(QString nodeName READ nodeName NOTIFY nodeNameChanged)
    Q_PROPERTY(QString deviceName READ deviceName NOTIFY deviceNameChanged)
    Q_PROPERTY(QString channelDescription READ channelDescription NOTIFY channelDescriptionChanged)
    Q_PROPERTY(QString audioSourceDescription READ audioSourceDescription NOTIFY audioSourceDescriptionChanged)
    Q_PROPERTY(QString statusDescription READ statusDescription NOTIFY statusDescriptionChanged)
    Q_PROPERTY(bool channelAssigned READ IsChannelAssigned NOTIFY channelAssignedChanged)
    Q_PROPERTY(bool showLocateButton READ GetShowLocateButton NOTIFY showLocateButtonChanged)
    Q_PROPERTY(bool deviceTypeValid READ IsDeviceTypeValid NOTIFY deviceTypeValidChanged)
public:
    cExternalRFDeviceChannelHolderBase(QObject* parent, eExternalRFDeviceTypes deviceType, UBYTE externalDeviceIndex,
                                       UBYTE channelIndex);

    // The row connects to its device and fills itself; the creator calls it once.
    virtual void InitialiseStateAndConnections() = 0;

    eExternalRFDeviceTypes GetDeviceType() const { return mDeviceType; }
    int GetExternalDeviceIndex() const { return mExternalDeviceIndex; }
    int GetChannelIndex() const { return mChannelIndex; }
    bool IsConnected() const { return mConnected; }
    const QString& nodeName() const { return mNodeName; }
    const QString& deviceName() const { return mDeviceName; }
    const QString& channelDescription() const { return mChannelDescription; }
    const QString& audioSourceDescription() const { return mAudioSourceDescription; }
    const QString& statusDescription() const { return mStatusDescription; }
    bool IsChannelAssigned() const { return mChannelAssigned; }
    bool GetShowLocateButton() const { return mShowLocateButton; }
    bool IsDeviceTypeValid() const { return mDeviceTypeValid; }
    // The source the channel feeds; the browser sorts by it.
    const sAudioSource& GetAssignedSource() const { return mAudioSource; }

    void SetChannelAssigned(bool assigned);
    void SetShowLocateButton(bool show);

signals:
    void connectedChanged(bool connected);
    void deviceStatusChanged(bool status);
    void nodeNameChanged(QString nodeName);
    void deviceNameChanged(QString deviceName);
    void channelDescriptionChanged(QString channelDescription);
    void audioSourceDescriptionChanged(QString audioSourceDescription);
    void statusDescriptionChanged(QString statusDescription);
    void channelAssignedChanged(bool assigned);
    void showLocateButtonChanged(bool show);
    void deviceTypeValidChanged(bool valid);
    void isAssociatedChanged(bool associated);

protected:
    // "%1: %2" of the source's location and number + 1, or "-" for no source; sets channelAssigned.
    void StoreAudioSource(const sAudioSource& source);

    const eExternalRFDeviceTypes mDeviceType;
    const UBYTE mExternalDeviceIndex;
    const UBYTE mChannelIndex;
    bool mConnected = false;
    bool mChannelAssigned = false;
    bool mShowLocateButton = false;
    bool mDeviceTypeValid = true;
    QString mNodeName;
    QString mDeviceName;
    QString mChannelDescription;
    QString mAudioSourceDescription;
    QString mStatusDescription;
    sAudioSource mAudioSource;
};
