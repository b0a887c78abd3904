#pragma once

// The touch screen's copy of the surface's 24 soft-key settings ("Surface
// Soft Controls"), each a switch setting and an LED setting, for the soft-key
// setup page: net object of 48 parameters, linked two-way to the surface's,
// which sends its settings when linked. A change made on the page is stored at
// once and queued; the action tick sends the queue on the message thread. A
// setting from the surface is stored and passed on, never sent back.
// Locks: the settings mutex guards both arrays, the queue mutex the two queues
// and the pending flag; order: settings mutex before queue mutex. Settings are
// packed under the settings mutex and handed out as copies, never as the
// stored object. Made by the UI manager holder under the message-poll lock;
// DestroyDrivers under that lock, deleted later on the GUI thread.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QObject>

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class cJVNetMessage;
class cSoftSetting;
class cSurfaceSoftSettingFactory;

class cUISoftControlManager : public QObject, public cNetObject
{
    Q_OBJECT
public:
    static constexpr const char* kName = "UI Surface Soft Control Manager";
    static constexpr const char* kSurfaceName = "Surface Soft Controls";
    static constexpr UWORD kNumberOfKeys = 24;
    static constexpr UWORD kNumberOfParameters = 2 * kNumberOfKeys;
    static constexpr UWORD kFirstSwitchMethod = 0x1000;
    static constexpr UWORD kFirstLEDMethod = 0x1018;
    static constexpr UWORD kFirstSurfaceSwitchMethod = 0x1030;
    static constexpr UWORD kFirstSurfaceLEDMethod = 0x1048;

    // The caller holds the message-poll lock.
    cUISoftControlManager(const char* name, QObject* parent);
    ~cUISoftControlManager() override;

    // Links the surface's object behind the surface prefix; the other form reads the prefix.
    void CreateAssignments();
    void CreateAssignments(const std::string& surfacePrefix);
    void DestroyDrivers();

    // Any thread: a copy of the key's stored setting, the caller's; null, with a trace, for an
    // index of 24 or more.
    std::unique_ptr<cSoftSetting> GetSoftSwitchSetting(UWORD index) const;
    std::unique_ptr<cSoftSetting> GetSoftLEDSetting(UWORD index) const;

    // GUI thread: stores a copy of a changed setting, queues it for the next tick and signals;
    // the caller keeps the setting it passes.
    void SetSoftSwitchSetting(UWORD index, const cSoftSetting* setting);
    void SetSoftLEDSetting(UWORD index, const cSoftSetting* setting);

    void SignalSwitchSettingChangesToNetwork(UWORD index);
    void SignalLEDSettingChangesToNetwork(UWORD index);
    // Any thread: sends the stored setting now, past the queue.
    void SendSoftSwitchSettingMessage(UWORD index);
    void SendSoftLEDSettingMessage(UWORD index);

    // Message thread.
    void ActionTick() override;
    void EntrypointMessage(cJVNetMessage& message) override;

signals:
    void SwitchSettingChanged(UWORD index);
    void LEDSettingChanged(UWORD index);

private:
    // One of the two arrays with what differs between them.
    struct sBank
    {
        std::array<std::unique_ptr<cSoftSetting>, kNumberOfKeys> mSettings;
        std::vector<UWORD> mQueue;
        UWORD mFirstMethod;
        const char* mTraceFormat;
        void (cUISoftControlManager::*mChanged)(UWORD);
    };

    std::unique_ptr<cSoftSetting> CopyOf(const sBank& bank, UWORD index) const;
    void Set(sBank& bank, UWORD index, const cSoftSetting* setting);
    void Queue(sBank& bank, UWORD index);
    // Packs the stored setting under the settings mutex; false for a bad index.
    bool Pack(const sBank& bank, UWORD index, cJVNetMessage& message) const;
    void SendNow(const sBank& bank, UWORD index);
    void Received(sBank& bank, UWORD index, cJVNetMessage& message);
    bool CheckIndex(const sBank& bank, UWORD index) const;

    std::unique_ptr<cSurfaceSoftSettingFactory> mFactory;
    mutable std::mutex mSettingsMutex;
    std::mutex mQueueMutex;
    std::atomic<bool> mMessagesPending{false};
    sBank mSwitches;
    sBank mLEDs;
};
