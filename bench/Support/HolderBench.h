#pragma once

// What the benches of the UI manager holder share: a holder beside a local stage-box discovery
// object that reports configurations to it as a console would, and the figures' small helpers.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"

#include <QCoreApplication>
#include <QEvent>

#include <chrono>

namespace nHolderBench
{
inline double Milliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

inline void DrainOnePass()
{
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Drains until a pass delivers nothing: an event posted while the queue is sent waits for the next pass,
// so a recomputation that climbs a tree takes a pass per level, and one pass would leave the rest to be
// timed by whatever comes next. At most 256 passes.
inline void Drain()
{
    struct sCounter : QObject
    {
        int mEvents = 0;
        bool eventFilter(QObject*, QEvent*) override
        {
            ++mEvents;
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    for (int pass = 0; pass < 256; ++pass)
    {
        counter.mEvents = 0;
        DrainOnePass();
        if (counter.mEvents == 0)
        {
            break;
        }
    }
    QCoreApplication::instance()->removeEventFilter(&counter);
}

// A left-right main with no PAFLs and the groups, FX sends, auxes and matrices given.
inline sMixerConfigurationSettings Config(UBYTE monoGroups, UBYTE stereoGroups, UBYTE monoFX, UBYTE stereoFX,
                                          UBYTE monoAuxes, UBYTE stereoAuxes, UBYTE monoMatrices,
                                          UBYTE stereoMatrices)
{
    sMixerConfigurationSettings config;
    config.mNumberOfMonoGroups = monoGroups;
    config.mNumberOfStereoGroups = stereoGroups;
    config.mNumberOfMonoFXSends = monoFX;
    config.mNumberOfStereoFXSends = stereoFX;
    config.mNumberOfMonoAuxes = monoAuxes;
    config.mNumberOfStereoAuxes = stereoAuxes;
    config.mNumberOfMonoMatrices = monoMatrices;
    config.mNumberOfStereoMatrices = stereoMatrices;
    config.mNumberOfPAFLs = 0;
    config.mMainMixMode = nMixerConfig::LR;
    config.mStereoLRChannels = true;
    config.UpdateCache();
    return config;
}

// The holder hears of the stage box's configurations, as the application's do.
class cBenchApplication : public cApplicationStageboxInterface
{
public:
    void NewMixerConfiguration(bool showRecall, bool changed) override
    {
        if (showRecall || changed)
        {
            cUIManagerHolder::Instance()->NewMixerConfiguration(showRecall);
        }
    }
    void NewInputConfiguration() override { cUIManagerHolder::Instance()->NewInputConfiguration(); }
    void StageBoxInitialEnquiryComplete() override {}
    void StageBoxConnectionTimeout(cStageBoxDiscoveryObjectBase*) override {}
    void StageBoxVersionMissmatch(cStageBoxDiscoveryObjectBase*) override {}
    void StageBoxUnitTypeInvalid(cStageBoxDiscoveryObjectBase*) override {}
};

// Starts the registry and a logged-in holder beside a local stage-box discovery object, once the
// application object exists; gives the discovery object.
inline cStageBoxDiscoveryObject* StartHolder()
{
    InitialiseSyscall(cConnectionTerminatedBehaviourDelegate::GIVE_UP_LINKS_TO_ENDED_UNIT, true);
    gRegistryRouter->SetSyscallPollCanRun(true);
    static cBenchApplication reports;
    cStageBoxDiscoveryObject* stageBox = nullptr;
    cDiscovery::Instance()->ReplaceStageBoxDiscoveryObject([&] {
        stageBox = new cStageBoxDiscoveryObject(DISABLE_LOCAL_OBJECTS, FORCE_LOCAL_CONNECTION,
                                                cStageBoxDiscoveryObject::kObjectName, "", false, 1, false, &reports);
        return stageBox;
    });
    cUIManagerHolder::CreateInstance();
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    holder->GetUINameColourManager();
    holder->InitialEnquiryComplete();
    holder->InitialUserLoginComplete(nullptr, nullptr);
    Drain();
    return stageBox;
}

// The stage box reports a mixer configuration, as a console does when it changes.
inline void ReportConfiguration(cStageBoxDiscoveryObject& stageBox, const sMixerConfigurationSettings& config)
{
    cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
    config.PackJVNetMessage(message, 0);
    message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
    message.mMethod = cStageBoxDiscoveryObjectBase::MIXER_CONFIGURATION_PARAMETER;
    {
        cSyscallMessagesPollLocker pollLock;
        stageBox.EntrypointMessage(message);
    }
    Drain();
}

// Takes down what StartHolder made.
inline void StopHolder()
{
    cUIManagerHolder::Instance()->UnloadAll();
    cUIManagerHolder::DeleteInstance();
    cDiscovery::DeleteInstance();
    Drain();
    UninitialiseSyscall();
    Drain();
}
} // namespace nHolderBench
