/*
 * Keeps the source of both PAFL buses and turns the one on this surface's bus into highlights,
 * pop-ups and notification text. Incoming reports are stored by StoreSource or StorePAFLNumber,
 * and both end in HighlightSourcePoint, which sets the current point, key and unit and signals
 * them. A touch goes the other way: the click slots build a message with SendActiveMonitorSource,
 * and the highlight changes only when that message comes back through the entry point. The listen
 * switch gates touches and the hint. A PAFL number of kNumberOfBuses or more means there is no bus
 * to show or send to.
 */
#include "Common/TouchScreen/UIManagers/UIListenManager.h"

#include "Common/Discovery.h"
#include "Common/SurfaceDiscovery.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UtilitySwitchManager.h"
#include "JVNet/Core/Convert.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/qml/ListenHighlightBackEnd.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace
{
const char* const kCancelLine = "(Touch here to cancel)";
} // namespace

cUIListenManager::cUIListenManager(const char* name, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters), mPAFLNumber(cSurfaceDiscovery::CurrentPAFLNumber())
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cUtilitySwitchManager* const switches = holder != nullptr ? holder->GetUtilitySwitchManager() : nullptr)
    {
        // The signal reports changes only, so the switch's present state is read first; otherwise
        // a switch already on would go unnoticed until it moved.
        mListenSwitch = switches->showListen();
        connect(switches, &cUtilitySwitchManager::showListenChanged, this,
                &cUIListenManager::ListenSwitchStateChanged);
    }
    // Comes last, so the PAFL number and switch state are in place before any linked value
    // arrives.
    CreateStaticAssignments();
}

cUIListenManager::~cUIListenManager()
{
    Unregister();
}

void cUIListenManager::DestroyDrivers()
{
    Unregister();
}

void cUIListenManager::CreateStaticAssignments()
{
    const std::string surface = nDiscoveryPrefixes::Surface();
    const std::string stageBox = nDiscoveryPrefixes::StageBox();
    nTouchScreenLinks::QueueLink(
        surface.c_str(), {kBankSwitcherName, kBankSwitcherPAFLNumberParameter, PAFL_NUMBER_PARAMETER, false, true},
        GetName());
    // This object uses the monitor manager's own parameter numbers for the two buses, so one
    // number names both ends of each link.
    for (UWORD parameter : {PAFL_BUS_0_SOURCE_PARAMETER, PAFL_BUS_1_SOURCE_PARAMETER})
    {
        nTouchScreenLinks::QueueLink(stageBox.c_str(), {kMonitorManagerName, parameter, parameter, true, true},
                                     GetName());
    }
}

QString cUIListenManager::GetMonitorSourcePointName(nMonitor::eSourcePoint point)
{
    // Indexed by the point's numeric value, so the order must follow the enumeration. Point 10
    // gives "Comp SCF"; with 24 names, point 24 and above give an empty string.
    static const char* const kNames[] = {"",         "HPF",          "LPF",          "Preamp",       "Trim",
                                         "Gate SCF", "Gate",         "Insert Ret",   "PEQ",          "NEQ",
                                         "Comp SCF", "Comp",         "Pt 1",         "Pt 2",         "Pt 3",
                                         "Pt 4",     "MBC Band 1",   "MBC Band 2",   "MBC Band 3",   "MBC Band 4",
                                         "DynEQ Band 1", "DynEQ Band 2", "DynEQ Band 3", "DynEQ Band 4"};
    return point < sizeof(kNames) / sizeof(kNames[0]) ? QString::fromLatin1(kNames[point]) : QString();
}

eAudioChannelType cUIListenManager::GetAudioChannelType(sChannelStripKey key)
{
    static const eAudioChannelType kTypes[] = {
        AUDIO_CHANNEL_TYPE_INPUT, AUDIO_CHANNEL_TYPE_MIX,       AUDIO_CHANNEL_TYPE_MIX,
        AUDIO_CHANNEL_TYPE_MIX,   AUDIO_CHANNEL_TYPE_MIX,       AUDIO_CHANNEL_TYPE_NONE,
        AUDIO_CHANNEL_TYPE_NONE,  AUDIO_CHANNEL_TYPE_MIX,       AUDIO_CHANNEL_TYPE_MIX,
        AUDIO_CHANNEL_TYPE_MIX,   AUDIO_CHANNEL_TYPE_FX_RETURN, AUDIO_CHANNEL_TYPE_NONE,
        AUDIO_CHANNEL_TYPE_WEDGE_OR_IEM, AUDIO_CHANNEL_TYPE_WEDGE_OR_IEM};
    const SLONG type = key.mChannelStripType;
    // Strip types count from 1 and the table from 0: type 11 reads entry 10, the FX return. Types
    // outside 1 to 14 have no audio channel type.
    return type >= 1 && type <= 14 ? kTypes[type - 1] : AUDIO_CHANNEL_TYPE_NONE;
}

void cUIListenManager::ChannelMonitorSourcePointClicked(nMonitor::eSourcePoint point, sChannelStripKey key)
{
    if (!mListenSwitch)
    {
        return;
    }
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    cChannel* const channel = channels != nullptr ? channels->GetChannel(key) : nullptr;
    if (channel == nullptr)
    {
        return;
    }
    // The message carries the channel's own number, not the number within its strip type that the
    // key holds, so the channel has to be looked up first.
    SendActiveMonitorSource(point, GetAudioChannelType(key), channel->GetChannelNumber(), channel->IsStereo());
}

void cUIListenManager::DynamicsMonitorSourcePressed(nMonitor::eSourcePoint point, UBYTE unit, bool stereo)
{
    // A dynamics unit is named by its number alone, so no channel lookup is needed and the type
    // stays NONE.
    if (mListenSwitch)
    {
        SendActiveMonitorSource(point, AUDIO_CHANNEL_TYPE_NONE, unit, stereo);
    }
}

// Builds the payload in the layout that ReadSource parses, so the two must change together.
// Nothing is stored here: the fields change once the message has passed through EntrypointMessage
// and StoreSource.
void cUIListenManager::SendActiveMonitorSource(nMonitor::eSourcePoint point, eAudioChannelType type, UBYTE number,
                                               bool stereo)
{
    if (mPAFLNumber >= kNumberOfBuses)
    {
        return;
    }
    if (nMonitor::IsFXPoint(point))
    {
        DEBUG_ERR_TRACE("Currently unable to handle nMonitor::FX_POINT");
        return;
    }
    // A stereo source covers two neighbouring numbers: number 6 sends 6 and 7, while mono sends 6
    // and 6. Readers tell stereo by the two being different.
    const UBYTE last = UBYTE(number + (stereo ? 1 : 0));
    cJVNetMessage message;
    if (nMonitor::IsChannelPoint(point))
    {
        const UBYTE bytes[] = {UBYTE(point), UBYTE(type), number, last};
        message.AppendDataBufferUBYTES(bytes, 4);
    }
    else if (nMonitor::IsDynamicsPoint(point))
    {
        const UBYTE bytes[] = {UBYTE(point), number, last};
        message.AppendDataBufferUBYTES(bytes, 3);
    }
    else
    {
        // A point of no known family goes out as a single zero byte, with no type or numbers after
        // it.
        const UBYTE off = 0;
        message.AppendDataBufferUBYTES(&off, 1);
    }
    // Delivered to this object first, as the engine's report would be, then relayed to the
    // monitor manager.
    message.mConnectionId = kLocalConnection;
    message.mDestination = GetHandle();
    message.mSource = GetHandle();
    // The bus is chosen by the method number: PAFL number 1 gives PARAMETER_BASE + 1, the
    // parameter of bus 1. The range check above keeps this from running into the listen switch's
    // parameter.
    message.mMethod = UWORD(PAFL_BUS_0_SOURCE_PARAMETER + mPAFLNumber);
    SyscallSendMessage(message);
}

void cUIListenManager::SendToListenSwitch(bool on)
{
    cJVNetMessage message;
    const UBYTE value = BoolToUBYTE(on);
    message.AppendDataBufferUBYTES(&value, 1);
    message.mConnectionId = 0xFFFF;
    message.mDestination = 0xFFFF;
    message.mSource = GetHandle();
    message.mMethod = LISTEN_SWITCH_PARAMETER;
    // Callers may be on any thread, so the lock keeps the message thread out while the subscribers
    // are informed.
    cSyscallMessagesPollLocker pollLock;
    InformOtherObjects(message);
}

// mListenSwitch is not touched here; it changes when the switch's new state is reported back. With
// no bus the source message is skipped, but the switch and the pop-up are still dealt with.
void cUIListenManager::clearPAFL()
{
    SendToListenSwitch(false);
    SendActiveMonitorSource(nMonitor::SOURCE_POINT_NONE, AUDIO_CHANNEL_TYPE_NONE, 0, false);
    HideMessage(0);
}

void cUIListenManager::ListenSwitchStateChanged(bool on)
{
    // The message handler calls this straight from the syscall thread. The call is queued again on
    // this object's thread, so the fields and signals below stay on the GUI thread.
    if (QThread::currentThread() != thread())
    {
        QMetaObject::invokeMethod(this, [this, on] { ListenSwitchStateChanged(on); }, Qt::QueuedConnection);
        return;
    }
    // Repeats are dropped, so the highlights hear real changes only. Switching on is also refused
    // while the surface has no bus to listen on.
    if (on == mListenSwitch || (on && mPAFLNumber >= kNumberOfBuses))
    {
        return;
    }
    mListenSwitch = on;
    emit ListenSwitchStatusChanged(on);
    if (!on)
    {
        HideMessage(kPopupMilliseconds);
        // Lets the hint appear again the next time the switch goes on.
        mHintShown = false;
    }
}

// Works out the strip key that the message does not carry. An input source with first number 11
// becomes the INPUT_CHANNEL strip 11; types without a case, NONE among them, get a default key.
void cUIListenManager::StoreSource(UBYTE bus, sSource source)
{
    switch (source.mType)
    {
    case AUDIO_CHANNEL_TYPE_INPUT:
        source.mKey.mChannelStripType = INPUT_CHANNEL;
        source.mKey.mChannelStripTypeNumber = source.mFirst;
        break;
    case AUDIO_CHANNEL_TYPE_FX_RETURN:
        source.mKey.mChannelStripType = FX_RETURN_CHANNEL;
        source.mKey.mChannelStripTypeNumber = source.mFirst;
        break;
    case AUDIO_CHANNEL_TYPE_MIX:
        // Mix numbers run across the mix strip types, so which strip one means depends on the
        // mixer configuration in force when the report is stored.
        source.mKey = cProjectUIUtility::GetCurrentMixerConfiguration().GetChannelStripKeyFromMixNumber(source.mFirst);
        break;
    default:
        source.mKey = sChannelStripKey();
        break;
    }
    // Both buses are kept, though only this surface's is shown, so a later change of PAFL number
    // can show the other bus at once without asking the engine.
    mBuses[bus] = source;
    if (bus == mPAFLNumber)
    {
        HighlightSourcePoint();
    }
}

void cUIListenManager::StorePAFLNumber(UBYTE number)
{
    if (number != mPAFLNumber)
    {
        mPAFLNumber = number;
        HighlightSourcePoint();
    }
}

// Brings everything shown into line with the selected bus. The current fields are set before the
// signals go out, so a slot that reads the getters sees the new source.
void cUIListenManager::HighlightSourcePoint()
{
    if (mWatchedFXUnit)
    {
        disconnect(mWatchedFXUnit, nullptr, this, nullptr);
        mWatchedFXUnit.clear();
    }
    const bool hasBus = mPAFLNumber < kNumberOfBuses;
    // Stands in for the bus when the surface has none: its default point is NONE, so the
    // highlights are told that nothing is heard.
    static const sSource kNone{};
    const sSource& bus = hasBus ? mBuses[mPAFLNumber] : kNone;
    mCurrentPoint = bus.mPoint;
    mCurrentKey = bus.mKey;
    // For a channel point this is the channel number, not a dynamics unit; receivers have to judge
    // it together with the point.
    mCurrentDynamicsUnit = bus.mFirst;
    emit CurrentPAFLSourceAndChannel(mCurrentPoint, mCurrentKey, mCurrentDynamicsUnit);
    emit listeningChanged();

    const QString pointName = GetMonitorSourcePointName(mCurrentPoint);
    QString text;
    if (nMonitor::IsChannelPoint(mCurrentPoint))
    {
        text = ChannelPointText(bus) + " - " + pointName + "\n" + kCancelLine;
        // The text is kept below even when no pop-up is shown, so it can still be posted once the
        // notification area is ready.
        if (mListenSwitch)
        {
            ShowPopup(text);
        }
    }
    else if (nMonitor::IsDynamicsPoint(mCurrentPoint))
    {
        // Units count from 0 but are shown from 1: first and last both 2 read "Wistro 3", and 2
        // with 3 reads "Wistro 3/4".
        text = bus.mFirst == bus.mLast
                   ? QString("Wistro %1: %2\n%3").arg(int(bus.mFirst) + 1).arg(pointName, kCancelLine)
                   : QString("Wistro %1/%2: %3\n%4")
                         .arg(int(bus.mFirst) + 1)
                         .arg(int(bus.mLast) + 1)
                         .arg(pointName, kCancelLine);
        ShowPopup(text);
    }
    else if (nMonitor::IsFXPoint(mCurrentPoint))
    {
        // A unit number beyond the rack's units names the unit without its effect.
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        cFXRack* const rack = holder != nullptr ? holder->GetFXRack() : nullptr;
        mWatchedFXUnit = rack != nullptr ? rack->GetFXUnit(bus.mFXUnit) : nullptr;
        text = QString("FX %1: %2 - %3\n%4").arg(int(bus.mFXUnit) + 1).arg(QString(), pointName, kCancelLine);
        ShowPopup(text);
    }
    else
    {
        // The previous text stays in mNotificationText, which is why NotificationPopupManagerReady
        // checks the point before using it.
        return;
    }
    mNotificationText = text;
}

QString cUIListenManager::ChannelPointText(const sSource& bus) const
{
    if (mCurrentKey.mChannelStripType == MAIN_CHANNEL)
    {
        return cProjectUIUtility::GetMainChannelTypeDescription(mCurrentKey.mChannelStripTypeNumber);
    }
    const int number = mCurrentKey.mChannelStripTypeNumber;
    const QString numberText =
        bus.mFirst == bus.mLast
            ? QString::number(number + 1)
            : QCoreApplication::translate("cUIArgumentOrderTr", "%1/%2").arg(number + 1).arg(number + 2);
    return tr("%1 %2").arg(cProjectUIUtility::GetChannelTypeShortName(mCurrentKey.mChannelStripType, true),
                           numberText);
}

void cUIListenManager::ShowPopup(const QString& text)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cNotificationPopupProxy* const proxy = holder != nullptr ? holder->GetNotificationProxy() : nullptr)
    {
        emit proxy->newTimedPopup(text, kPopupMilliseconds, 0, cNotificationPopupProxy::Both);
    }
}

void cUIListenManager::ShowMessage(const QString& text, int priority)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cNotificationPopupProxy* const proxy = holder != nullptr ? holder->GetNotificationProxy() : nullptr)
    {
        emit proxy->showMessageSignal(text, priority);
    }
}

void cUIListenManager::HideMessage(int timeoutMilliseconds)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (cNotificationPopupProxy* const proxy = holder != nullptr ? holder->GetNotificationProxy() : nullptr)
    {
        emit proxy->hideMessageSignal(kHintPriority, timeoutMilliseconds);
    }
}

void cUIListenManager::NotificationPopupManagerReady()
{
    // A source may have been reported before the notification area could show it, so its text is
    // posted again here.
    if (mCurrentPoint != nMonitor::SOURCE_POINT_NONE)
    {
        ShowMessage(mNotificationText, 1);
    }
}

void cUIListenManager::HighlightWidgetIsVisible()
{
    // The hint appears once per switch-on, however many highlights become visible.
    if (mListenSwitch && !mHintShown)
    {
        ShowMessage("Touch highlighted area to listen...", kHintPriority);
        mHintShown = true;
    }
}

void cUIListenManager::ConnectListenHighlightWidget(cListenHighlightWidget* widget)
{
    // Call this once per widget: these connections are not unique, so a second call would make
    // every touch send its source twice.
    connect(this, &cUIListenManager::ListenSwitchStatusChanged, widget,
            &cListenHighlightWidget::ListenSwitchStatusChanged);
    connect(this, &cUIListenManager::CurrentPAFLSourceAndChannel, widget,
            &cListenHighlightWidget::HighlightIfMatchingSourceAndChannel);
    connect(widget, &cListenHighlightWidget::ChannelMonitorSourcePressed, this,
            &cUIListenManager::ChannelMonitorSourcePointClicked);
    connect(widget, &cListenHighlightWidget::DynamicsMonitorSourcePressed, this,
            &cUIListenManager::DynamicsMonitorSourcePressed);
    connect(widget, &cListenHighlightWidget::Visible, this, &cUIListenManager::HighlightWidgetIsVisible);
    // The signals only carry later changes, so a new widget is given the present source and switch
    // state directly.
    widget->HighlightIfMatchingSourceAndChannel(mCurrentPoint, mCurrentKey, mCurrentDynamicsUnit);
    widget->ListenSwitchStatusChanged(mListenSwitch);
}

void cUIListenManager::ConnectListenHighlightBackEnd(cListenHighlightBackEnd* backEnd)
{
    if (backEnd == nullptr)
    {
        return;
    }
    // Unique connections need member function slots, not lambdas, to recognise a repeat. Asking
    // again therefore only refreshes the state sent below.
    connect(this, &cUIListenManager::ListenSwitchStatusChanged, backEnd,
            &cListenHighlightBackEnd::ListenSwitchStatusChanged, Qt::UniqueConnection);
    connect(this, &cUIListenManager::CurrentPAFLSourceAndChannel, backEnd,
            &cListenHighlightBackEnd::HighlightIfMatchingSourceAndChannel, Qt::UniqueConnection);
    connect(backEnd, &cListenHighlightBackEnd::ChannelMonitorSourcePressed, this,
            &cUIListenManager::ChannelMonitorSourcePointClicked, Qt::UniqueConnection);
    connect(backEnd, &cListenHighlightBackEnd::DynamicsMonitorSourcePressed, this,
            &cUIListenManager::DynamicsMonitorSourcePressed, Qt::UniqueConnection);
    backEnd->HighlightIfMatchingSourceAndChannel(mCurrentPoint, mCurrentKey, mCurrentDynamicsUnit);
    backEnd->ListenSwitchStatusChanged(mListenSwitch);
}
