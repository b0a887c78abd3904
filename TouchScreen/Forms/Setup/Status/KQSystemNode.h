#pragma once

// The status node of one expander position of an attachment point: it
// mirrors the position's device-status object (present, product, link,
// power, audio sync, cards, modes, firmware update) as rows, messages and a
// description, and handles a unit that disconnects, comes back, or does not
// come back after a firmware update. GUI thread only; the status manager's
// signals reach it by automatic connections (queued from the syscall
// thread). The manager is not owned; the holder may release it before the
// node's back end goes, and the node then shows a position without a unit.
#include "Common/KessrinStatusManager.h"
#include "JVNet/Core/Types.h"
#include "TouchScreen/Forms/Setup/Status/SystemNode.h"

#include <QList>
#include <QPointer>
#include <QTimer>

class cKessrinDeviceStatus;
class cTouchScreenKessrinStatusManager;

class cKQSystemNode : public cSystemNode
{
    Q_OBJECT
public:
    enum eUpdateState
    {
        FIRMWARE_UPDATE_NONE = 0,
        FIRMWARE_UPDATE_STARTED = 2,
        FIRMWARE_UPDATE_COMPLETE = 3,
        FIRMWARE_UPDATE_FAILED = 4,
    };
    // How long a unit that left during a firmware update may take to come back.
    static constexpr int kReconnectMilliseconds = 6000;

    // manager may be null: the node then shows a position that never had a unit.
    cKQSystemNode(cTouchScreenKessrinStatusManager* manager, cKessrinStatusManager::eKessrinDevice device,
                  QObject* parent);

    bool visible() const override { return GetExistance() != DoesntExist; }

    cKessrinStatusManager::eKessrinDevice GetDevice() const { return mDevice; }
    cKessrinDeviceStatus* GetDeviceStatus() const;
    cKessrinStatusManager::eAudioRackProductType GetUnitType() const;
    cStatus* GetLinkStatus() const { return mLink; }
    cStatus* GetPowerStatus() const { return mPower; }
    cStatus* GetAudioSyncStatus() const { return mAudioSync; }
    cStatus* GetUpdatingStatus() const { return mUpdatingStatus; }
    cStatus* GetDeviceConnectionStatus() const { return mDeviceStatus; }
    cStatus* GetFirmwareUpdatedNote() const { return mFirmwareUpdated; }
    cStatus* GetFirmwareFailedNote() const { return mFirmwareFailed; }
    bool IsUpdating() const { return mUpdating; }
    bool IsReconnectTimerRunning() const { return mReconnectTimer.isActive(); }

    void UpdateDescription();
    void ResetStatuses();

public slots:
    void PresentChanged(bool present);
    void BoardIdChanged(UBYTE);
    void UpdateStateChanged(int state);
    void IOCardsChanged(QList<unsigned char>);
    void ThruModeChanged(bool);
    void AdditionalStatusChanged();
    void dismissDisconnectedNode();
    void dismissCascadeLink();
    void UpdateStatuses();
    void DidntReconnectAfterUpdate();

private:
    struct sKessrinDeviceStatusCopy
    {
        cKessrinStatusManager::sKessrinDeviceStatus mStatus;
        // 13 while no unit is present.
        cKessrinStatusManager::eAudioRackProductType mType;
    };
    // What the manager stores for the position, or no unit without a manager.
    sKessrinDeviceStatusCopy TakeStoredStatus() const;
    // Puts the row in or takes it out.
    void ShowRow(cStatus* row, bool shown);
    QStringList DescriptionLines(QString& tail) const;

    const QPointer<cTouchScreenKessrinStatusManager> mManager;
    const cKessrinStatusManager::eKessrinDevice mDevice;
    cStatus* const mLink;
    cStatus* const mPower;
    cStatus* const mAudioSync;
    cStatus* const mUpdatingStatus;
    cStatus* const mDeviceStatus;
    cStatus* const mFirmwareUpdated;
    cStatus* const mFirmwareFailed;
    bool mUpdating = false;
    QTimer mReconnectTimer;
};
