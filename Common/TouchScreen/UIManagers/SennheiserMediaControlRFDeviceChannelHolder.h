#pragma once

// The RF device list's row for the one source channel of a media-control device: node, name,
// "Rx"/"Tx" channel text, assigned socket and status, following the device mirror's signals. Made
// and owned by the browser on the GUI thread; the device mirror is the manager's and outlives the
// row, which holds it guarded all the same. No lock.
#include "Common/TouchScreen/UIManagers/ExternalRFDeviceChannelHolderBase.h"

#include <QPointer>

class cUISennheiserMediaControlDevice;

class cSennheiserMediaControlRFDeviceChannelHolder : public cExternalRFDeviceChannelHolderBase
{
    Q_OBJECT
public:
    cSennheiserMediaControlRFDeviceChannelHolder(QObject* parent, cUISennheiserMediaControlDevice* device,
                                                 UBYTE externalDeviceIndex, UBYTE channelIndex);

    void InitialiseStateAndConnections() override;
    cUISennheiserMediaControlDevice* sennheiserMediaControlDevice() const { return mDevice; }
    void UpdateStatusDescription();

public slots:
    void InitIdChanged(int DeviceIndex, QString InitId);
    void DeviceNameChanged(QString DeviceName);
    void DeviceTypeChanged();
    void DeviceTypeValidChanged();
    void ChannelNameChanged(UBYTE ChannelIndex, QString ChannelName);
    void ConnectedChanged(UBYTE ExternalDeviceIndex, bool Connected);
    void AudioSourceChanged(UBYTE ExternalDeviceIndex, UBYTE ChannelIndex, sAudioSource AudioSource);

private:
    // The second of exactly three comma-separated parts, else the whole id.
    static QString NodeNameOf(const QString& initId);
    void TakeDeviceTypeValid();

    QPointer<cUISennheiserMediaControlDevice> mDevice;
    QString mInitId;
    QString mDeviceTypeText = QStringLiteral("Rx");
};
