/*
 * Connects four on/off preferences to the bank switcher manager and carries out the page's edits
 * of custom rotaries and bank layer links. The constructor makes the four switch drivers and links
 * them at once to the manager's parameters by target name; DestroyDrivers ends that for good.
 * Presses from the page go through nControlPermission before anything changes, and a refused one
 * returns false. The bank link slots work the other way round, taking a switch state and bringing
 * the banks into line with it.
 */
#include "TouchScreen/Forms/Setup/Control/SurfacePreferences/SurfacePreferencesForm.h"

#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/RotaryDefinition.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/Control/ControlPermission.h"

namespace
{
constexpr const char* kPage = "Surface preferences page";

cBank* BankAt(int row)
{
    cUIBankSwitcherManager* const switcher = cUIManagerHolder::Instance()->bankSwitcher();
    // Null if there is no switcher or it has no bank list yet, so each caller tests the result
    // before using it.
    return switcher != nullptr && switcher->GetBanks() != nullptr ? switcher->GetBanks()->at(row) : nullptr;
}
} // namespace

cSurfacePreferencesForm::cSurfacePreferencesForm(const cControlData& controlData, QObject* parent)
    : QObject(parent), cControlData(controlData), mTargetName(nDiscoveryPrefixes::Surface() + kTargetName)
{
    setObjectName(QStringLiteral("SurfacePreferencesForm"));
    // The static initialiser runs the resource registration once per process, however many forms
    // are made.
    static const bool pageRegistered = [] {
        Q_INIT_RESOURCE(surfacepreferences);
        // The rotary panels share the soft-key pages' channel kinds.
        Q_INIT_RESOURCE(softkeyssetup);
        return true;
    }();
    Q_UNUSED(pageRegistered);
    // All four drivers must exist before CreateStaticAssignments, which uses them without a null
    // test.
    mFaderTouch = MakeSwitch("Surface Prefs Fader Touch Enable Driver");
    mParameterOnLCD = MakeSwitch("Surface Prefs Display Parameter On LCD Switch");
    mNoSends = MakeSwitch("Surface Prefs No Sends On Faders Switch");
    mSingleSelect = MakeSwitch("Surface Prefs Single Select Driver");
    CreateStaticAssignments(0);
    nControlPermission::Follow(this, [this] { emit controlAllowedChanged(); });
}

cSurfacePreferencesForm::~cSurfacePreferencesForm()
{
    DestroyDrivers();
}

cQtBooleanSwitchDriver* cSurfacePreferencesForm::MakeSwitch(const char* name)
{
    // Each driver is made with this form as its parent and named with the form's position as
    // prefix.
    return new cQtBooleanSwitchDriver(ApplyPrefix(GetPosition(), name).Text(), kReadDivider, true, this);
}

void cSurfacePreferencesForm::CreateStaticAssignments(UBYTE remove)
{
    // Once the drivers' net objects are destroyed there is nothing left to link, so a late call is
    // ignored.
    if (mDestroyed)
    {
        return;
    }
    const char* const target = mTargetName.c_str();
    mFaderTouch->Link(target, kFaderTouchEnableParameter, remove, 1, true);
    mParameterOnLCD->Link(target, kParameterOnLCDParameter, remove, 1, true);
    mNoSends->Link(target, kNoSendsOnFadersParameter, remove, 1, true);
    mSingleSelect->Link(target, kSingleSelectParameter, remove, 1, true);
}

void cSurfacePreferencesForm::DestroyDrivers()
{
    if (mDestroyed)
    {
        return;
    }
    // Set before the drivers are taken down. The destructor calls this function too, so an earlier
    // explicit call makes that second one a no-op.
    mDestroyed = true;
    mFaderTouch->DestroyDriver();
    mParameterOnLCD->DestroyDriver();
    mNoSends->DestroyDriver();
    mSingleSelect->DestroyDriver();
}

bool cSurfacePreferencesForm::IsControlAllowed() const
{
    return nControlPermission::Allowed();
}

bool cSurfacePreferencesForm::toggle(QObject* Driver)
{
    for (cQtBooleanSwitchDriver* const driver : {mFaderTouch, mParameterOnLCD, mNoSends, mSingleSelect})
    {
        // Matched by identity against this page's own drivers, so null or a foreign object falls
        // through to the trace below. The permission is asked only after a match, which keeps the
        // two refusals apart in the trace.
        if (driver == Driver)
        {
            if (!nControlPermission::AllowedOrTraced(kPage, "a switch press"))
            {
                return false;
            }
            driver->setValue(!driver->GetValue());
            return true;
        }
    }
    DEBUG_ERR_TRACE("%s: a press on a switch not of this page refused", kPage);
    return false;
}

bool cSurfacePreferencesForm::toggleLayerLink()
{
    cBank* const first = BankAt(0);
    cBank* const second = BankAt(1);
    // Both banks are needed before either is changed, so the link is never set on one bank alone
    // here.
    if (first == nullptr || second == nullptr)
    {
        DEBUG_ERR_TRACE("%s: a layer link needs two banks", kPage);
        return false;
    }
    if (!nControlPermission::AllowedOrTraced(kPage, "a layer link press"))
    {
        return false;
    }
    // Only two linked banks are unlinked; a mixed pair is linked first. With the first linked and
    // the second not, !(true && false) is true and both become linked; the next press gives !(true
    // && true), so both are unlinked.
    const bool linked = !(first->layerLinked() && second->layerLinked());
    first->setLayerLinked(linked);
    second->setLayerLinked(linked);
    return true;
}

cRotaryDefinition* cSurfacePreferencesForm::AsDefinition(QObject* object)
{
    // The cast gives null for a null pointer as well as for another class, and both cases are
    // traced here, so callers need no trace of their own.
    cRotaryDefinition* const definition = qobject_cast<cRotaryDefinition*>(object);
    if (definition == nullptr)
    {
        DEBUG_ERR_TRACE("%s: not a custom rotary", kPage);
    }
    return definition;
}

bool cSurfacePreferencesForm::setRotaryMode(QObject* Definition, int Mode, int SendType, int SendNumber)
{
    cRotaryDefinition* const definition = AsDefinition(Definition);
    // The order matters: for a wrong object the permission is not asked, so only one trace is
    // written.
    if (definition == nullptr || !nControlPermission::AllowedOrTraced(kPage, "a custom rotary's function"))
    {
        return false;
    }
    definition->setRotaryMode(nRotaryMode::eRotaryMode(Mode));
    const sChannelStripKey send = definition->sendChannel();
    // A key of type 0 and number 0 counts as no send chosen yet. Such a rotary takes SendType and
    // SendNumber on entering SEND_LEVEL, while one that already holds number 3 keeps its channel.
    // Other modes leave the send alone.
    if (Mode == nRotaryMode::SEND_LEVEL && send.mChannelStripType == 0 && send.mChannelStripTypeNumber == 0)
    {
        definition->setSendChannel(eChannelStripType(SendType), SendNumber);
    }
    return true;
}

bool cSurfacePreferencesForm::setRotarySendChannel(QObject* Definition, int SendType, int SendNumber)
{
    cRotaryDefinition* const definition = AsDefinition(Definition);
    if (definition == nullptr || !nControlPermission::AllowedOrTraced(kPage, "a custom rotary's send"))
    {
        return false;
    }
    definition->setSendChannel(eChannelStripType(SendType), SendNumber);
    return true;
}

QVariantMap cSurfacePreferencesForm::sendChannelOf(QObject* Definition) const
{
    // Reading needs no control permission. An object that is not a custom rotary gives an empty
    // map, so QML finds neither key.
    QVariantMap key;
    if (cRotaryDefinition* const definition = AsDefinition(Definition))
    {
        const sChannelStripKey send = definition->sendChannel();
        key.insert(QStringLiteral("type"), int(send.mChannelStripType));
        key.insert(QStringLiteral("number"), int(send.mChannelStripTypeNumber));
    }
    return key;
}

void cSurfacePreferencesForm::LeftBankLinkSwitchStateChanged(UBYTE State)
{
    BankLinkSwitchStateChanged(LEFT_BANK, State != 0);
}

void cSurfacePreferencesForm::RightBankLinkSwitchStateChanged(UBYTE State)
{
    BankLinkSwitchStateChanged(RIGHT_BANK, State != 0);
}

void cSurfacePreferencesForm::BankLinkSwitchStateChanged(eBank Bank, bool State)
{
    // Row 0 is the left bank; any other value of Bank is taken as row 1.
    const int named = Bank == LEFT_BANK ? 0 : 1;
    cBank* const bank = BankAt(named);
    // The named bank alone decides whether there is work. If the left bank already has the state,
    // the right bank is not touched either, even if it differs.
    if (bank == nullptr || bank->layerLinked() == State)
    {
        return;
    }
    // The left bank's change reaches both banks, the right bank's only its own.
    for (int row = named; row < 2; ++row)
    {
        if (cBank* const each = BankAt(row))
        {
            each->setLayerLinked(State);
        }
    }
}
