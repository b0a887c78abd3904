/*
 * Steps the graphic EQ through its fader pages and keeps the bank switcher manager and the user
 * interface in step. A call to setGEQChannel or cancelFaderFlip goes through ChangeState, which
 * emits the signals and then sends the page and channel out. Reports from the other side come in
 * through EntrypointMessage, are checked there and are applied on the object's own thread by
 * ApplyReportedState, which sends nothing back.
 */
#include "TouchScreen/Core/GEQFaderFlipManager.h"

#include "Common/SurfaceDiscovery.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/Trace.h"
#include "Surface/Core/BankSwitcherManager.h"
#include "TouchScreen/Core/NetObjectLinks.h"

#include <QQmlEngine>

#include <string>

namespace
{
// Without a surface the type is unknown, and NextPage then has no step beyond the second page.
eUnitType SurfaceUnitType()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    return surface != nullptr ? surface->GetUnitType() : UNIT_TYPE_UNKNOWN;
}

// The surface's host prefix as it stands, local objects or not: the flip switch and the bank
// switcher manager are always the connected surface's.
std::string SurfaceHostPrefix()
{
    cSurfaceDiscovery* const surfaces = cSurfaceDiscovery::Instance();
    const cSurfaceDiscoveryObjectBase* const surface =
        surfaces != nullptr ? surfaces->GetSurfaceDiscoveryObject() : nullptr;
    return surface != nullptr ? std::string(surface->GetHostPrefix()) : std::string();
}
} // namespace

static_assert(cGEQFaderFlipManager::kBankSwitcherParameter == cBankSwitcherManager::FLIP_FADER_GEQ_PARAMETER,
              "the state goes to the bank switcher manager's flip parameter");

// Looks the unit type up once, at construction, and passes it to the constructor below.
cGEQFaderFlipManager::cGEQFaderFlipManager(const char* name, QObject* parent)
    : cGEQFaderFlipManager(name, SurfaceUnitType(), parent)
{
}

cGEQFaderFlipManager::cGEQFaderFlipManager(const char* name, eUnitType unitType, QObject* parent)
    : QObject(parent), cNetObject(name, kNumberOfParameters), mUnitType(unitType)
{
    setObjectName(QString::fromUtf8(name));
    // Registered by name so that queued connections can carry these types as signal arguments.
    qRegisterMetaType<cGEQFaderFlipManager::eGEQFaderFlipState>("cGEQFaderFlipManager::eGEQFaderFlipState");
    qRegisterMetaType<cChannel*>("cChannel*");
    CreateAssignments();
}

cGEQFaderFlipManager::~cGEQFaderFlipManager()
{
    DestroyDrivers();
}

void cGEQFaderFlipManager::RegisterQmlTypes()
{
    // The static's initialiser runs once, so repeated calls register the type a single time. QML
    // can use the type's enum but cannot create an object.
    static const bool registered = [] {
        qmlRegisterUncreatableType<cGEQFaderFlipManager>("GEQFaderManager", 1, 0, "GEQFaders",
                                                         QStringLiteral("Made by the UI manager holder"));
        return true;
    }();
    (void)registered;
}

int cGEQFaderFlipManager::PageNumberFromState(int state)
{
    // A value outside Off to Page3 is sent as page 0.
    return state >= Off && state <= Page3 ? state : 0;
}

void cGEQFaderFlipManager::CreateAssignments()
{
    // Both links name objects of the surface, so its prefix goes before each name.
    const std::string prefix = SurfaceHostPrefix();
    nTouchScreenLinks::QueueLink(prefix.c_str(), {kFlipSwitchName, kFlipSwitchParameter, kHardwareSwitchMethod, false, false},
                                 GetName());
    // Both ways: the bank switcher reports the page it shows.
    nTouchScreenLinks::QueueLink(prefix.c_str(),
                                 {cBankSwitcherManager::kName, kBankSwitcherParameter, kStateMethod, true, false},
                                 GetName());
}

void cGEQFaderFlipManager::DestroyDrivers()
{
    if (IsRegistered())
    {
        cSyscallMessagesPollLocker pollLock;
        Unregister();
    }
}

void cGEQFaderFlipManager::HardwareSwitchPressed(bool)
{
    // The surface acts on its own switch; the touch screen only follows the page it reports.
}

// Gives the page that follows the current one, or false when the press is to change nothing. A
// full console goes Page1, Page2, Off; a half-size one goes Page1, Page2, Page3, Off. On any other
// unit Page2 is kept.
bool cGEQFaderFlipManager::NextPage(eGEQFaderFlipState& next) const
{
    switch (mState)
    {
    case Off:
        next = Page1;
        return true;
    case Page1:
        next = Page2;
        return true;
    case Page2:
        // The full-size console shows its bands on two pages, the half-size one on three.
        if (mUnitType == TRELON_FULL)
        {
            next = Off;
            return true;
        }
        if (mUnitType == TRELON_HALF)
        {
            next = Page3;
            return true;
        }
        return false;
    case Page3:
        next = Off;
        return true;
    }
    return false;
}

// A press for another channel, or while the flip is off, starts at Page1; a press for the channel
// already shown moves on a page. On a full console three presses for one channel give Page1, Page2
// and Off.
void cGEQFaderFlipManager::setGEQChannel(cChannel* channel)
{
    eGEQFaderFlipState next = Page1;
    if (mState == Off || channel != mGEQChannel.data())
    {
        if (channel != mGEQChannel.data())
        {
            // Stored before ChangeState runs, so the message to the bank switcher carries the new
            // channel.
            mGEQChannel = channel;
            emit geqChannelChanged(channel);
        }
        else if (mState == Off)
        {
            // Off with no channel yet, or the one shown before: restarts at the first page all the same.
            mGEQChannel = channel;
        }
    }
    else if (!NextPage(next))
    {
        return;
    }
    ChangeState(next);
}

void cGEQFaderFlipManager::cancelFaderFlip()
{
    if (mState == Off)
    {
        return;
    }
    ChangeState(Off);
}

// The order matters: the state is set before its signal, so slots read the new one, and on Off the
// channel is cleared before the bank switcher is informed, so that message names no channel.
void cGEQFaderFlipManager::ChangeState(eGEQFaderFlipState state)
{
    mState = state;
    emit stateChanged(state);
    if (state == Off)
    {
        ClearChannel();
    }
    InformBankSwitcher();
}

void cGEQFaderFlipManager::ClearChannel()
{
    mGEQChannel = nullptr;
    emit geqChannelChanged(nullptr);
}

// Sends three bytes: the page, the channel strip's type and its number. Without a channel the last
// two are 0, so the page byte has to be read with them.
void cGEQFaderFlipManager::InformBankSwitcher()
{
    cJVNetMessage message(kStateLength);
    message.mConnectionId = kLocalConnection;
    message.mSource = GetHandle();
    message.mDestination = GetHandle();
    message.mMethod = kStateMethod;
    message.SetDataBufferUBYTE(UBYTE(PageNumberFromState(mState)), 0);
    const cChannel* const channel = mGEQChannel.data();
    const sChannelStripKey key = channel != nullptr ? channel->GetKey() : sChannelStripKey();
    message.SetDataBufferUBYTE(channel != nullptr ? UBYTE(key.mChannelStripType) : 0, 1);
    message.SetDataBufferUBYTE(channel != nullptr ? key.mChannelStripTypeNumber : 0, 2);
    // The message is built first, so the lock is held just for the registration test and the send.
    cSyscallMessagesPollLocker pollLock;
    if (IsRegistered())
    {
        InformOtherObjects(message);
    }
}

// Checks the message where it arrives and passes on only the state value, so nothing refers to the
// message once this returns.
void cGEQFaderFlipManager::FaderFlipStateMessageReceived(const cJVNetMessage& message)
{
    if (message.GetLength() < 1)
    {
        DEBUG_ERR_TRACE("%s: empty fader-flip state from connection %d handle %d dropped", GetName(),
                        message.mConnectionId, message.mSource);
        return;
    }
    const UBYTE value = message.GetDataBufferUBYTE(0);
    if (value > Page3)
    {
        DEBUG_ERR_TRACE("%s: fader-flip state %d from connection %d handle %d dropped", GetName(), value,
                        message.mConnectionId, message.mSource);
        return;
    }
    const eGEQFaderFlipState state = eGEQFaderFlipState(value);
    // The GUI thread owns the state: the press handling and this never interleave.
    QMetaObject::invokeMethod(this, [this, state] { ApplyReportedState(state); }, Qt::QueuedConnection);
}

// A report equal to the current state, such as the echo of a page just sent, ends here. Other
// reports are not sent on through ChangeState, which would bounce them back to the bank switcher.
// The channel stays as it was, even on Off; setGEQChannel allows for that.
void cGEQFaderFlipManager::ApplyReportedState(eGEQFaderFlipState state)
{
    if (state == mState)
    {
        return;
    }
    mState = state;
    emit stateChanged(state);
}

void cGEQFaderFlipManager::EntrypointMessage(cJVNetMessage& message)
{
    switch (message.mMethod)
    {
    case kStateMethod:
        FaderFlipStateMessageReceived(message);
        return;
    // A switch message is only checked for content; the page changes when a state message reports
    // it.
    case kHardwareSwitchMethod:
        if (message.GetLength() < 1)
        {
            DEBUG_ERR_TRACE("%s: empty fader-flip switch state from connection %d handle %d dropped", GetName(),
                            message.mConnectionId, message.mSource);
        }
        return;
    default:
        cNetObject::EntrypointMessage(message);
        return;
    }
}
