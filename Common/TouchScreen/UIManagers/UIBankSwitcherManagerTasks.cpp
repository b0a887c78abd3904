// The bank switcher manager's strip assignment tasks and their listeners.
#include "Common/TouchScreen/UIManagers/Bank.h"
#include "Common/TouchScreen/UIManagers/ChannelStripAssignments.h"
#include "Common/TouchScreen/UIManagers/Strip.h"
#include "Common/TouchScreen/UIManagers/UIBankSwitcherManager.h"
#include "JVNet/Core/Trace.h"

#include <vector>

// Applies strip assignments made on the touch screen, marks their banks for sending, and keeps the
// list of listeners told about changes. PerformStripAssignTasks updates the assigned set and strip
// objects under the assignment mutex and sets pending flags through SignalChangesToNetwork. Once
// that mutex is released it emits the strips' signals and calls a copy of the listener list
// without the initiator. Nothing is sent from here; the flags leave that to the tick.
QList<cUIBankSwitcherManager::sUIStripAssignmentEvent> cUIBankSwitcherManager::PerformStripAssignTasks(
    const QList<sUIStripAssignmentEvent>& events, cBankConfigurationChangeListener* initiator)
{
    QList<sUIStripAssignmentEvent> applied;
    QList<sUIStripAssignmentEvent> previous;
    std::vector<cStrip*> strips;
    {
        QMutexLocker assignments(&mAssignmentMutex);
        QList<bool> changed;
        for (size_t index = 0; index < mBankOrder.size(); ++index)
        {
            changed.append(false);
        }
        for (const sUIStripAssignmentEvent& event : events)
        {
            const sBankState* const bank = FindBankQuietly(event.mBank);
            // A bad event is skipped alone; the others in the list are still applied.
            if (bank == nullptr || event.mLayer > kMaximumLayer || event.mStrip >= bank->mNumberOfStrips)
            {
                DEBUG_ERR_TRACE("Invalid Layer and Strip parameters passed into PerformStripAssignTasks");
                continue;
            }
            const sChannelStripKey old = bank->mAssigned->GetChannelStripKey(event.mLayer, event.mStrip);
            // An unchanged slot yields no event, no undo entry and no pending flag.
            if (IsSameStripKey(old, event.mKey))
            {
                continue;
            }
            applied.append(event);
            // Prepending makes the result an undo list. If a slot holding A gets B and then C,
            // previous is B, A; applying it in order ends at A again.
            previous.prepend(sUIStripAssignmentEvent{event.mBank, event.mLayer, event.mStrip, old});
            bank->mAssigned->SetChannelStripKey(event.mLayer, event.mStrip, event.mKey);
            cStrip* const strip = bank->mObject->GetStrip(event.mLayer, event.mStrip);
            if (strip != nullptr && strip->StoreKey(event.mKey))
            {
                strips.push_back(strip);
            }
            changed[mBankIndex.at(event.mBank)] = true;
        }
        // Takes the tick mutex while the assignment mutex is held, which is the required lock
        // order.
        SignalChangesToNetwork(changed);
    }
    // The strips' signals wait until the lock has gone.
    for (cStrip* strip : strips)
    {
        strip->EmitChannelChanged();
    }
    // Also reached when nothing was applied, so a listener can receive an empty list.
    NotifyListeners(CreateListenerList(initiator), applied);
    return previous;
}

QList<cUIBankSwitcherManager::sUIStripAssignmentEvent> cUIBankSwitcherManager::PerformStripAssignTask(
    const sUIStripAssignmentEvent& event, cBankConfigurationChangeListener* initiator)
{
    return PerformStripAssignTasks(QList<sUIStripAssignmentEvent>{event}, initiator);
}

void cUIBankSwitcherManager::SignalChangesToNetwork(const QList<bool>& changed)
{
    QMutexLocker tick(&mTickMutex);
    // Flags are only added, so a bank already waiting stays marked. Entries beyond the shorter
    // list are ignored.
    for (int index = 0; index < changed.size() && index < mPending.size(); ++index)
    {
        if (changed[index])
        {
            mPending[index] = true;
        }
    }
    mAnyPending = true;
}

void cUIBankSwitcherManager::ListenToBankConfigurationChanges(cBankConfigurationChangeListener* listener)
{
    QMutexLocker listeners(&mListenerMutex);
    // Null and repeated registrations are ignored, so a listener is called once per change.
    if (listener != nullptr && !mListeners.contains(listener))
    {
        mListeners.append(listener);
    }
}

void cUIBankSwitcherManager::StopListeningToBankConfigurationChanges(cBankConfigurationChangeListener* listener)
{
    QMutexLocker listeners(&mListenerMutex);
    mListeners.removeAll(listener);
}

QList<cBankConfigurationChangeListener*> cUIBankSwitcherManager::CreateListenerList(
    cBankConfigurationChangeListener* excluded) const
{
    // Returning a copy lets the mutex go before any listener runs, so a listener may register or
    // stop listening from its callback without deadlock.
    QMutexLocker listeners(&mListenerMutex);
    QList<cBankConfigurationChangeListener*> copy = mListeners;
    if (excluded != nullptr)
    {
        copy.removeAll(excluded);
    }
    return copy;
}

// Runs on the caller's thread; call it with no manager lock held, since listeners may call back
// into the manager.
void cUIBankSwitcherManager::NotifyListeners(const QList<cBankConfigurationChangeListener*>& listeners,
                                             const QList<sUIStripAssignmentEvent>& events)
{
    for (cBankConfigurationChangeListener* listener : listeners)
    {
        listener->BankConfigurationChanged(events);
    }
}
