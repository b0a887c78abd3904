/*
 * Folds the state of three UI managers into one flag. The constructor looks the managers up once,
 * ties their change signals to a single recalculation and runs it a first time. Each later signal
 * works out the whole condition again, and listeners are told only when the result differs.
 */
#include "TouchScreen/Forms/Processing/OverlaysPossible.h"

#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

cOverlaysPossible::cOverlaysPossible(QObject* parent) : QObject(parent)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    if (holder == nullptr)
    {
        return;
    }
    mCopyPaste = holder->copyPasteResetManager();
    mListen = qobject_cast<cUIListenManager*>(holder->listenManager());
    mSafeSwitch = holder->GetSafeSwitchManager();
    if (mCopyPaste != nullptr)
    {
        connect(mCopyPaste, &cUICopyPasteResetManager::TaskPendingChanged, this, &cOverlaysPossible::Update);
        connect(mCopyPaste, &cUICopyPasteResetManager::CPRHighlightWidgetsVisible, this, &cOverlaysPossible::Update);
    }
    if (mListen != nullptr)
    {
        connect(mListen, &cUIListenManager::ListenSwitchStatusChanged, this, &cOverlaysPossible::Update);
        connect(mListen, &cUIListenManager::listeningChanged, this, &cOverlaysPossible::Update);
    }
    if (mSafeSwitch != nullptr)
    {
        connect(mSafeSwitch, &cSafeSwitchManager::overlaysVisibleChanged, this, &cOverlaysPossible::Update);
    }
    // A task, listen or safe state may already be active by now, and no signal would report it, so
    // the first value is worked out here.
    Update();
}

void cOverlaysPossible::Update()
{
    // The managers are held by QPointer: one that has been deleted reads as null and simply stops
    // counting as a reason.
    const bool possible = (mCopyPaste != nullptr && mCopyPaste->GetPendingTask() != nCopyPasteReset::NO_TASK) ||
                          (mListen != nullptr && (mListen->ListenSwitchPressed() || mListen->listening())) ||
                          (mSafeSwitch != nullptr && mSafeSwitch->overlaysVisible());
    // Going from a pending task straight to a pressed listen switch keeps the result true and
    // emits nothing.
    if (possible != mPossible)
    {
        mPossible = possible;
        emit possibleChanged();
    }
}
