/*
 * Caches the owner's path behind a dirty flag that painterPath and update clear.
 */
#include "QtGUIComponents/qml/LazyQPainterPathWrapper.h"

#include "QtGUIComponents/qml/QPainterPathWrapperParent.h"

cLazyQPainterPathWrapper::cLazyQPainterPathWrapper(QPainterPathWrapperParent* owner, QObject* parent)
    : QPainterPathWrapperBase(parent), mOwner(owner)
{
}

QPainterPath cLazyQPainterPathWrapper::painterPath() const
{
    if (mDirty && mOwner != nullptr)
    {
        mPath = mOwner->GetPainterPath();
        mDirty = false;
    }
    return mPath;
}

void cLazyQPainterPathWrapper::markDirty()
{
    // Set before the signal: a slot that reads the path straight away would otherwise get the old
    // one.
    mDirty = true;
    emit painterPathChanged();
}

void cLazyQPainterPathWrapper::update()
{
    if (mOwner != nullptr)
    {
        mPath = mOwner->GetPainterPath();
    }
    mDirty = false;
}
