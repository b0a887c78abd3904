#include "Common/TouchScreen/UIManagers/SafesOverlayManager.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "JVNet/Core/AudioDriver.h"
#include "JVNet/Core/Syscall.h"

#include <QMetaObject>

#include <string>

namespace
{
const cStageBoxDiscoveryObjectBase* StageBox()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    return discovery != nullptr ? dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
                                      discovery->GetStageBoxDiscoveryObject())
                                : nullptr;
}
} // namespace

constexpr UWORD cSafesOverlayManager::kPeerParameters[];

cSafesOverlayManager::cSafesOverlayManager(cUISceneSafeManager* manager, QObject* parent)
    : QObject(parent), mManager(manager)
{
    mNetObject = std::make_unique<tNetObject>(GlobalSafesOverlay::kName, [this](bool stageBox, bool surface) {
        // The grid's nodes belong to the GUI thread.
        QMetaObject::invokeMethod(this, "LoadChanged", Qt::QueuedConnection, Q_ARG(bool, stageBox),
                                  Q_ARG(bool, surface));
    });
    RefitAndReload();
    // The holder says whether the configuration came with a show restore; other parents may not.
    if (parent != nullptr && parent->metaObject()->indexOfSignal("mixerConfigurationChanged(bool)") >= 0)
    {
        connect(parent, SIGNAL(mixerConfigurationChanged(bool)), this, SLOT(NewMixerConfiguration(bool)));
    }
    else if (parent != nullptr && parent->metaObject()->indexOfSignal("mixerConfigurationChanged()") >= 0)
    {
        connect(parent, SIGNAL(mixerConfigurationChanged()), this, SLOT(NewMixerConfiguration()));
    }
    if (parent != nullptr && parent->metaObject()->indexOfSignal("inputConfigurationChanged()") >= 0)
    {
        connect(parent, SIGNAL(inputConfigurationChanged()), this, SLOT(NewInputMixerConfiguration()));
    }
    const std::string engine = nDiscoveryPrefixes::StageBox() + kEngineManagerName;
    const std::string surface = nDiscoveryPrefixes::Surface() + kSurfaceManagerName;
    for (UWORD parameter = 0; parameter < tNetObject::kNumberOfParameters; ++parameter)
    {
        const bool isSurface = parameter == tNetObject::kNumberOfParameters - 1;
        cAudioDriver::QueueLinkCommand((isSurface ? surface : engine).c_str(), kPeerParameters[parameter],
                                       GlobalSafesOverlay::kName, UWORD(tNetObject::kFirstStageBoxMethod + parameter),
                                       false, true, true);
    }
}

cSafesOverlayManager::~cSafesOverlayManager()
{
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
        RefitAndReload();
    }
}

void cSafesOverlayManager::NewInputMixerConfiguration()
{
    RefitAndReload();
}

void cSafesOverlayManager::RefitAndReload()
{
    const cStageBoxDiscoveryObjectBase* const box = StageBox();
    mNetObject->Fit(box != nullptr ? box->GetMixerConfiguration() : mManager->GetMixerConfiguration());
    LoadChanged(true, true);
}

void cSafesOverlayManager::LoadChanged(bool stageBox, bool surface)
{
    cStageBoxSceneSafesOrRecallFilter stageBoxRecord;
    cSurfaceSceneSafesOrRecallFilter surfaceRecord;
    mNetObject->GetCurrent(stageBoxRecord, surfaceRecord);
    if (stageBox)
    {
        GlobalSafesOverlay::LoadStageBox(*mManager, stageBoxRecord);
    }
    if (surface)
    {
        GlobalSafesOverlay::LoadSurface(*mManager, surfaceRecord);
    }
}

bool cSafesOverlayManager::IsDirty() const
{
    cStageBoxSceneSafesOrRecallFilter stageBox;
    cSurfaceSceneSafesOrRecallFilter surface;
    mNetObject->GetCurrent(stageBox, surface);
    return GlobalSafesOverlay::IsDirty(*mManager, stageBox, surface);
}

void cSafesOverlayManager::apply()
{
    if (!IsDirty())
    {
        return;
    }
    cStageBoxSceneSafesOrRecallFilter stageBox;
    cSurfaceSceneSafesOrRecallFilter surface;
    mNetObject->GetCurrent(stageBox, surface);
    GlobalSafesOverlay::Store(*mManager, stageBox, surface);
    mNetObject->SetCurrent(stageBox, surface);
    // To the object itself, which takes them as from this process and passes them on through its links.
    cSyscallMessagesPollLocker pollLock;
    for (UWORD parameter = 0; parameter < tNetObject::kNumberOfParameters; ++parameter)
    {
        cJVNetMessage message;
        if (parameter < tNetObject::kNumberOfStageBoxSections)
        {
            stageBox.AddPartToJVNetMessage(parameter + 1, message);
        }
        else
        {
            message.SetLength(0);
            surface.PackIntoMessage(message);
        }
        message.mMethod = UWORD(tNetObject::kFirstStageBoxMethod + parameter);
        message.mConnectionId = kLocalConnection;
        message.mDestination = mNetObject->GetHandle();
        message.mSource = mNetObject->GetHandle();
        SyscallSendMessage(message);
    }
}
