#pragma once

// The controller simulator's benchmarks' start: the editor's offline engine (the message system with
// its builder, the syscall thread and the ticks), the surface's holder of external controllers made
// by the surface's own maker beside it, as the console stand-in runs them (16 CY6, 16 CY8, 16 CY1
// and 8 GPIO managers with their screen managers), the touch screen's controller manager and the
// simulator form of the left screen over it, every link made. The form does not follow the
// manager's unit changes by itself here: a bench asks it once the manager's own links have moved,
// so that its figure is the simulator's alone. Main thread of a benchmark program, after its
// application object; the engine runs on the syscall thread.
#include "Common/Misc/Settings.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/SoftControls/IPCtlrLCDScreenManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/Surface/SceneManagement/SurfaceSceneSafesOrRecallFilter.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/ControlData.h"
#include "StageBox/Core/AudioCoreDM.h"
#include "Surface/Core/IPCtlrManagerHolderBase.h"
#include "Surface/SoftControls/IPCtlrSurfaceManagerHolder.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimulatorForm.h"
#include "bench/Support/BuilderIdle.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"

#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <string>

namespace nIPCtlrSimulatorRig
{
class cRig
{
public:
    cRig() = default;
    ~cRig() { Stop(); }
    cRig(const cRig&) = delete;
    cRig& operator=(const cRig&) = delete;

    // False, with the reason printed, when a part does not come up or its links are not made.
    bool Start()
    {
        QStandardPaths::setTestModeEnabled(true);
        mEngine = std::make_unique<nVXBoxTest::cOfflineEngineApplication>(mFolder.filePath("Engine"));
        mEngine->Start();
        if (!nBuilderIdle::WaitIdle())
        {
            std::printf("the engine's links were not made\n");
            return false;
        }
        // The surface takes the engine's configurations as they are when it makes its holder.
        mMixer = mEngine->GetBox()->GetAudioCore()->GetMixerConfiguration();
        mInput = mEngine->GetBox()->GetAudioCore()->GetInputStereoConfiguration();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("Surface SRAM"),
                                                                nSmallFiles::kSurfaceStorageSize, false, true);
        {
            cSyscallMessagesPollLocker pollLock;
            mHolder = nSurfaceSoftControls::IPCtlrHolderMaker()(sIPCtlrHolderArguments{
                "", *mStorage, mRecallFilter, mUpdateFilter, TRELON_FULL, "", mMixer, mInput, [] { return UBYTE(0); }});
            mManager = std::make_unique<cIPCtlrUIManager>(false, mScreen, nullptr);
        }
        // The manager's first tick links it to the first CY6, as the Controllers tab sees it.
        if (!nBuilderIdle::WaitIdle([this] { return mManager->AreLinksMade(); }))
        {
            std::printf("the surface's controller managers or the touch screen's manager were not linked\n");
            return false;
        }
        // Emitted on the syscall thread; counted on this one.
        QObject::connect(mManager.get(), &cIPCtlrUIManager::SelectedUnitChanged, &mAnnouncements,
                         [this] { ++mAnnounced; });
        mForm = std::make_unique<cIPCtlrSimulatorForm>(mManager.get(), mScreen, nullptr);
        QObject::disconnect(mManager.get(), &cIPCtlrUIManager::SelectedUnitChanged, mForm.get(),
                            &cIPCtlrSimulatorForm::SelectedUnitChangedSlot);
        if (!nBuilderIdle::WaitIdle([this] { return !mForm->IsWaitingForBuilder(); }) ||
            mForm->GetLinkedModel() != int(CY6_CONTROLLER))
        {
            std::printf("the simulator did not link the first CY6\n");
            return false;
        }
        return true;
    }

    // The manager moves to the unit: true once it shows it with its links made and the builder is idle.
    // The manager announces the unit once its switch-over has queued its links, which its other state
    // shows before they are queued.
    bool ShowOnManager(eIPControllerManagerType type, UBYTE index)
    {
        const int announcedBefore = mAnnounced;
        mManager->selectTarget(cIPCtlrUIManager::eIPControllerManagerTypeCopy(type), index);
        return nBuilderIdle::WaitIdle([&] {
            return mAnnounced != announcedBefore && mManager->GetTargetManagerType() == type &&
                   mManager->GetTargetManagerIndex() == index && mManager->AreLinksMade();
        });
    }

    // The surface's manager of a unit's screen, or null; the caller holds the message-poll lock.
    static cIPCtlrLCDScreenManager* FindScreenManager(eIPControllerManagerType type, UBYTE index, UBYTE screen)
    {
        std::string path;
        if (!cIPCtlrSimulatorForm::GetLCDScreenManagerPath(path, type, index, screen))
        {
            return nullptr;
        }
        return dynamic_cast<cIPCtlrLCDScreenManager*>(nVXBoxTest::FindLocal(path));
    }

    cIPCtlrUIManager& GetManager() const { return *mManager; }
    cIPCtlrSimulatorForm& GetForm() const { return *mForm; }
    const cControlData& GetScreen() const { return mScreen; }

    // The simulator's links and drivers first, then the manager, the surface's holder and the engine,
    // each once the builder has made what the one before it queued.
    void Stop()
    {
        if (mEngine == nullptr)
        {
            return;
        }
        nBuilderIdle::WaitIdle();
        if (mForm != nullptr)
        {
            mForm->DestroyDrivers();
            mForm.reset();
        }
        if (mManager != nullptr)
        {
            mManager->DestroyDrivers();
            mManager.reset();
        }
        nBuilderIdle::WaitIdle();
        {
            cSyscallMessagesPollLocker pollLock;
            mHolder.reset();
        }
        nBuilderIdle::WaitIdle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mEngine.reset();
        mStorage.reset();
        mScreen.DestroyControlData();
    }

private:
    QTemporaryDir mFolder;
    std::unique_ptr<nVXBoxTest::cOfflineEngineApplication> mEngine;
    sMixerConfigurationSettings mMixer;
    sInputConfigurationSettings mInput;
    cSurfaceSceneSafesOrRecallFilter mRecallFilter;
    cSurfaceSceneSafesOrRecallFilter mUpdateFilter;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cIPCtlrManagerHolderBase> mHolder;
    cControlData mScreen{new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, nullptr)};
    std::unique_ptr<cIPCtlrUIManager> mManager;
    std::unique_ptr<cIPCtlrSimulatorForm> mForm;
    QObject mAnnouncements;
    int mAnnounced = 0;
};
} // namespace nIPCtlrSimulatorRig
