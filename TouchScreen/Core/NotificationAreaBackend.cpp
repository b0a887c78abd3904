/*
 * Turns the proxy's signals into two independent displays, a short list of timed notes and a map
 * of standing messages keyed by priority, and tells the page of each change by signal. Each timed
 * note has its own single-shot timer, which leaves with the note or passes to its replacement. A
 * delayed hide also has a timer, kept by priority, and a later show or hide of that priority
 * cancels it. The sound-check mode takes a separate path, from a linked driver that exists only
 * after CreateDrivers.
 */
#include "TouchScreen/Core/NotificationAreaBackend.h"

#include "Common/TouchScreen/UIManagers/DiscoveryPrefixes.h"
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "JVNet/Core/Trace.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Core/Screen.h"
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"

#include <QTimer>

cNotificationAreaBackend::cNotificationAreaBackend(nTouchScreen::ePosition position, QObject* parent)
    : QObject(parent), mPosition(position)
{
    setObjectName(QStringLiteral("NotificationAreaBackend"));
}

void cNotificationAreaBackend::Attach(cNotificationPopupProxy* proxy)
{
    // Attaching the same proxy twice would connect its signals twice, and each popup would then be
    // added twice.
    if (proxy == mProxy)
    {
        return;
    }
    // The QPointer turns null when its proxy is deleted, so this disconnects only from a live one.
    // Without it the former proxy's popups would still arrive here.
    if (mProxy != nullptr)
    {
        disconnect(mProxy, nullptr, this, nullptr);
    }
    mProxy = proxy;
    if (proxy == nullptr)
    {
        return;
    }
    connect(proxy, &cNotificationPopupProxy::newTimedPopup, this, &cNotificationAreaBackend::NewTimedPopup);
    connect(proxy, &cNotificationPopupProxy::showMessageSignal, this, &cNotificationAreaBackend::ShowMessage);
    connect(proxy, &cNotificationPopupProxy::hideMessageSignal, this, &cNotificationAreaBackend::HideMessage);
}

namespace
{
constexpr UBYTE kReadDivider = 50;
constexpr UBYTE kMake = 0;
constexpr const char* kChannelMapperName = "Channel Mapper";

const char* PositionName(nTouchScreen::ePosition position)
{
    switch (position)
    {
    case nTouchScreen::Left:
        return "Left";
    case nTouchScreen::Right:
        return "Right";
    case nTouchScreen::Other:
        break;
    }
    return "Other";
}
} // namespace

void cNotificationAreaBackend::CreateDrivers()
{
    if (mSoundCheckMode != nullptr)
    {
        return;
    }
    // The position is part of the name, so the left and right areas' drivers are named apart.
    const std::string name = std::string(PositionName(mPosition)) + " Notification Area Sound Check Mode";
    mSoundCheckMode = new cQtIntegerSwitchDriver(this, name.c_str(), kReadDivider, true);
    // The forwarded signal carries no value; the page reads the mode again through
    // GetSoundCheckMode.
    connect(mSoundCheckMode, &cQtIntegerSwitchDriver::ValueChanged, this,
            &cNotificationAreaBackend::soundCheckModeChanged);
    const std::string mapper = nDiscoveryPrefixes::StageBox() + kChannelMapperName;
    mSoundCheckMode->Link(mapper.c_str(), cVirtualSoundCheckBackend::kModeParameter, kMake, 1, true);
}

void cNotificationAreaBackend::DestroyDrivers()
{
    if (mSoundCheckMode != nullptr)
    {
        mSoundCheckMode->DestroyDriver();
    }
}

int cNotificationAreaBackend::GetSoundCheckMode() const
{
    // Reads as 0, the off mode, until the driver is made.
    return mSoundCheckMode != nullptr ? mSoundCheckMode->GetIntegerValue() : 0;
}

cNotificationPopupProxy* cNotificationAreaBackend::GetProxy() const
{
    return mProxy;
}

QStringList cNotificationAreaBackend::GetTimedNotes() const
{
    QStringList notes;
    for (const sTimedNote& note : mTimedNotes)
    {
        notes << note.mText;
    }
    return notes;
}

QString cNotificationAreaBackend::GetMessage() const
{
    // QMap keeps its keys in ascending order, so the last entry has the highest priority. With
    // messages at 1 and 3 the one at 3 shows, and the one at 1 reappears once 3 is removed. last()
    // must not be called on an empty map.
    return mMessages.isEmpty() ? QString() : mMessages.last();
}

int cNotificationAreaBackend::GetMessagePriority() const
{
    return mMessages.isEmpty() ? 0 : mMessages.lastKey();
}

bool cNotificationAreaBackend::IsKnownScreen(int screen)
{
    return screen == cNotificationPopupProxy::Left || screen == cNotificationPopupProxy::Right ||
           screen == cNotificationPopupProxy::Both;
}

bool cNotificationAreaBackend::IsKnownPriority(int priority)
{
    return priority >= cNotificationPopupProxy::StatePriority && priority <= cNotificationPopupProxy::TaskPriority;
}

// A screen not on the left counts as the right one, as the dialog's own notes count it.
bool cNotificationAreaBackend::IsForThisScreen(int screen) const
{
    if (screen == cNotificationPopupProxy::Both)
    {
        return true;
    }
    // Compares two "is right" answers. For a Right request, an area at Other gives true == true
    // and shows it, while the left area gives true == false and does not.
    return (screen == cNotificationPopupProxy::Right) == (mPosition != nTouchScreen::Left);
}

void cNotificationAreaBackend::NewTimedPopup(QString text, int milliseconds, int singleInstanceId, int screen)
{
    if (!IsKnownScreen(screen))
    {
        if (Traces())
        {
            DEBUG_ERR_TRACE("Notification \"%s\" for unknown screen %d: shown on both screens", qUtf8Printable(text),
                            screen);
        }
    }
    else if (!IsForThisScreen(screen))
    {
        return;
    }
    if (text.isEmpty())
    {
        if (Traces())
        {
            DEBUG_ERR_TRACE("Empty timed notification ignored");
        }
        return;
    }
    // A timer of 0 ms would fire on the next pass of the event loop, taking the note away almost
    // as soon as it was added.
    if (milliseconds <= 0)
    {
        if (Traces())
        {
            DEBUG_ERR_TRACE("Notification \"%s\" given %d ms: shown for %d ms", qUtf8Printable(text), milliseconds,
                            kDefaultNoteMilliseconds);
        }
        milliseconds = kDefaultNoteMilliseconds;
    }
    // One note of a single-instance id at a time: a new one takes the old one's place, newest.
    QTimer* timer = nullptr;
    // An id of 0 marks a note without a single instance; such notes stack even when their texts
    // are equal.
    if (singleInstanceId != 0)
    {
        for (int index = 0; index < mTimedNotes.size(); ++index)
        {
            if (mTimedNotes[index].mId == singleInstanceId)
            {
                // The old note leaves the list but its timer is kept, already connected to
                // NoteExpired, so it needs no second connection.
                timer = mTimedNotes.takeAt(index).mTimer;
                break;
            }
        }
    }
    if (timer == nullptr)
    {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        // The timer identifies its note, because a note's index shifts whenever another is added
        // or removed.
        connect(timer, &QTimer::timeout, this, [this, timer] { NoteExpired(timer); });
    }
    // Starting a running timer restarts it, so a replacement gets its full time: a 5000 ms note
    // posted again after 3000 ms stays another 5000 ms.
    timer->start(milliseconds);
    mTimedNotes.prepend({text, singleInstanceId, timer});
    // With notes C, B, A standing, a new D makes four, and A is dropped from the end. Its timer is
    // deleted with it, so no timeout comes for a note that has gone.
    while (mTimedNotes.size() > kMaxTimedNotes)
    {
        delete mTimedNotes.takeLast().mTimer;
    }
    emit timedNotesChanged();
}

void cNotificationAreaBackend::NoteExpired(QTimer* timer)
{
    for (int index = 0; index < mTimedNotes.size(); ++index)
    {
        if (mTimedNotes[index].mTimer == timer)
        {
            mTimedNotes.removeAt(index);
            // This runs inside the timer's own timeout signal, so the timer may only be deleted
            // once control is back in the event loop.
            timer->deleteLater();
            emit timedNotesChanged();
            return;
        }
    }
}

void cNotificationAreaBackend::ShowMessage(QString text, int priority)
{
    if (!IsKnownPriority(priority) && Traces())
    {
        DEBUG_ERR_TRACE("Message \"%s\" of unknown priority %d: shown on both screens", qUtf8Printable(text),
                        priority);
    }
    // Comes before the early returns below, so that showing even an unchanged text keeps the
    // message from being removed by an earlier hide.
    CancelHide(priority);
    if (text.isEmpty())
    {
        RemoveMessage(priority);
        return;
    }
    // The same text at the same priority changes nothing on the page, so no signal is sent.
    if (mMessages.value(priority) == text && mMessages.contains(priority))
    {
        return;
    }
    mMessages.insert(priority, text);
    emit messageChanged();
}

void cNotificationAreaBackend::HideMessage(int priority, int timeoutMilliseconds)
{
    if (!IsKnownPriority(priority) && Traces())
    {
        DEBUG_ERR_TRACE("Hide of unknown priority %d", priority);
    }
    // The latest hide decides: a hide after 500 ms replaces one still waiting for 5000 ms, and the
    // other way round.
    CancelHide(priority);
    if (timeoutMilliseconds <= 0)
    {
        RemoveMessage(priority);
        return;
    }
    // With no message to remove, no timer is left waiting that could take away one shown later.
    if (!mMessages.contains(priority))
    {
        return;
    }
    QTimer* const timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, priority, timer] {
        // Acts only while this timer is still the one recorded for the priority; a cancelled or
        // replaced hide must not remove the message.
        if (mPendingHides.value(priority) == timer)
        {
            mPendingHides.remove(priority);
            RemoveMessage(priority);
        }
        timer->deleteLater();
    });
    mPendingHides.insert(priority, timer);
    timer->start(timeoutMilliseconds);
}

// A message shown again before its hide's time stays.
void cNotificationAreaBackend::CancelHide(int priority)
{
    // take() removes the entry as well and gives null when no hide is waiting, so the call is
    // harmless for any priority.
    if (QTimer* const timer = mPendingHides.take(priority))
    {
        timer->stop();
        timer->deleteLater();
    }
}

void cNotificationAreaBackend::RemoveMessage(int priority)
{
    // remove() returns the number of entries taken out, so hiding an absent message sends no
    // signal. Removing one below the highest does signal, though the shown text stays the same.
    if (mMessages.remove(priority) > 0)
    {
        emit messageChanged();
    }
}

void cNotificationAreaBackend::openSIPSetup()
{
    // The back end changes no page itself; whoever is connected to the signal does.
    emit screenStateRequested(cScreen::SIP_SETUP_STATE);
}

void cNotificationAreaBackend::openVirtualSoundCheck()
{
    emit screenStateRequested(cScreen::VIRTUAL_SOUNDCHECK_IO_STATE);
}

void cNotificationAreaBackend::openNotifications()
{
    emit homeScreenRequested();
}
