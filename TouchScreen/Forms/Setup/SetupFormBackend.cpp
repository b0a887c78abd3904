/*
 * Runs the Setup screen's seven tabs, with a lazy holder for each tab's back end so that one is
 * built only when first needed. A screen state is looked up in a route table; the tab it names is
 * selected and that tab's back end receives the state. Back ends nested deeper are fetched through
 * the Audio or Config tab. Teardown touches only the tabs that were built.
 */
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "QtGUIComponents/qml/SelMixToPAFLBackend.h"
#include "TouchScreen/Forms/Setup/Audio/MeteringBallisticsForm.h"
#include "TouchScreen/Forms/Setup/Config/NameAndColourForm.h"
#include "TouchScreen/Forms/Setup/Config/UserProfilesBackend.h"
#include "TouchScreen/Forms/Setup/SetupTabRows.h"

namespace
{
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"Control", cSetupFormBackend::CONTROL, true},
    {"Audio", cSetupFormBackend::AUDIO, true},
    {"Config", cSetupFormBackend::CONFIG, true},
    {"Talkback", cSetupFormBackend::TALKBACK, true},
    {"Mute Groups", cSetupFormBackend::MUTE_GROUPS, true},
    {"SigGen", cSetupFormBackend::SIGGEN, true},
    {"Controllers", cSetupFormBackend::CONTROLLERS, true},
};

// Where each screen state of this screen goes: the tab, and that tab's back end is told.
struct sStateRoute
{
    cScreen::eScreenState mState;
    cSetupFormBackend::eSetupTabs mTab;
};
// The search in SetScreenState stops at the first match, so a state belongs in one row only.
// Several states may share a tab, as the first three do.
constexpr sStateRoute kStateRoutes[] = {
    {cScreen::TFT_BRIGHTNESS_SCREEN_STATE, cSetupFormBackend::CONTROL},
    {cScreen::SURFACE_STRIP_ASSIGNS_STATE, cSetupFormBackend::CONTROL},
    {cScreen::SURFACE_SOFT_KEY_STATE, cSetupFormBackend::CONTROL},
    {cScreen::PENDRIX_AUDIO_SYNC_STATE, cSetupFormBackend::AUDIO},
    {cScreen::SIP_SETUP_STATE, cSetupFormBackend::AUDIO},
    {cScreen::PENDRIX_CONFIG_EXTERNAL_DEVICES_STATE, cSetupFormBackend::CONFIG},
};
} // namespace

cSetupFormBackend::cSetupFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mTabModel(new cTabModel(this))
{
    setObjectName(QStringLiteral("UtilitySetupForm"));
    EnsurePageResources();
    nSetupTabs::Append(mTabModel, kTabs);
    // The two locals pass this object on under its base types, as the control data and the QObject
    // parent that the tab back ends' constructors take.
    const cControlData& data = *this;
    QObject* const self = this;
    mControl = MakeLazy<cControlFormBackend, LazyQObjectWithNetObjects>(data, self);
    mAudio = MakeLazy<cAudioFormBackend, LazyQObjectWithNetObjects>(data, self);
    mConfig = MakeLazy<cConfigFormBackend, LazyQObjectWithNetObjects>(data, self);
    mTalkback = MakeLazy<cTalkbackFormBackend, LazyQObjectWithNetObjects>(data, self);
    mMuteGroups = MakeLazy<cMuteGroupsFormBackend, LazyQObjectWithNetObjects>(data, self);
    mSigGen = MakeLazy<cSigGenFormBackend, LazyQObjectWithNetObjects>(data, self);
    mControllers = MakeLazy<cControllersFormBackend, LazyQObjectWithNetObjects>(data, self);
}

cSetupFormBackend::~cSetupFormBackend()
{
    // Has to run in the destructor's body, while the lazy holders still exist: members are
    // destroyed after it, and the Qt children later still, by the QObject base.
    DestroyDrivers();
    // The built tab back ends are Qt children and go with this one; the holders delete nothing.
}

void cSetupFormBackend::EnsurePageResources()
{
    // The initialiser of a function's static runs on the first call only, so further instances
    // register nothing again.
    static const bool loaded = [] {
        Q_INIT_RESOURCE(setupscreens);
        Q_INIT_RESOURCE(memorypages);
        Q_INIT_RESOURCE(popups);
        // The pages the Setup screen's tabs open: a static library's resources are linked only
        // when named, and without these the tabs stayed empty in the editor's own build.
        Q_INIT_RESOURCE(utilitypages);
        Q_INIT_RESOURCE(rfdevices);
        Q_INIT_RESOURCE(stereoconfig);
        Q_INIT_RESOURCE(softrotarysetup);
        Q_INIT_RESOURCE(ipctlradvanced);
        Q_INIT_RESOURCE(roles);
        return true;
    }();
    Q_UNUSED(loaded);
}

void cSetupFormBackend::SetScreenState(cScreen::eScreenState state)
{
    for (const sStateRoute& route : kStateRoutes)
    {
        if (route.mState != state)
        {
            continue;
        }
        // The tab is selected before its back end hears of the state: SIP_SETUP_STATE, for
        // example, first brings up Audio and is then passed to the audio back end.
        mTabModel->setCurrentTabId(route.mTab);
        switch (route.mTab)
        {
        case CONTROL:
            GetControlFormBackend()->SetScreenState(state);
            return;
        case AUDIO:
            GetAudioFormBackend()->SetScreenState(state);
            return;
        // Stands for Config, the one remaining tab in the route table. A route to any other tab
        // needs its own case, or its state would end up at the Config back end.
        default:
            GetConfigFormBackend()->SetScreenState(state);
            return;
        }
    }
    // Reached only when no route matched; the selected tab has not changed.
    DEBUG_ERR_TRACE("Unhandled Screen State %s", nSetupTabs::ScreenStateName(state));
}

void cSetupFormBackend::ConnectTouchScreenBacklightBrightnessControl()
{
    cControlFormBackend* const control = GetControlFormBackend();
    // Goes straight to the Control back end and not through this class's SetScreenState, so the
    // tab the user has open stays selected. The state is set before the brightness control is
    // connected.
    control->SetScreenState(cScreen::TFT_BRIGHTNESS_SCREEN_STATE);
    control->ConnectTouchScreenBacklightBrightnessControl();
}

void cSetupFormBackend::DestroyDrivers()
{
    // In tab order, only what exists: IsResolved never builds.
    if (mControl.IsResolved())
    {
        mControl.Resolve()->DestroyDrivers();
    }
    if (mAudio.IsResolved())
    {
        mAudio.Resolve()->DestroyDrivers();
    }
    if (mConfig.IsResolved())
    {
        mConfig.Resolve()->DestroyDrivers();
    }
    if (mTalkback.IsResolved())
    {
        mTalkback.Resolve()->DestroyDrivers();
    }
    if (mMuteGroups.IsResolved())
    {
        mMuteGroups.Resolve()->DestroyDrivers();
    }
    if (mSigGen.IsResolved())
    {
        mSigGen.Resolve()->DestroyDrivers();
    }
    if (mControllers.IsResolved())
    {
        mControllers.Resolve()->DestroyDrivers();
    }
}

QList<int> cSetupFormBackend::GetBuiltTabs() const
{
    QList<int> built;
    // The position in this array is reported as the tab number, so the order must stay that of the
    // tab bar. With only Control and Config built, the result is 0 and 2.
    const bool resolved[] = {mControl.IsResolved(),    mAudio.IsResolved(),  mConfig.IsResolved(),
                             mTalkback.IsResolved(),   mMuteGroups.IsResolved(), mSigGen.IsResolved(),
                             mControllers.IsResolved()};
    for (int tab = 0; tab < int(sizeof(resolved) / sizeof(resolved[0])); ++tab)
    {
        if (resolved[tab])
        {
            built.append(tab);
        }
    }
    return built;
}

QObject* cSetupFormBackend::GetUserProfilesBackend()
{
    // Asked of the Config back end on each call; no pointer to the nested back end is kept here.
    return GetConfigFormBackend()->GetUserProfilesBackend();
}

QObject* cSetupFormBackend::GetNameAndColourFormBackend()
{
    return GetConfigFormBackend()->GetNameAndColourFormBackend();
}

QObject* cSetupFormBackend::GetMeteringBallisticsFormBackend()
{
    // This one and the next belong to the Audio tab, so they go through its back end.
    return GetAudioFormBackend()->GetMeteringBallisticsFormBackend();
}

QObject* cSetupFormBackend::GetSelMixToPAFLBackend()
{
    return GetAudioFormBackend()->GetSelMixToPAFLBackend();
}
