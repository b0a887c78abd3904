/*
 * Takes the registry's queued requests on a worker thread and hands them to the receiver side or,
 * for assignments and clean-up while there is none, applies them to the registry directly. The
 * constructor connects the signals, InitOnThread prepares the thread, and StartShure makes the
 * receiver side at start-up or at a later switch-on. The pointer to it changes only on the worker
 * thread and under mShureLock, so the slots read it without the lock, while WakeLibStartedWait has
 * to take it.
 */
#include "StageBox/Core/ExternalDeviceWorker.h"

#include "JVNet/Core/Trace.h"
#include "StageBox/Core/ExternalDeviceManager.h"
#include "StageBox/Core/Shure/ShureDeviceManager.h"

#include <QThread>

#include <pthread.h>
#include <sched.h>

#include <algorithm>
#include <cstring>

cExternalDeviceWorker::cExternalDeviceWorker(cExternalDeviceManager* manager) : mExternalDeviceManager(*manager)
{
    // Connected here, before the thread starts, rather than once the receiver side's stack is up: a
    // request made while the worker waits for it is queued for the worker instead of lost.
    cExternalDeviceManager* registry = &mExternalDeviceManager;
    // With the system already active, InitOnThread makes the receiver side, and neither a later on
    // nor an off would have anything to do here.
    if (!registry->GetSystemActive())
    {
        connect(registry, &cExternalDeviceManager::SetShureSystemActive, this,
                &cExternalDeviceWorker::SetShureSystemActive, Qt::QueuedConnection);
    }
    // Queued connections run the slots on this object's thread in the order of the signals. The
    // unassign, clear and assign sequence of a show status depends on that order.
    connect(registry, &cExternalDeviceManager::DeviceLocateRequested, this,
            &cExternalDeviceWorker::DeviceLocateRequested, Qt::QueuedConnection);
    connect(registry, &cExternalDeviceManager::DeviceSetGainRequested, this,
            &cExternalDeviceWorker::DeviceSetGainRequested, Qt::QueuedConnection);
    connect(registry, &cExternalDeviceManager::DeviceSetMuteRequested, this,
            &cExternalDeviceWorker::DeviceSetMuteRequested, Qt::QueuedConnection);
    // By signature: a queued sAudioSource is known to Qt by its registered name only.
    connect(registry, SIGNAL(DeviceSetAudioSourceRequested(QString, UBYTE, sAudioSource)), this,
            SLOT(DeviceSetAudioSourceRequested(QString, UBYTE, sAudioSource)), Qt::QueuedConnection);
    connect(registry,
            SIGNAL(DeviceSetAllAudioSourceRequested(QString, UBYTE, UBYTE, UBYTE, sAudioSource, sAudioSource,
                                                    sAudioSource, sAudioSource)),
            this,
            SLOT(DeviceSetAllAudioSourceRequested(QString, UBYTE, UBYTE, UBYTE, sAudioSource, sAudioSource,
                                                  sAudioSource, sAudioSource)),
            Qt::QueuedConnection);
    connect(registry, &cExternalDeviceManager::ClearAllUnconnectedAndMutedDevices, this,
            &cExternalDeviceWorker::ClearAllUnconnectedAndMutedDevices, Qt::QueuedConnection);
    connect(registry, &cExternalDeviceManager::UnassignAllUnconnectedChannels, this,
            &cExternalDeviceWorker::UnassignAllUnconnectedChannels, Qt::QueuedConnection);
    connect(registry, &cExternalDeviceManager::UnassignAllChannels, this, &cExternalDeviceWorker::UnassignAllChannels,
            Qt::QueuedConnection);
    connect(registry, &cExternalDeviceManager::RequestingFullStatusUpdate, this,
            &cExternalDeviceWorker::RequestingFullStatusUpdate, Qt::QueuedConnection);
}

// On the worker thread, as the thread finishes.
cExternalDeviceWorker::~cExternalDeviceWorker()
{
    std::unique_ptr<cShureDeviceManager> shure;
    {
        // Taken out under the lock, so WakeLibStartedWait finds either a living object or none.
        std::lock_guard<std::mutex> guard(mShureLock);
        shure.swap(mShureDeviceManager);
        mHasShure = false;
    }
    // Stops its threads and the stack, outside the lock: that waits for them.
    shure.reset();
}

void cExternalDeviceWorker::NodeName(const QString& name, char (&buffer)[9])
{
    // Keeps at most 8 bytes: a 10-byte name loses its last two and gets its zero at index 8, a
    // 4-byte name has it at index 4.
    const QByteArray local = name.toLocal8Bit();
    const size_t length = std::min<size_t>(size_t(local.size()), sizeof(buffer) - 1);
    memcpy(buffer, local.constData(), length);
    buffer[length] = '\0';
}

// On the worker thread.
void cExternalDeviceWorker::InitOnThread()
{
    // Gone on its own thread as that thread finishes, also where no application runs the deferred
    // deletion (an engine made without one, as in tests): the receiver side and its threads end with it.
    cExternalDeviceWorker* worker = this;
    // Connected without a receiver object, the lambda runs directly in the thread that emits
    // finished. InitOnThread may run only once, as a second connection would delete the worker
    // twice.
    connect(QThread::currentThread(), &QThread::finished, [worker] { delete worker; });
    sched_param parameter{};
    parameter.sched_priority = kPriority;
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &parameter) != 0)
    {
        DEBUG_ERR_TRACE("Unable to set ExternalDevice priority");
    }
    if (mExternalDeviceManager.GetSystemActive())
    {
        StartShure();
    }
}

// On the worker thread: makes the receiver side and waits for its stack, which takes about a second.
void cExternalDeviceWorker::StartShure()
{
    cShureDeviceManager* made = nullptr;
    {
        std::lock_guard<std::mutex> guard(mShureLock);
        // A repeated switch-on finds the receiver side and returns without waiting. A stop that
        // came first keeps it from being made at all.
        if (mShureDeviceManager || mStopping)
        {
            return;
        }
        mShureDeviceManager = std::make_unique<cShureDeviceManager>(&mExternalDeviceManager);
        made = mShureDeviceManager.get();
        mHasShure = true;
    }
    // Waits with the lock released, because WakeLibStartedWait needs that lock to end the wait.
    // The plain pointer stays valid, since only this thread destroys the object.
    made->WaitForLibStarted();
}

void cExternalDeviceWorker::WakeLibStartedWait()
{
    std::lock_guard<std::mutex> guard(mShureLock);
    // Set under the lock that StartShure holds when it tests the flag, so a stop either prevents
    // the receiver side or finds it made and wakes it.
    mStopping = true;
    if (mShureDeviceManager)
    {
        mShureDeviceManager->WakeLibStartedWait();
    }
}

// Switching the system off leaves the receiver side running.
void cExternalDeviceWorker::SetShureSystemActive(bool on)
{
    if (on)
    {
        StartShure();
    }
}

void cExternalDeviceWorker::DeviceLocateRequested(QString name, bool on)
{
    // Locate, gain, mute and full status requests are dropped while there is no receiver side; the
    // registry has nothing to apply for them.
    if (mShureDeviceManager)
    {
        char node[9];
        NodeName(name, node);
        mShureDeviceManager->SetLocate(node, on);
    }
}

void cExternalDeviceWorker::DeviceSetGainRequested(QString name, UBYTE channel, SBYTE gain)
{
    if (mShureDeviceManager)
    {
        char node[9];
        NodeName(name, node);
        mShureDeviceManager->SetGain(node, channel, gain);
    }
}

void cExternalDeviceWorker::DeviceSetMuteRequested(QString name, UBYTE channel, UBYTE mute)
{
    if (mShureDeviceManager)
    {
        char node[9];
        NodeName(name, node);
        mShureDeviceManager->SetMute(node, channel, mute);
    }
}

void cExternalDeviceWorker::RequestingFullStatusUpdate(QString name)
{
    if (mShureDeviceManager)
    {
        char node[9];
        NodeName(name, node);
        mShureDeviceManager->RequestingFullStatusUpdate(node);
    }
}

void cExternalDeviceWorker::DeviceSetAudioSourceRequested(QString name, UBYTE channel, sAudioSource source)
{
    if (mShureDeviceManager)
    {
        mShureDeviceManager->DeviceSetAudioSourceRequested(name, channel, source);
    }
    else
    {
        // The registry takes the source before the channel, the reverse of this slot's order.
        mExternalDeviceManager.DeviceAudioSourceSet(name, source, channel);
    }
}

void cExternalDeviceWorker::DeviceSetAllAudioSourceRequested(QString name, UBYTE category, UBYTE count, UBYTE mode,
                                                             sAudioSource s0, sAudioSource s1, sAudioSource s2,
                                                             sAudioSource s3)
{
    // The choice rests on the object, not on the system-active flag: after a switch-off the
    // receiver side still runs, so changes to the lists must keep going through it and its stack's
    // lock.
    if (mShureDeviceManager)
    {
        mShureDeviceManager->DeviceSetAllAudioSourceRequested(name, category, count, mode, s0, s1, s2, s3);
    }
    else
    {
        mExternalDeviceManager.DeviceAllAudioSourceSet(name, category, count, mode, s0, s1, s2, s3);
    }
}

void cExternalDeviceWorker::ClearAllUnconnectedAndMutedDevices()
{
    if (mShureDeviceManager)
    {
        mShureDeviceManager->ClearAllUnconnectedAndMutedDevices();
    }
    else
    {
        mExternalDeviceManager.ClearingAllUnconnectedAndMutedDevices();
    }
}

void cExternalDeviceWorker::UnassignAllUnconnectedChannels()
{
    if (mShureDeviceManager)
    {
        mShureDeviceManager->UnassignAllUnconnectedChannels();
    }
    else
    {
        mExternalDeviceManager.UnassigningAllUnconnectedChannels();
    }
}

void cExternalDeviceWorker::UnassignAllChannels()
{
    // When a status switches the system on, StartShure has already run by the time this slot does,
    // so the unassignment goes through the new receiver side unless a stop prevented it.
    if (mShureDeviceManager)
    {
        mShureDeviceManager->UnassignAllChannels();
    }
    else
    {
        mExternalDeviceManager.UnassigningAllChannels();
    }
}
