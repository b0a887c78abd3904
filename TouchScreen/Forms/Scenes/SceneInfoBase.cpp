/*
 * Plain storage for one scene row: each setter stores its value and signals it without comparing,
 * and nothing is sent to a scene manager.
 */
#include "TouchScreen/Forms/Scenes/SceneInfoBase.h"

// Sets the fields without signalling. The being-recalled flag has no parameter and starts false.
cSceneInfoBase::cSceneInfoBase(QObject* parent, const QString& name, bool exists, bool locked, bool filter,
                               bool crossFade, bool embeddedRecall, bool lastRecalled, bool allowed,
                               bool lastSelected, const QString& description)
    : QObject(parent), mName(name), mExists(exists), mLocked(locked), mFilter(filter), mCrossFade(crossFade),
      mEmbeddedRecall(embeddedRecall), mLastRecalled(lastRecalled), mAllowed(allowed), mLastSelected(lastSelected),
      mDescription(description)
{
}

cSceneInfoBase::~cSceneInfoBase() = default;

QString cSceneInfoBase::GetNumber() const
{
    return QString();
}

int cSceneInfoBase::GetSceneNumberAsInt() const
{
    // As an int this is 65535, not -1, so a test for a negative number doesn't catch it; it lies
    // well above the highest scene number, 499.
    return 0xFFFF;
}

// The signal goes out even for an equal name, so a handler that writes the name back
// unconditionally would call itself again; cSceneInfo's override compares first.
void cSceneInfoBase::setName(QString name)
{
    mName = name;
    emit nameChanged(mName);
}

void cSceneInfoBase::setDescription(QString description)
{
    mDescription = description;
    emit descriptionChanged(mDescription);
}

void cSceneInfoBase::setExists(bool exists)
{
    mExists = exists;
    emit existsChanged(exists);
}

void cSceneInfoBase::setLocked(bool locked)
{
    mLocked = locked;
    emit lockedChanged(locked);
}

void cSceneInfoBase::setFilter(bool filter)
{
    mFilter = filter;
    emit filterChanged(filter);
}

void cSceneInfoBase::setCrossFade(bool crossFade)
{
    mCrossFade = crossFade;
    emit crossFadeChanged(crossFade);
}

void cSceneInfoBase::setEmbeddedRecall(bool embeddedRecall)
{
    mEmbeddedRecall = embeddedRecall;
    emit embeddedRecallChanged(embeddedRecall);
}

void cSceneInfoBase::setLastRecalled(bool lastRecalled)
{
    mLastRecalled = lastRecalled;
    emit lastRecalledChanged(lastRecalled);
}

void cSceneInfoBase::setAllowed(bool allowed)
{
    mAllowed = allowed;
    emit allowedChanged(allowed);
}

void cSceneInfoBase::setLastSelected(bool lastSelected)
{
    mLastSelected = lastSelected;
    emit lastSelectedChanged(lastSelected);
}

// The beingRecalled property has no WRITE, so QML can't assign to it; the value changes through
// this slot.
void cSceneInfoBase::setBeingRecalled(bool beingRecalled)
{
    mBeingRecalled = beingRecalled;
    emit beingRecalledChanged(beingRecalled);
}
