/*
 * Turns the registry's signals into calls on the interface manager, one after another on the
 * worker's own thread. Every connection to the registry is queued, so an emitter returns at once
 * and the request runs when this thread's event loop reaches it. Calls on the interface manager
 * are skipped while there is none; its reports go straight to the registry, which is its listener.
 * Assignment and clean-up requests loop back into the registry and so keep their order with the
 * device requests. InitOnThread has to run on the new thread, as it sets the scheduling and starts
 * a system that is already enabled.
 */
#include "StageBox/Core/SennheiserMediaControlDeviceWorker.h"

#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Trace.h"
#include "MediaControlProtocol/SennheiserMediaControlInterfaceManager.h"
#include "StageBox/Core/SennheiserMediaControlManager.h"

#include <QThread>

#include <pthread.h>
#include <sched.h>

typedef cSennheiserMediaControlDeviceWorker tWorker;
typedef cSennheiserMediaControlManager tRegistry;

// The registry is kept by reference: the pointer must not be null, and the registry must outlive
// the worker.
tWorker::cSennheiserMediaControlDeviceWorker(cSennheiserMediaControlManager* manager) : mRegistry(*manager)
{
    // Connected here, before the thread starts: a request made while the thread starts is queued for the
    // worker instead of lost.
    tRegistry* registry = &mRegistry;
    if (!registry->GetSystemEnabled())
    {
        connect(registry, &tRegistry::SennheiserMediaControlSystemEnableSignal, this,
                &tWorker::SetSennheiserMediaControlEnabled, Qt::QueuedConnection);
    }
    connect(registry, &tRegistry::SuppressUpdates, this, &tWorker::SetSuppressSennheiserUpdates,
            Qt::QueuedConnection);
    connect(registry, &tRegistry::AvailableDeviceLibraryListRequestedSignal, this,
            &tWorker::AvailableDeviceLibraryListRequested, Qt::QueuedConnection);
    connect(registry, &tRegistry::AddNewDeviceRequestedSignal, this, &tWorker::AddNewDeviceRequested,
            Qt::QueuedConnection);
    connect(registry, &tRegistry::RemoveDeviceRequestedSignal, this, &tWorker::RemoveDeviceRequested,
            Qt::QueuedConnection);
    connect(registry, &tRegistry::RemoveAllDevicesRequestedSignal, this, &tWorker::RemoveAllDevicesRequested,
            Qt::QueuedConnection);
    // Text signatures are matched at run time. If a slot or an argument type is renamed, this
    // still compiles, but the connection is not made and Qt only prints a warning.
    connect(registry, SIGNAL(DeviceSetGainRequestSignal(QString, SBYTE)), this,
            SLOT(DeviceSetAudioGainRequested(QString, SBYTE)), Qt::QueuedConnection);
    connect(registry, SIGNAL(DeviceSetMuteRequestSignal(QString, UBYTE)), this,
            SLOT(DeviceSetMuteRequested(QString, UBYTE)), Qt::QueuedConnection);
    connect(registry, &tRegistry::RequestDeviceStateUpdateSignal, this, &tWorker::RequestStateUpdate,
            Qt::QueuedConnection);
    // By signature: the queued patch types are known to Qt by their registered names only.
    connect(registry, SIGNAL(DeviceSetAudioSourceRequestedSignal(QString, sAudioSource)), this,
            SLOT(DeviceSetAudioSourceRequested(QString, sAudioSource)), Qt::QueuedConnection);
    connect(registry, SIGNAL(DeviceSetAudioTargetLeftRequestedSignal(QString, sAudioTarget)), this,
            SLOT(DeviceSetAudioTargetLeftRequested(QString, sAudioTarget)), Qt::QueuedConnection);
    connect(registry, SIGNAL(DeviceSetAudioTargetRightRequestedSignal(QString, sAudioTarget)), this,
            SLOT(DeviceSetAudioTargetRightRequested(QString, sAudioTarget)), Qt::QueuedConnection);
    connect(registry, &tRegistry::ClearAllUnconnectedAndMutedDevicesSignal, this,
            &tWorker::ClearAllUnconnectedAndMutedDevices, Qt::QueuedConnection);
    connect(registry, &tRegistry::UnassignAllUnconnectedChannelsSignal, this,
            &tWorker::UnassignAllUnconnectedChannels, Qt::QueuedConnection);
    connect(registry, &tRegistry::UnassignAllChannelsSignal, this, &tWorker::UnassignAllChannels,
            Qt::QueuedConnection);
}

// On the worker thread, as the thread finishes: the interface manager stops its threads and closes its socket.
tWorker::~cSennheiserMediaControlDeviceWorker()
{
    CloseManager();
}

// Has to be called on the new thread: currentThread and pthread_self both mean the caller, so a
// call from elsewhere would tie the deletion and the real-time priority to the wrong thread.
void tWorker::InitOnThread()
{
    // Gone on its own thread as that thread finishes, also where no application runs the deferred deletion.
    tWorker* worker = this;
    connect(QThread::currentThread(), &QThread::finished, [worker] { delete worker; });
    sched_param parameter{};
    parameter.sched_priority = kPriority;
    // A refused priority, as for a process without the right to real-time scheduling, is only
    // traced; the worker goes on with the scheduling it had.
    if (pthread_setschedparam(pthread_self(), SCHED_RR, &parameter) != 0)
    {
        DEBUG_ERR_TRACE("Unable to set ExternalDevice priority");
    }
    if (mRegistry.GetSystemEnabled())
    {
        StartInterfaceManager();
        // An enable queued while the thread was starting then finds its state already reached:
        // SetSennheiserMediaControlEnabled(true) returns at once and the devices are not requested
        // twice.
        mStarted = true;
        // The add requests this emits are queued to this same thread, so they run after this
        // method has returned.
        mRegistry.InitialiseNewDevices();
    }
}

void tWorker::StartInterfaceManager()
{
    if (mInterfaceManager)
    {
        return;
    }
    mInterfaceManager = std::make_unique<cSennheiserMediaControlInterfaceManager>(&mRegistry, kDeviceLimit);
    mHasInterfaceManager = true;
    mInterfaceManager->Initialise(kPort, kInterfaceName);
    mRegistry.SendOnAvailableDeviceList(mInterfaceManager->GetSupportedDeviceTypes());
}

void tWorker::CloseManager()
{
    // The flag falls only after the destructor has ended, so another thread that sees it change to
    // false knows the interface manager is gone.
    mInterfaceManager.reset();
    mHasInterfaceManager = false;
}

void tWorker::SetSennheiserMediaControlEnabled(bool enabled)
{
    if (enabled == mStarted)
    {
        return;
    }
    // A disable changes nothing but this flag. The interface manager stays, because the registry
    // queues its removal requests right behind the disable and they still need it. A later enable
    // finds it in place and only requests the assigned devices again.
    mStarted = enabled;
    if (enabled)
    {
        StartInterfaceManager();
        mRegistry.InitialiseNewDevices();
    }
}

void tWorker::SetSuppressSennheiserUpdates(bool suppress, bool suppressBeforeUnassigning)
{
    if (!mInterfaceManager)
    {
        return;
    }
    if (!suppress)
    {
        // Updates are let through before the rebuild, since ReInitDeviceKeys queues add requests
        // whose reports have to reach the registry.
        mInterfaceManager->SetSuppressSennheiserUpdates(false);
        mRegistry.ReInitDeviceKeys();
    }
    else if (suppressBeforeUnassigning)
    {
        // Removals are not reported while suppressed: the slots keep their devices for a later rebuild.
        mInterfaceManager->SetSuppressSennheiserUpdates(true);
        mInterfaceManager->UnassignAllDevices();
        // With the removals unreported, nothing else would free the keys. ReInitDeviceKeys later
        // reads the devices back from the slots.
        mRegistry.ResetDeviceKeys();
    }
    else
    {
        // Each reported removal empties its slot; any key left then is emptied too, so no slot keeps a device
        // without a key.
        mInterfaceManager->UnassignAllDevices();
        mRegistry.ResetAllDevices();
        mInterfaceManager->SetSuppressSennheiserUpdates(true);
    }
}

void tWorker::AvailableDeviceLibraryListRequested()
{
    if (mInterfaceManager)
    {
        mRegistry.SendOnAvailableDeviceList(mInterfaceManager->GetSupportedDeviceTypes());
    }
}

void tWorker::AddNewDeviceRequested(QString initId)
{
    if (!mInterfaceManager)
    {
        return;
    }
    // The length check below looks at the canonical form, not at the text received: 64 characters
    // pass, 65 are refused. A text that cannot be decoded is not stopped here but handed on to
    // AssignDevice as it came.
    const std::string text = initId.toUtf8().toStdString();
    std::string canonical, address, port;
    eSennheiserMCDeviceType type;
    bool tooFew = false;
    // A slot keeps 64 characters of an init id: a longer one would never be found again.
    if (cSennheiserMediaControlInterfaceManager::DecodeInitialisation(text, canonical, type, address, port, tooFew) &&
        canonical.size() > tRegistry::kInitIdLength)
    {
        DEBUG_ERR_TRACE("Media-control device refused: its init id has %zu characters, more than %zu",
                        canonical.size(), tRegistry::kInitIdLength);
        return;
    }
    mInterfaceManager->AssignDevice(text);
}

void tWorker::RemoveDeviceRequested(QString initId)
{
    if (mInterfaceManager)
    {
        mInterfaceManager->UnassignDevice(initId.toUtf8().toStdString());
    }
}

void tWorker::RemoveAllDevicesRequested()
{
    if (mInterfaceManager)
    {
        mInterfaceManager->UnassignAllDevices();
    }
    // Every key still assigned (a device the interface manager never had) is emptied with its slot.
    mRegistry.ResetAllDevices();
}

void tWorker::DeviceSetMuteRequested(QString initId, UBYTE mute)
{
    if (mInterfaceManager)
    {
        mInterfaceManager->SetMute(initId.toUtf8().toStdString(), UBYTEToBool(mute));
    }
}

void tWorker::DeviceSetAudioGainRequested(QString initId, SBYTE step)
{
    if (mInterfaceManager)
    {
        // The step is relative and signed: -3 arrives as -3, not as 253.
        mInterfaceManager->SetEMRelativeGain(initId.toUtf8().toStdString(), int32_t(step));
    }
}

void tWorker::RequestStateUpdate(QString initId)
{
    if (mInterfaceManager)
    {
        mInterfaceManager->RequestDeviceState(initId.toUtf8().toStdString());
    }
}

void tWorker::DeviceSetAudioSourceRequested(QString initId, sAudioSource source)
{
    // Needs no interface manager, so assignments also work while the system is off. The registry
    // takes its own list lock for the change.
    mRegistry.SetAudioSource(initId, source);
}

void tWorker::DeviceSetAudioTargetLeftRequested(QString initId, sAudioTarget target)
{
    mRegistry.SetAudioTargetLeft(initId, target);
}

void tWorker::DeviceSetAudioTargetRightRequested(QString initId, sAudioTarget target)
{
    mRegistry.SetAudioTargetRight(initId, target);
}

void tWorker::ClearAllUnconnectedAndMutedDevices()
{
    // This only emits removal requests, which are queued to this thread again and run as
    // RemoveDeviceRequested after this slot has returned.
    mRegistry.ClearAllUnconnectedAndMutedDevices();
}

void tWorker::UnassignAllUnconnectedChannels()
{
    mRegistry.UnassignAllUnconnectedChannels();
}

void tWorker::UnassignAllChannels()
{
    mRegistry.UnassignAllChannels();
}
