/*
 * Ties one net object to the scene-safe grid. A new configuration makes the net object load its
 * records into the grid again, and apply() goes the other way, from the grid into the records,
 * when something is dirty. The parent's signals are looked up by signature at run time, so a
 * parent without them is accepted and simply causes no reload. The destructor takes the
 * message-poll lock itself, whereas DestroyDrivers leaves that to its caller.
 */
#include "Common/TouchScreen/UIManagers/SafesOverlayManager.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/Syscall.h"

#include <string>

cSafesOverlayManager::cSafesOverlayManager(cUISceneSafeManager* manager, QObject* parent)
    : QObject(parent), mManager(manager)
{
    mNetObject = std::make_unique<tNetObject>(GlobalSafesOverlay::kName, manager);
    mNetObject->LoadIntoGrid();
    // The holder says whether the configuration came with a show restore; other parents may not.
    // Queued, so that the grid is loaded after its rebuild, which the safes-model manager queues first.
    if (parent != nullptr && parent->metaObject()->indexOfSignal("mixerConfigurationChanged(bool)") >= 0)
    {
        connect(parent, SIGNAL(mixerConfigurationChanged(bool)), this, SLOT(NewMixerConfiguration(bool)),
                Qt::QueuedConnection);
    }
    else if (parent != nullptr && parent->metaObject()->indexOfSignal("mixerConfigurationChanged()") >= 0)
    {
        // This signal carries no flag, so the slot's default argument applies: ShowRecall is false
        // and the grid is loaded.
        connect(parent, SIGNAL(mixerConfigurationChanged()), this, SLOT(NewMixerConfiguration()), Qt::QueuedConnection);
    }
    if (parent != nullptr && parent->metaObject()->indexOfSignal("inputConfigurationChanged()") >= 0)
    {
        connect(parent, SIGNAL(inputConfigurationChanged()), this, SLOT(NewInputMixerConfiguration()),
                Qt::QueuedConnection);
    }
    const std::string engine = nDiscoveryPrefixes::StageBox() + kEngineManagerName;
    const std::string surface = nDiscoveryPrefixes::Surface() + kSurfaceManagerName;
    mNetObject->LinkToManagers(false, engine.c_str(), surface.c_str());
}

cSafesOverlayManager::~cSafesOverlayManager()
{
    // Held until the net object is gone, so that no section is delivered to it while it is being
    // destroyed.
    cSyscallMessagesPollLocker pollLock;
    mNetObject.reset();
}

void cSafesOverlayManager::DestroyDrivers()
{
    if (mNetObject->IsRegistered())
    {
        mNetObject->Unregister();
    }
}

void cSafesOverlayManager::NewMixerConfiguration(bool ShowRecall)
{
    if (!ShowRecall)
    {
        mNetObject->LoadIntoGrid();
    }
}

void cSafesOverlayManager::NewInputMixerConfiguration()
{
    mNetObject->LoadIntoGrid();
}

bool cSafesOverlayManager::IsDirty() const
{
    return mNetObject->IsDirty();
}

void cSafesOverlayManager::apply()
{
    if (!IsDirty())
    {
        return;
    }
    mNetObject->ApplyFromGrid();
}
