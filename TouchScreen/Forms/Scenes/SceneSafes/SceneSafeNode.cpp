#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeNode.h"

#include "JVNet/Core/Trace.h"

#include <QCoreApplication>
#include <QEvent>

cSceneSafeNode::cSceneSafeNode(QObject* parent) : QObject(parent) {}

void cSceneSafeNode::SetExists(bool exists)
{
    if (mExists != exists)
    {
        mExists = exists;
        emit existsChanged(exists);
    }
}

void cSceneSafeNode::AddChild(cSceneSafeNode* child)
{
    mChildren.append(child);
    child->mParents.append(this);
}

void cSceneSafeNode::MakeTwins(cSceneSafeNode* a, cSceneSafeNode* b)
{
    a->mTwins.append(b);
    b->mTwins.append(a);
}

void cSceneSafeNode::SetGlobalSafeOverlayState(eSceneSafeOn state)
{
    if (mOnGSO == state)
    {
        return;
    }
    mOnGSO = state;
    emit onGSOChanged(state);
    PropagateGlobalSafeOverlay();
    for (int i = mChildren.size() - 1; i >= 0; --i)
    {
        if (mChildren[i]->mExists)
        {
            mChildren[i]->SetGlobalSafeOverlayState(state);
        }
    }
    QueueParentUpdates();
}

void cSceneSafeNode::PropagateGlobalSafeOverlay()
{
    for (const QPointer<cSceneSafeNode>& twin : mTwins)
    {
        if (twin)
        {
            twin->SetGlobalSafeOverlayState(mOnGSO);
        }
    }
    if (mUniqueTwin && mUniqueTwin->mOnGSO != mOnGSO)
    {
        mUniqueTwin->SetGlobalSafeOverlayState(mOnGSO);
    }
}

void cSceneSafeNode::QueueParentUpdates()
{
    for (cSceneSafeNode* parent : mParents)
    {
        if (!parent->mGSOUpdatePending)
        {
            parent->mGSOUpdatePending = true;
            QCoreApplication::postEvent(parent, new QEvent(QEvent::Type(kGSOUpdateEvent)));
        }
    }
}

void cSceneSafeNode::StoreAggregate(eSceneSafeOn state)
{
    if (mOnGSO == state)
    {
        return;
    }
    mOnGSO = state;
    emit onGSOChanged(state);
    for (const QPointer<cSceneSafeNode>& twin : mTwins)
    {
        if (twin)
        {
            twin->StoreAggregate(state);
        }
    }
    QueueParentUpdates();
}

void cSceneSafeNode::customEvent(QEvent* event)
{
    if (int(event->type()) != kGSOUpdateEvent)
    {
        QObject::customEvent(event);
        return;
    }
    mGSOUpdatePending = false;
    bool anyOn = false;
    bool anyOff = false;
    for (const cSceneSafeNode* child : mChildren)
    {
        if (child->mExists)
        {
            anyOn = anyOn || child->mOnGSO != Off;
            anyOff = anyOff || child->mOnGSO != On;
        }
    }
    if (!anyOn && !anyOff)
    {
        return;
    }
    StoreAggregate(anyOn && anyOff ? Partial : anyOn ? On : Off);
}

cSceneSafeNode::eSceneSafeOn BoolToOn(bool on)
{
    return on ? cSceneSafeNode::On : cSceneSafeNode::Off;
}

bool OnToBool(cSceneSafeNode::eSceneSafeOn on)
{
    if (on == cSceneSafeNode::On)
    {
        return true;
    }
    if (on == cSceneSafeNode::Off)
    {
        return false;
    }
    DEBUG_ERR_TRACE("Safe state %d is neither on nor off; taken as on", int(on));
    return true;
}
