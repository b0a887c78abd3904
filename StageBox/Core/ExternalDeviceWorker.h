#pragma once

// Carries the registry's requests out on a thread of their own: it makes the
// receiver side (cShureDeviceManager) when the system is active and hands it
// gain, mute, locate, full-status and assignment requests; while there is no
// receiver side, assignments and clean-ups go straight to the registry (no
// other thread then calls it). Lives on its controller's thread, which runs
// every slot and makes and deletes the receiver side.
#include "Common/StageBox/AudioSource.h"
#include "JVNet/Core/Types.h"
#include "JVNet/QT/ThreadWorker.h"

#include <QString>

#include <atomic>
#include <memory>
#include <mutex>

class cExternalDeviceManager;
class cShureDeviceManager;

class cExternalDeviceWorker : public cThreadWorker
{
    Q_OBJECT

public:
    static constexpr int kPriority = 30;

    explicit cExternalDeviceWorker(cExternalDeviceManager* manager);
    ~cExternalDeviceWorker() override;

    // Any thread: releases a worker that waits for the receiver side's stack.
    void WakeLibStartedWait();
    // Any thread: whether the receiver side exists (tests and the controller).
    bool HasShureDeviceManager() const { return mHasShure; }
    // The receiver side, or null; it lives until the worker goes (tests read it while the thread runs).
    cShureDeviceManager* GetShureDeviceManager()
    {
        std::lock_guard<std::mutex> guard(mShureLock);
        return mShureDeviceManager.get();
    }

public slots:
    void InitOnThread() override;
    void DeviceLocateRequested(QString name, bool on);
    void DeviceSetGainRequested(QString name, UBYTE channel, SBYTE gain);
    void DeviceSetMuteRequested(QString name, UBYTE channel, UBYTE mute);
    void DeviceSetAudioSourceRequested(QString name, UBYTE channel, sAudioSource source);
    void DeviceSetAllAudioSourceRequested(QString name, UBYTE category, UBYTE count, UBYTE mode, sAudioSource s0,
                                          sAudioSource s1, sAudioSource s2, sAudioSource s3);
    void ClearAllUnconnectedAndMutedDevices();
    void UnassignAllUnconnectedChannels();
    void UnassignAllChannels();
    void RequestingFullStatusUpdate(QString name);
    void SetShureSystemActive(bool on);
    void StartShure();

private:
    // The name as the receiver side knows it: at most 8 characters in the local 8-bit encoding.
    static void NodeName(const QString& name, char (&buffer)[9]);

    cExternalDeviceManager& mExternalDeviceManager;
    std::unique_ptr<cShureDeviceManager> mShureDeviceManager;
    // Guards the pointer for WakeLibStartedWait from the controller's thread.
    std::mutex mShureLock;
    std::atomic<bool> mHasShure{false};
    // Set when the controller is going: no receiver side is made, and none waits, after it.
    bool mStopping = false;
};
