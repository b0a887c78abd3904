/*
 * Moves one control's setting between the page, the manager and two local copies. An edit takes
 * the long way round: apply turns the page's values into a setting, hands it to the manager and
 * then reloads the working copy from the current one. A new current setting comes in through
 * SetCurrentCopy or SetSettingFromRemote, which rely on the caller's lock and queue a reset. reset
 * joins the two copies: it reads the current one under the lock through ReadCCSetting and
 * publishes it through SetSetting, which signals the page.
 */
#include "Common/TouchScreen/UIManagers/ContinuousControllerSetting.h"

#include "Common/TouchScreen/UIManagers/IPCtlrUILayerData.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Forms/Setup/IPController/IPCtlrPermission.h"

#include <QMetaObject>
#include <QMutexLocker>

#include <utility>

namespace
{
// A property the page left out or set to null counts as 0, so apply can build a full setting from
// partial data.
int IntOf(const QJSValue& data, const char* name)
{
    const QJSValue value = data.property(QString::fromLatin1(name));
    return value.isUndefined() || value.isNull() ? 0 : value.toInt();
}

bool BoolOf(const QJSValue& data, const char* name)
{
    const QJSValue value = data.property(QString::fromLatin1(name));
    return !value.isUndefined() && !value.isNull() && value.toBool();
}

sChannelStripKey KeyOf(const QJSValue& data, const char* type, const char* number)
{
    return sChannelStripKey{eChannelStripType(IntOf(data, type)), UBYTE(IntOf(data, number))};
}
} // namespace

cContinuousControllerSetting::cContinuousControllerSetting(UBYTE layer, UWORD index, QString name,
                                                           cIPCtlrUIManager* manager, cIPCtlrUILayerData* parent)
    : QObject(parent), mLayer(layer), mIndex(index), mName(std::move(name)), mManager(manager),
      mCurrent(std::make_unique<cIPCtlrContinuousControllerSetting>()),
      mWorking(std::make_unique<cIPCtlrContinuousControllerSetting>())
{
}

cContinuousControllerSetting::~cContinuousControllerSetting() = default;

QString cContinuousControllerSetting::GetSelectedCCLabelString(eIPControllerManagerType type, UBYTE layer,
                                                               UWORD index)
{
    // Layers count from 0 inside and from 1 on screen: layer 0 gives "Layer 1 - ".
    const QString prefix = QStringLiteral("Layer %1 - ").arg(int(layer) + 1);
    switch (type)
    {
    case CY6_CONTROLLER:
        // Indexes 0 to 5 are the plain rotaries and those from 6 on their shifted side: 5 gives
        // "Rotary 6", 6 gives "Rotary (Shift) 1".
        return index < 6 ? prefix + QStringLiteral("Rotary %1").arg(int(index) + 1)
                         : prefix + QStringLiteral("Rotary (Shift) %1").arg(int(index) - 5);
    case CY8_CONTROLLER:
        return prefix + QStringLiteral("Fader %1").arg(int(index) + 1);
    case CY1_CONTROLLER:
        // This type's labels carry no layer prefix; index 1 gives "Rotary (Shift) 1".
        return index == 0 ? QStringLiteral("Rotary 1") : QStringLiteral("Rotary (Shift) %1").arg(int(index));
    default:
        DEBUG_ERR_TRACE("Invalid manager type");
        return prefix;
    }
}

std::unique_ptr<cIPCtlrContinuousControllerSetting> cContinuousControllerSetting::ReadCCSetting() const
{
    if (mManager == nullptr)
    {
        return std::make_unique<cIPCtlrContinuousControllerSetting>(*mCurrent);
    }
    // Held until the copy for the caller is complete, so a replacement from the other thread
    // cannot free mCurrent while it is being read.
    QMutexLocker lock(&mManager->GetMutex());
    return std::make_unique<cIPCtlrContinuousControllerSetting>(*mCurrent);
}

void cContinuousControllerSetting::WriteCCSetting(const cIPCtlrContinuousControllerSetting* setting)
{
    // mCurrent is not touched here; it changes only when SetCurrentCopy or SetSettingFromRemote is
    // called.
    if (setting != nullptr && setting != mCurrent.get() && mManager != nullptr)
    {
        mManager->SetContinuousControllerSetting(mLayer, mIndex, setting);
    }
}

void cContinuousControllerSetting::SetSetting(const cIPCtlrContinuousControllerSetting* setting)
{
    if (setting == nullptr)
    {
        return;
    }
    // The new copy is made before the old one is freed, so setting may even point at the present
    // working copy.
    mWorking = std::make_unique<cIPCtlrContinuousControllerSetting>(*setting);
    emit ccSettingChanged();
}

void cContinuousControllerSetting::SetCurrentCopy(const cIPCtlrContinuousControllerSetting& setting)
{
    mCurrent = std::make_unique<cIPCtlrContinuousControllerSetting>(setting);
    QueueReset();
}

void cContinuousControllerSetting::SetSettingFromRemote(cIPCtlrContinuousControllerSetting* setting)
{
    if (setting == nullptr)
    {
        return;
    }
    // Takes ownership: setting must come from new, and the caller must not delete it afterwards.
    mCurrent.reset(setting);
    QueueReset();
}

// The queued reset takes the manager's mutex itself, through ReadCCSetting, so it has to run after
// the caller has released it. Qt drops the call if this object is destroyed first.
void cContinuousControllerSetting::QueueReset()
{
    // Posted, not emitted: the caller holds the manager's mutex and may be on the syscall thread.
    QMetaObject::invokeMethod(this, [this] { reset(); }, Qt::QueuedConnection);
}

void cContinuousControllerSetting::apply(nIPCtlrContinuousController::eFunction Function, QJSValue Data)
{
    // Lives only until apply returns; the manager is given its address for the length of the call.
    const cIPCtlrContinuousControllerSetting setting(
        Function, KeyOf(Data, "sendChannelStripType", "sendChannelStripTypeNumber"),
        KeyOf(Data, "receiveChannelStripType", "receiveChannelStripTypeNumber"), UWORD(IntOf(Data, "minGain")),
        UWORD(IntOf(Data, "maxGain")), BoolOf(Data, "levelType"), UBYTE(IntOf(Data, "sourceSelectorNumber")),
        BoolOf(Data, "audioTaper"));
    // The range includes UNUSED and excludes the count itself. The permission is asked for only
    // once the function is valid and there is a manager, so a bad function leaves just its own
    // trace.
    if (Function < nIPCtlrContinuousController::UNUSED ||
        Function >= nIPCtlrContinuousController::IPC_NUM_CONT_CTLR_FUNCTIONS)
    {
        // The surface would refuse the record; the page shows what the controller holds again.
        DEBUG_ERR_TRACE("Unknown CC function %d refused", int(Function));
    }
    else if (mManager != nullptr &&
             nIPCtlrPermission::AllowedOrTraced(nPermissions::IP_CONTROLLER_SETUP, "IP controller set-up",
                                                "a fader or rotary setting"))
    {
        mManager->SetContinuousControllerSetting(mLayer, mIndex, &setting);
    }
    // Runs after a refusal too, so values the page shows but the manager did not get are replaced
    // by the current ones.
    reset();
}

void cContinuousControllerSetting::reset()
{
    // The temporary copy lives to the end of this statement, long enough for SetSetting to copy
    // from it.
    SetSetting(ReadCCSetting().get());
}
