#pragma once

// The back end of a touch screen's Setup screen: the tab model of its seven tabs and one page back
// end per tab, built the first time QML shows the tab or a screen state needs it. A screen state of
// this screen selects the tab and goes on to that tab's back end. Held by the screen's
// user-interface dialog in a lazy holder, its Qt child; the tab back ends are this one's children.
// GUI thread only, no lock of its own. The name-and-colour, metering, PAFL target and user-profiles
// properties reach the pages of the Config and Audio tabs, for the editor's shortcuts to them.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "QtGUIComponents/ControlData.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/Audio/AudioFormBackend.h"
#include "TouchScreen/Forms/Setup/Config/ConfigFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/ControlFormBackend.h"
#include "TouchScreen/Forms/Setup/Controllers/ControllersFormBackend.h"
#include "TouchScreen/Forms/Setup/MuteGroups/MuteGroupsFormBackend.h"
#include "TouchScreen/Forms/Setup/SigGenFormBackend.h"
#include "TouchScreen/Forms/Setup/TalkbackFormBackend.h"

#include <QObject>

class cTabModel;

class cSetupFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cTabModel* tabModel READ GetTabModel CONSTANT)
    Q_PROPERTY(cControlFormBackend* controlFormBackend READ GetControlFormBackend CONSTANT)
    Q_PROPERTY(cAudioFormBackend* audioFormBackend READ GetAudioFormBackend CONSTANT)
    Q_PROPERTY(cConfigFormBackend* configFormBackend READ GetConfigFormBackend CONSTANT)
    Q_PROPERTY(cTalkbackFormBackend* talkbackFormBackend READ GetTalkbackFormBackend CONSTANT)
    Q_PROPERTY(cMuteGroupsFormBackend* muteGroupsFormBackend READ GetMuteGroupsFormBackend CONSTANT)
    Q_PROPERTY(cSigGenFormBackend* sigGenFormBackend READ GetSigGenFormBackend CONSTANT)
    Q_PROPERTY(cControllersFormBackend* controllersFormBackend READ GetControllersFormBackend CONSTANT)
    Q_PROPERTY(QObject* userProfilesBackend READ GetUserProfilesBackend CONSTANT)
    Q_PROPERTY(QObject* nameAndColourFormBackend READ GetNameAndColourFormBackend CONSTANT)
    Q_PROPERTY(QObject* meteringBallisticsFormBackend READ GetMeteringBallisticsFormBackend CONSTANT)
    Q_PROPERTY(QObject* selMixToPAFLBackend READ GetSelMixToPAFLBackend CONSTANT)
public:
    enum eSetupTabs
    {
        CONTROL = 0,
        AUDIO = 1,
        CONFIG = 2,
        TALKBACK = 3,
        MUTE_GROUPS = 4,
        SIGGEN = 5,
        CONTROLLERS = 6,
    };
    Q_ENUM(eSetupTabs)

    cSetupFormBackend(const cControlData& controlData, QObject* parent);
    ~cSetupFormBackend() override;

    // The pages the Setup screen opens, for loading by URL.
    static void EnsurePageResources();

    // Selects the tab of a state of this screen and passes the state on; any other is traced.
    void SetScreenState(cScreen::eScreenState state);
    // The Control tab's dimmer page, without changing this screen's tab.
    void ConnectTouchScreenBacklightBrightnessControl();
    // Only the tab back ends already built; builds nothing, harmless to repeat.
    void DestroyDrivers();

    cTabModel* GetTabModel() const { return mTabModel; }
    cControlFormBackend* GetControlFormBackend() { return mControl.Resolve(); }
    cAudioFormBackend* GetAudioFormBackend() { return mAudio.Resolve(); }
    cConfigFormBackend* GetConfigFormBackend() { return mConfig.Resolve(); }
    cTalkbackFormBackend* GetTalkbackFormBackend() { return mTalkback.Resolve(); }
    cMuteGroupsFormBackend* GetMuteGroupsFormBackend() { return mMuteGroups.Resolve(); }
    cSigGenFormBackend* GetSigGenFormBackend() { return mSigGen.Resolve(); }
    cControllersFormBackend* GetControllersFormBackend() { return mControllers.Resolve(); }
    // Which tab back ends exist, in tab-id order; builds nothing.
    QList<int> GetBuiltTabs() const;

    QObject* GetUserProfilesBackend();
    QObject* GetNameAndColourFormBackend();
    QObject* GetMeteringBallisticsFormBackend();
    QObject* GetSelMixToPAFLBackend();

private:
    cTabModel* const mTabModel;
    Lazy<cControlFormBackend> mControl;
    Lazy<cAudioFormBackend> mAudio;
    Lazy<cConfigFormBackend> mConfig;
    Lazy<cTalkbackFormBackend> mTalkback;
    Lazy<cMuteGroupsFormBackend> mMuteGroups;
    Lazy<cSigGenFormBackend> mSigGen;
    Lazy<cControllersFormBackend> mControllers;
};
