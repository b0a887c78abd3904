#pragma once

// Carries the media-control registry's requests out on a thread of its own:
// it makes the interface manager while the system is enabled, with the
// registry as its listener, and hands it the device requests; assignment and
// clean-up requests go back into the registry on this thread. Lives on its
// controller's thread, which runs every slot and makes and deletes the
// interface manager (whose own tick and timer threads run on normal
// scheduling).
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/AudioTarget.h"
#include "JVNet/Core/Types.h"
#include "JVNet/QT/ThreadWorker.h"

#include <QString>

#include <atomic>
#include <memory>

class cSennheiserMediaControlInterfaceManager;
class cSennheiserMediaControlManager;

class cSennheiserMediaControlDeviceWorker : public cThreadWorker
{
    Q_OBJECT

public:
    static constexpr int kPriority = 30;
    static constexpr const char* kPort = "53212";
    static constexpr const char* kInterfaceName = "SennheiserMediaControl";
    static constexpr unsigned kDeviceLimit = 50;

    explicit cSennheiserMediaControlDeviceWorker(cSennheiserMediaControlManager* manager);
    ~cSennheiserMediaControlDeviceWorker() override;

    // Any thread: whether the interface manager exists (tests).
    bool HasInterfaceManager() const { return mHasInterfaceManager; }
    // Tests, on the worker's thread or while nothing else runs there.
    cSennheiserMediaControlInterfaceManager* GetInterfaceManager() const { return mInterfaceManager.get(); }

public slots:
    void InitOnThread() override;
    void SetSennheiserMediaControlEnabled(bool enabled);
    void SetSuppressSennheiserUpdates(bool suppress, bool suppressBeforeUnassigning);
    void AvailableDeviceLibraryListRequested();
    void AddNewDeviceRequested(QString initId);
    void RemoveDeviceRequested(QString initId);
    void RemoveAllDevicesRequested();
    void DeviceSetMuteRequested(QString initId, UBYTE mute);
    void DeviceSetAudioGainRequested(QString initId, SBYTE step);
    void RequestStateUpdate(QString initId);
    void DeviceSetAudioSourceRequested(QString initId, sAudioSource source);
    void DeviceSetAudioTargetLeftRequested(QString initId, sAudioTarget target);
    void DeviceSetAudioTargetRightRequested(QString initId, sAudioTarget target);
    void ClearAllUnconnectedAndMutedDevices();
    void UnassignAllUnconnectedChannels();
    void UnassignAllChannels();
    void StartInterfaceManager();
    void CloseManager();

private:
    cSennheiserMediaControlManager& mRegistry;
    std::unique_ptr<cSennheiserMediaControlInterfaceManager> mInterfaceManager;
    std::atomic<bool> mHasInterfaceManager{false};
    bool mStarted = false;
};
