/*
 * Gives QML a list of key functions, the surface's keys and the number of the key on show, and
 * keeps them in step with the soft-control client. A change the client announces waits in the
 * event queue, then makes the key at that index re-read its setting. When that key is the one on
 * show, the function list moves to its function as well. Keys, names and functions are matched by
 * position, so the order in which the constructor builds them matters.
 */
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftkeySetupFormBackend.h"

#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UISoftControlManager.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "TouchScreen/Forms/Setup/Control/ControlPermission.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKeySettingBuilder.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SurfaceSoftKey.h"

#include <QStringList>

#include <limits>

namespace
{
using namespace nSoftKey;

// The order here is the order of the rows on the page, and selectFunctionInList uses a function's
// position as its row: MUTE_FUNCTION is at 12. Adding or removing an entry means changing the 29
// below too.
constexpr eFunction kSelectable[] = {
    NO_FUNCTION,          AMM_FUNCTION,          SEND_ASSIGN_FUNCTION,         CHANNEL_PROCESSING_FUNCTION,
    CUSTOM_MIDI_FUNCTION, SPILL_ACTIVE_FUNCTION, FADER_ON_OFF_FUNCTION,        FADER_START_FUNCTION,
    LEVEL_DOWN_FUNCTION,  LEVEL_UP_FUNCTION,     LOCK_MASTER_FUNCTION,         MIX_FUNCTION,
    MUTE_FUNCTION,        MUTE_GROUP_FUNCTION,   PAFL_FUNCTION,                PAFL_CLEAR_FUNCTION,
    PAFL_COMBO_FUNCTION,  SURFACE_PAFL_NUMBER_FUNCTION, GLOBAL_METER_PEAK_HOLD_RESET, SCENE_GO_FUNCTION,
    SEL_FUNCTION,         SEND_LEVEL_DOWN_FUNCTION, SEND_LEVEL_UP_FUNCTION,    SOLO_IN_PLACE_FUNCTION,
    TALKBACK_ASSIGN_FUNCTION, TALKBACK_GROUP_FUNCTION, TAP_TEMPO_FUNCTION,     USB_MEDIA_TRANSPORT_FUNCTION,
    VIRTUAL_SOUNDCHECK_FUNCTION,
};
// The list's length travels in a byte.
static_assert(sizeof(kSelectable) / sizeof(kSelectable[0]) == 29, "the page offers 29 functions");
static_assert(sizeof(kSelectable) / sizeof(kSelectable[0]) <= std::numeric_limits<UBYTE>::max(), "a byte's count");

// The entry that stands for a function the list does not show by itself.
eFunction ListEntryOf(eFunction function)
{
    // A function returned by one of the cases must itself be in kSelectable, or the lookup in
    // selectFunctionInList finds no row for it.
    switch (function)
    {
    case ON_FUNCTION:
        return MUTE_FUNCTION;
    case SCENE_RECALL_FUNCTION:
    case SCENE_CONTROL_FUNCTION:
        return SCENE_GO_FUNCTION;
    case PAFL_SCENE_COMBO_FUNCTION:
        return PAFL_COMBO_FUNCTION;
    case MUTE_GROUP_ON_FUNCTION:
        return MUTE_GROUP_FUNCTION;
    case SEND_ASSIGN_INVERT_FUNCTION:
        return SEND_ASSIGN_FUNCTION;
    default:
        return function;
    }
}
} // namespace

const QList<eFunction>& cSoftkeySetupFormBackend::SelectableFunctions()
{
    static const QList<eFunction> functions(std::begin(kSelectable), std::end(kSelectable));
    return functions;
}

cSoftkeySetupFormBackend::cSoftkeySetupFormBackend(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData)
{
    setObjectName(QStringLiteral("SoftkeySetupForm"));
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(softkeyssetup);
        return true;
    }();
    Q_UNUSED(pageRegistered);

    QStringList names;
    // The names are taken in the order of SelectableFunctions because row n of the names has to
    // stand for function n.
    for (const eFunction function : SelectableFunctions())
    {
        names.append(cProjectUIUtility::GetSoftkeyFunctionName(function));
    }
    mFunctions = new cQtListBoxBackend<eFunction>(
        ApplyPrefix(GetPosition(), "SoftkeySetupForm Function Select Driver").Text(), names, SelectableFunctions(),
        this);

    mKeys = new QQmlObjectListModel<cSoftKey>(this);
    cUISoftControlManager* const manager = cUIManagerHolder::Instance()->GetSoftControlManager();
    if (manager != nullptr)
    {
        // The client signals on the message thread as well as here: always queued.
        connect(manager, &cUISoftControlManager::SwitchSettingChanged, this,
                &cSoftkeySetupFormBackend::SwitchSettingChanged, Qt::QueuedConnection);
        // The keys are made after the connection, so a change announced while they read their
        // settings is still queued and read again later. Row and key index must stay equal, as
        // SwitchSettingChanged uses one for the other.
        for (UWORD index = 0; index < kNumberOfKeys; ++index)
        {
            mKeys->append(new cSurfaceSoftKey(index, *manager, mKeys));
        }
    }
    else
    {
        DEBUG_ERR_TRACE("Soft key set-up: no soft-control client, no keys");
    }
    // SwitchSettingChanged uses this without a null check although it is connected earlier: a
    // queued call has to wait for the event loop, by which time the constructor is done.
    mSelection = new cQtIntegerSwitchDriver(this, nullptr, kReadDivider, true);
    nControlPermission::Follow(this, [this] { emit haveSetupPermissionChanged(); });
}

cSoftkeySetupFormBackend::~cSoftkeySetupFormBackend()
{
    DestroyDrivers();
}

void cSoftkeySetupFormBackend::DestroyDrivers()
{
    // The destructor calls this again after the owner has; the flag makes the second call do
    // nothing.
    if (mDestroyed)
    {
        return;
    }
    mDestroyed = true;
    mFunctions->DestroyDriver();
}

bool cSoftkeySetupFormBackend::HaveSetupPermission() const
{
    return nControlPermission::Allowed();
}

void cSoftkeySetupFormBackend::SwitchSettingChanged(UWORD SwitchIndex)
{
    cSoftKey* const key = SwitchIndex < mKeys->count() ? mKeys->at(SwitchIndex) : nullptr;
    if (key == nullptr)
    {
        DEBUG_ERR_TRACE("Soft key set-up: no key %d", int(SwitchIndex));
        return;
    }
    // The reset has to come before GetFunction below, so that the list moves to the new function
    // and not the old one.
    key->reset();
    if (int(SwitchIndex) == mSelection->GetIntegerValue())
    {
        selectFunctionInList(key->GetFunction());
    }
}

void cSoftkeySetupFormBackend::ConfigChanged()
{
    for (int index = 0; index < mKeys->count(); ++index)
    {
        mKeys->at(index)->reset();
    }
}

void cSoftkeySetupFormBackend::selectFunctionInList(eFunction Function)
{
    // ON_FUNCTION, for example, is looked up as MUTE_FUNCTION and selects row 12; a function that
    // is not listed gives -1.
    const int row = SelectableFunctions().indexOf(ListEntryOf(Function));
    if (row >= 0)
    {
        mFunctions->setCurrentIndex(row);
    }
}
