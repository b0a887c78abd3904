#pragma once

// The back end of the Setup screen's "Config" tab: its inner tabs (mixer configuration, input
// stereos, name and colour, network, user profiles, RF devices) and the pages it has, each built on
// first read as a Qt child: the mixer configuration, input stereos, name-and-colour, user-profiles and RF devices pages. Made on first use
// by the setup back end, its Qt child; GUI thread only, no lock of its own.
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/Setup/SetupTabBackend.h"

class cExternalDeviceBrowserBackend;
class cMixerConfigForm;
class cNameAndColourForm;
class cStereoConfigFormBackend;
class cUserProfilesBackend;

class cConfigFormBackend : public cSetupTabBackend
{
    Q_OBJECT
    Q_PROPERTY(cMixerConfigForm* mixerConfigFormBackend READ GetMixerConfigFormBackend CONSTANT)
    Q_PROPERTY(cStereoConfigFormBackend* stereoConfigFormBackend READ GetStereoConfigFormBackend CONSTANT)
    Q_PROPERTY(cNameAndColourForm* nameAndColourFormBackend READ GetNameAndColourFormBackend CONSTANT)
    Q_PROPERTY(cUserProfilesBackend* userProfilesBackend READ GetUserProfilesBackend CONSTANT)
    Q_PROPERTY(cExternalDeviceBrowserBackend* externalDeviceBrowserBackend READ GetExternalDeviceBrowserBackend CONSTANT)
public:
    enum eConfigTabs
    {
        MIXER_CONFIG = 0,
        INPUT_STEREOS = 1,
        NAME_COLOUR = 2,
        NETWORK = 3,
        USER_PROFILES = 4,
        EXTERNAL_DEVICES = 6,
    };
    Q_ENUM(eConfigTabs)

    cConfigFormBackend(const cControlData& controlData, QObject* parent);
    ~cConfigFormBackend() override;

    // 16 selects "RF Devices"; any other state is traced and changes nothing.
    void SetScreenState(cScreen::eScreenState state);
    // The built pages' drivers, in tab order; harmless to repeat.
    void DestroyDrivers();

    cMixerConfigForm* GetMixerConfigFormBackend() { return mMixerConfig.Resolve(); }
    cStereoConfigFormBackend* GetStereoConfigFormBackend() { return mStereoConfig.Resolve(); }
    cNameAndColourForm* GetNameAndColourFormBackend() { return mNameAndColour.Resolve(); }
    cUserProfilesBackend* GetUserProfilesBackend() { return mUserProfiles.Resolve(); }
    cExternalDeviceBrowserBackend* GetExternalDeviceBrowserBackend() { return mExternalDeviceBrowser.Resolve(); }
    bool IsExternalDeviceBrowserBuilt() const { return mExternalDeviceBrowser.IsResolved(); }
    bool IsNameAndColourBuilt() const { return mNameAndColour.IsResolved(); }
    bool IsMixerConfigBuilt() const { return mMixerConfig.IsResolved(); }
    bool IsStereoConfigBuilt() const { return mStereoConfig.IsResolved(); }
    bool IsUserProfilesBuilt() const { return mUserProfiles.IsResolved(); }

private:
    Lazy<cMixerConfigForm> mMixerConfig;
    Lazy<cStereoConfigFormBackend> mStereoConfig;
    Lazy<cNameAndColourForm> mNameAndColour;
    Lazy<cUserProfilesBackend> mUserProfiles;
    Lazy<cExternalDeviceBrowserBackend> mExternalDeviceBrowser;
};
