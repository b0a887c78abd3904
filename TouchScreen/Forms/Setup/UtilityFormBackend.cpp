/*
 * Sets up the tabs from a fixed table and puts the pages this screen owns into lazy holders, so
 * that construction builds none of them; the borrowed event-log page is resolved at once.
 * SetScreenState turns a screen state into a tab choice. The recall and the driver teardown ask
 * whether a page is built before they touch it.
 */
#include "TouchScreen/Forms/Setup/UtilityFormBackend.h"

#include "TouchScreen/Forms/Setup/Audio/USBAudio/USBAudioManagerFormBackend.h"
#include "TouchScreen/Forms/Setup/Control/MIDI/MIDIFormBackend.h"

#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"

namespace
{
constexpr nSetupTabs::sTabRow kTabs[] = {
    {"Status", cUtilityFormBackend::STATUS, true},
    {"Memory", cUtilityFormBackend::MEMORY, true},
    {"Utilities", cUtilityFormBackend::UTILITIES, true},
    {"MIDI", cUtilityFormBackend::MIDI, true},
};
} // namespace

cUtilityFormBackend::cUtilityFormBackend(const cControlData& controlData, Lazy<cEventLogFormBackend>& eventLog,
                                         Lazy<cSystemStatusFormBackend>& systemStatus, QObject* parent)
    : cSetupTabBackend(controlData, parent, "UtilitySetupForm", kTabs), mEventLog(eventLog),
      mSystemStatus(systemStatus), mEventLogPage(eventLog.Resolve())
{
    cSetupFormBackend::EnsurePageResources();
    const cControlData& data = *this;
    QObject* const self = this;
    mMemory = MakeLazy<cMemoryFormBackend, LazyQObjectWithNetObjects>(data, self);
    // Takes the event-log page itself, which the initializer list has already resolved.
    mUtilities = MakeLazy<cUtilitiesFormBackend, LazyQObjectWithNetObjects>(data, mEventLogPage, self);
    // The MIDI page is a net object: built under the message-poll lock.
    mMIDI = MakeLazy<cMIDIFormBackend, LazyQObjectWithScannedNetObjects>(data, self);
    mUSBAudio = MakeLazy<cUSBAudioManagerFormBackend, LazyQObjectWithNetObjects>(data, self);
}

void cUtilityFormBackend::RecallShowComplete()
{
    // Resolve would build the page just to notify it, hence the test first.
    if (mUSBAudio.IsResolved())
    {
        mUSBAudio.Resolve()->RecallShowComplete();
    }
}

cUtilityFormBackend::~cUtilityFormBackend()
{
    // Runs while the lazy holders are still alive: members are destroyed after this body ends.
    DestroyDrivers();
}

void cUtilityFormBackend::SetScreenState(cScreen::eScreenState state)
{
    switch (state)
    {
    case cScreen::USB_AUDIO_SCREEN_STATE:
        // No tab has this id: no page shows until another tab is chosen.
        GetTabModel()->setCurrentTabId(USB_AUDIO);
        return;
    case cScreen::EVENT_LOG_STATE:
    case cScreen::EVENT_LOG_STAGEBOX_ERROR_STATE:
    case cScreen::EVENT_LOG_SURFACE_ERROR_STATE:
    case cScreen::EVENT_LOG_TOUCHSCREEN_ERROR_STATE:
        // The page gets its state before its tab is chosen, and is built by this call if need be.
        GetUtilitiesFormBackend()->SetScreenState(state);
        GetTabModel()->setCurrentTabId(UTILITIES);
        return;
    case cScreen::HOME_SCREEN_STATE:
        GetTabModel()->setCurrentTabId(STATUS);
        return;
    default:
        break;
    }
    DEBUG_ERR_TRACE("Unknown screen state %d", int(state));
}

// The status and event-log pages are left out because they are borrowed from the dialog.
void cUtilityFormBackend::DestroyDrivers()
{
    if (mUSBAudio.IsResolved())
    {
        mUSBAudio.Resolve()->DestroyDrivers();
    }
    if (mMIDI.IsResolved())
    {
        mMIDI.Resolve()->DestroyDrivers();
    }
    if (mMemory.IsResolved())
    {
        mMemory.Resolve()->DestroyDrivers();
    }
    if (mUtilities.IsResolved())
    {
        mUtilities.Resolve()->DestroyDrivers();
    }
}
