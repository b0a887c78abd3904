/*
 * Builds the I/O page's helper back ends from one set of control data and passes events on to the
 * page as signals. Mixer and input configuration changes come in from the UI manager holder,
 * screen states and tab ids come in as calls, and each accepted one leaves as one signal. The
 * helpers live until QObject parentage deletes them, but DestroyDrivers tells those with drivers
 * to drop them earlier.
 */
#include "TouchScreen/Forms/IO/IOFormBackend.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/IO/AESInSRCBypassController.h"
#include "TouchScreen/Forms/IO/DigitalOutputModeListBoxBackend.h"
#include "TouchScreen/Forms/IO/DigitalOutputSRCListBoxBackend.h"
#include "TouchScreen/Forms/IO/MicPreController.h"
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"
#include "TouchScreen/Forms/NameAndColourPopup/NameAndColourPopup.h"

// The page and its pop-ups are resources of this static library, linked in only when named.
static void InitialiseIOScreenResources()
{
    Q_INIT_RESOURCE(ioscreen);
}

// The cControlData base is initialised before the members, so GetPosition() can already supply the
// prefix for the two digital-output control names.
cIOFormBackend::cIOFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent),
      cControlData(controlData),
      mMicPre(new cMicPreController(controlData, this)),
      mAESIn(new cAESInSRCBypassController(controlData, this)),
      mSoundCheck(new cVirtualSoundCheckBackend(controlData, this)),
      mDigitalOutputSRC(new cDigitalOutputSRCListBoxBackend(
          ApplyPrefix(GetPosition(), "Digital Out SRC Rate Select").Text(), this)),
      mDigitalOutputMode(new cDigitalOutputModeListBoxBackend(
          ApplyPrefix(GetPosition(), "Digital Out Mode Select").Text(), this)),
      mNameAndColourPopup(new cNameAndColourPopup(controlData, this, true))
{
    setObjectName(QStringLiteral("PatchingMatrixWidget"));
    // A function-local static runs its initialiser once, so the resources are registered by the
    // first back end made and later ones skip it. The comma expression only supplies a value to
    // store.
    static const bool resources = (InitialiseIOScreenResources(), true);
    (void)resources;
    // Without a holder the back end is still usable, but no configuration changes are relayed.
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cIOFormBackend::MixerConfigurationChanged);
        connect(holder, &cUIManagerHolder::inputConfigurationChanged, this,
                &cIOFormBackend::inputConfigurationChanged);
    }
}

cIOFormBackend::~cIOFormBackend() = default;

// Only the lowest bit counts: flags of 5 give true, flags of 6 give false.
bool cIOFormBackend::IsTFTConnectable() const { return (int(GetFlags()) & 1) != 0; }

void cIOFormBackend::MixerConfigurationChanged(bool ShowRestore) { emit mixerConfigurationChanged(ShowRestore); }

void cIOFormBackend::SetScreenState(cScreen::eScreenState state)
{
    switch (state)
    {
    case cScreen::USB_OUTPUT_STATE:
        emit usbOutputStateRequested();
        return;
    case cScreen::USB_INPUT_STATE:
        emit usbInputStateRequested();
        return;
    case cScreen::VIRTUAL_SOUNDCHECK_IO_STATE:
        emit virtualSoundCheckStateRequested();
        return;
    default:
        // An unsuitable state is traced and emits nothing, so the page stays as it is.
        DEBUG_ERR_TRACE("SetScreenState(%d) called on cIOForm. Inappropriate state for this form.", int(state));
        return;
    }
}

void cIOFormBackend::inputOutputTabChanged(int id)
{
    // The id comes from QML as a plain int, so it is checked before the cast to eTabType. Ids 0 to
    // 3 pass; -1 or 4 are traced and dropped. The signal emitted below differs from this method
    // only in its capital first letter.
    if (id < OUTPUTS || id > VIRTUAL_SOUNDCHECK)
    {
        DEBUG_ERR_TRACE("Unknown tab id %d", id);
        return;
    }
    emit InputOutputTabChanged(eTabType(id));
}

void cIOFormBackend::DestroyDrivers()
{
    mMicPre->DestroyDrivers();
    mAESIn->DestroyDrivers();
    mSoundCheck->DestroyDrivers();
    mDigitalOutputSRC->DestroyDriver();
    mDigitalOutputMode->DestroyDriver();
    // Set last, so AreDriversDestroyed() turns true only after all five helpers have been told.
    mDriversDestroyed = true;
}
