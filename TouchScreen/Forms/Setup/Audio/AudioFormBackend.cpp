#include "TouchScreen/Forms/Setup/Audio/AudioFormBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/qml/SelMixToPAFLBackend.h"
#include "TouchScreen/Forms/Setup/Audio/AMM/AMMPageBackend.h"
#include "TouchScreen/Forms/Setup/Audio/IOPort/OptionCardParentForm.h"
#include "TouchScreen/Forms/Setup/Audio/AudioSync/AudioSyncForm.h"
#include "TouchScreen/Forms/Setup/Audio/MeteringBallisticsForm.h"
#include "TouchScreen/Forms/Setup/Audio/PAFL/PAFLForm.h"
#include "TouchScreen/Forms/Setup/Audio/SIP/SIPFormBackend.h"

namespace
{
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"PAFL", cAudioFormBackend::PAFL, true},
    {"SIP", cAudioFormBackend::SIP, true},
    {"I/O Port", cAudioFormBackend::IOPORT, true},
    {"Audio Sync", cAudioFormBackend::AUDIO_SYNC, true},
    {"Metering", cAudioFormBackend::METERING, true},
    {"Source Selector", cAudioFormBackend::SOURCE_SELECTOR, true},
    {"AMM", cAudioFormBackend::AMM, true},
};
constexpr const char* kPAFLPopupName = "TargetPAFLMixSelectPopup";
} // namespace

cAudioFormBackend::cAudioFormBackend(const cControlData& controlData, QObject* parent)
    : cSetupTabBackend(controlData, parent, "UtilitySetupForm", kTabs)
{
    const cControlData& data = *this;
    // The metering page's net object is made under the message-poll lock; its links are only queued.
    mMeteringBallistics =
        MakeLazy<cMeteringBallisticsForm, LazyQObjectWithScannedNetObjects>(data, static_cast<QObject*>(this));
    // Built without the message-poll lock: each driver and net object of the card pages takes it
    // as it is made and released, so no signal of the pages' is emitted under it.
    mIOPort = MakeLazy<cOptionCardParentForm, LazyQObjectWithNetObjects>(false, data, static_cast<QObject*>(this));
    mAudioSync = MakeLazy<cAudioSyncForm, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    // The PAFL page takes the message-poll lock itself for its target-mix control.
    mPAFL = MakeLazy<cPAFLForm, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    // No driver of its own: the SIP drivers are the holder's.
    mSIP = MakeLazy<cSIPFormBackend, LazyQObject>(data, static_cast<QObject*>(this));
}

cAudioFormBackend::~cAudioFormBackend()
{
    DestroyDrivers();
}

void cAudioFormBackend::SetScreenState(cScreen::eScreenState state)
{
    switch (state)
    {
    case cScreen::PENDRIX_AUDIO_SYNC_STATE:
        GetTabModel()->setCurrentTabId(AUDIO_SYNC);
        return;
    case cScreen::SIP_SETUP_STATE:
        GetTabModel()->setCurrentTabId(SIP);
        return;
    default:
        break;
    }
    DEBUG_ERR_TRACE("Unhandled Screen State %s", nSetupTabs::ScreenStateName(state));
}

void cAudioFormBackend::DestroyDrivers()
{
    // Only what was built; nothing is built here.
    if (mMeteringBallistics.IsResolved())
    {
        mMeteringBallistics.Resolve()->DestroyDrivers();
    }
    if (mSelMixToPAFL != nullptr)
    {
        mSelMixToPAFL->DestroyDrivers();
    }
    if (mIOPort.IsResolved())
    {
        mIOPort.Resolve()->DestroyDrivers();
    }
    if (mAudioSync.IsResolved())
    {
        mAudioSync.Resolve()->DestroyDrivers();
    }
    if (mPAFL.IsResolved())
    {
        mPAFL.Resolve()->DestroyDrivers();
    }
}

cMeteringBallisticsForm* cAudioFormBackend::GetMeteringBallisticsFormBackend()
{
    return mMeteringBallistics.Resolve();
}

cAMMPageBackend* cAudioFormBackend::GetAMMPageBackend()
{
    if (mAMMPage == nullptr)
    {
        mAMMPage = new cAMMPageBackend(*this, this);
    }
    return mAMMPage;
}

QObject* cAudioFormBackend::GetAMMPageObject()
{
    return GetAMMPageBackend();
}

cSelMixToPAFLBackend* cAudioFormBackend::GetSelMixToPAFLBackend()
{
    if (mSelMixToPAFL == nullptr)
    {
        const cControlData& data = *this;
        mSelMixToPAFL = new cSelMixToPAFLBackend(cControlData::ApplyPrefix(GetPosition(), kPAFLPopupName).Text(),
                                                 data, this);
    }
    return mSelMixToPAFL;
}
