/*
 * Holds the Setup screen's configuration tab together: a table of inner tabs and five pages that
 * are built only when first asked for. The constructor merely records how to make each page,
 * handing over this object's control data and itself as parent. Teardown runs over the pages that
 * exist and leaves the others unbuilt.
 */
#include "TouchScreen/Forms/Setup/Config/ConfigFormBackend.h"

#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Config/ExternalDeviceBrowserBackend.h"
#include "TouchScreen/Forms/Setup/Config/MixerConfigForm.h"
#include "TouchScreen/Forms/Setup/Config/NameAndColourForm.h"
#include "TouchScreen/Forms/Setup/Config/StereoConfigFormBackend.h"
#include "TouchScreen/Forms/Setup/Config/UserProfilesBackend.h"

namespace
{
// The second column is the tab's id, not its row: "RF Devices" is the sixth row but has id 6,
// since 5 is not used. Select tabs by id.
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"Mixer Config", cConfigFormBackend::MIXER_CONFIG, true},
    {"Input Stereos", cConfigFormBackend::INPUT_STEREOS, true},
    {"Name & Colour", cConfigFormBackend::NAME_COLOUR, true},
    {"Network", cConfigFormBackend::NETWORK, true},
    {"User Profiles", cConfigFormBackend::USER_PROFILES, true},
    {"RF Devices", cConfigFormBackend::EXTERNAL_DEVICES, true},
};
} // namespace

cConfigFormBackend::cConfigFormBackend(const cControlData& controlData, QObject* parent)
    : cSetupTabBackend(controlData, parent, "ConfigFormBackend", kTabs)
{
    const cControlData& data = *this;
    mMixerConfig = MakeLazy<cMixerConfigForm, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    mStereoConfig = MakeLazy<cStereoConfigFormBackend, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    mNameAndColour = MakeLazy<cNameAndColourForm, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
    // The one page made with plain LazyQObject, in line with its absence from DestroyDrivers.
    mUserProfiles = MakeLazy<cUserProfilesBackend, LazyQObject>(data, static_cast<QObject*>(this));
    mExternalDeviceBrowser =
        MakeLazy<cExternalDeviceBrowserBackend, LazyQObjectWithNetObjects>(data, static_cast<QObject*>(this));
}

cConfigFormBackend::~cConfigFormBackend()
{
    // Done while the page members still exist; they are destroyed only after this body.
    DestroyDrivers();
}

void cConfigFormBackend::SetScreenState(cScreen::eScreenState state)
{
    if (state == cScreen::PENDRIX_CONFIG_EXTERNAL_DEVICES_STATE)
    {
        GetTabModel()->setCurrentTabId(EXTERNAL_DEVICES);
        return;
    }
    DEBUG_ERR_TRACE("Unhandled Screen State %s", nSetupTabs::ScreenStateName(state));
}

void cConfigFormBackend::DestroyDrivers()
{
    // Only what was built; the user-profiles page has no drivers.
    if (mMixerConfig.IsResolved())
    {
        // Resolve would build a missing page, hence the IsResolved test before it.
        mMixerConfig.Resolve()->DestroyDrivers();
    }
    if (mStereoConfig.IsResolved())
    {
        mStereoConfig.Resolve()->DestroyDrivers();
    }
    if (mNameAndColour.IsResolved())
    {
        mNameAndColour.Resolve()->DestroyDrivers();
    }
    if (mExternalDeviceBrowser.IsResolved())
    {
        mExternalDeviceBrowser.Resolve()->DestroyDrivers();
    }
}
