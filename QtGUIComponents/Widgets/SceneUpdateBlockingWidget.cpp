/*
 * Keeps the last known remote and local update states and derives one blocking flag from them,
 * announcing it only when it changes. Start-up, both slots and SetEnabled all end in
 * UpdateBlockingIsActive. The manager's own scope is read there afresh, so a change in it alone
 * counts from the next such call.
 */
#include "QtGUIComponents/Widgets/SceneUpdateBlockingWidget.h"

cSceneUpdateBlockingWidget::cSceneUpdateBlockingWidget(QObject* manager, const cSource* source)
    : QObject(manager), mSource(source)
{
    Init();
}

void cSceneUpdateBlockingWidget::Init()
{
    setObjectName(kObjectName);
    mEnabled = true;
    mBlockingIsActive = false;
    // An update may already be running, and its signal past, when this object is made.
    mRemoteUpdateActive = mSource->GetRemoteSceneUpdateScope() != nSceneUpdate::NO_SCOPE;
    mLocalUpdateActive = mSource->GetLocalSceneUpdateScope() != nSceneUpdate::NO_SCOPE;
    if (QObject* const sender = mSource->SceneUpdateStatusSender())
    {
        // Connected by name, since the sender is known only as a QObject; a renamed signal would
        // still compile but fail to connect at run time.
        connect(sender, SIGNAL(RemoteSceneUpdateStatusChangedSignal()), this, SLOT(RemoteUpdateStatusChangedSlot()));
        connect(sender, SIGNAL(LocalSceneUpdateStatusChangedSignal()), this, SLOT(LocalUpdateStatusChangedSlot()));
    }
    UpdateBlockingIsActive();
}

bool cSceneUpdateBlockingWidget::UpdateBlockingIsActive()
{
    const bool blocking =
        mEnabled && (mRemoteUpdateActive ||
                     (mLocalUpdateActive && mSource->GetSceneUpdateScope() == nSceneUpdate::NO_SCOPE));
    if (blocking != mBlockingIsActive)
    {
        // Stored before the signal, so a directly connected listener that asks IsBlocking gets the
        // new state.
        mBlockingIsActive = blocking;
        emit BlockingChanged(blocking);
    }
    return mBlockingIsActive;
}

void cSceneUpdateBlockingWidget::SetEnabled(bool enabled)
{
    if (enabled != mEnabled)
    {
        // The slots go on tracking updates while disabled, so enabling in the middle of one can
        // block at once.
        mEnabled = enabled;
        UpdateBlockingIsActive();
    }
}

void cSceneUpdateBlockingWidget::RemoteUpdateStatusChangedSlot()
{
    mRemoteUpdateActive = mSource->GetRemoteSceneUpdateScope() != nSceneUpdate::NO_SCOPE;
    UpdateBlockingIsActive();
}

void cSceneUpdateBlockingWidget::LocalUpdateStatusChangedSlot()
{
    mLocalUpdateActive = mSource->GetLocalSceneUpdateScope() != nSceneUpdate::NO_SCOPE;
    UpdateBlockingIsActive();
}
