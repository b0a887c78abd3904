/*
 * Fills the list with the bus-side objects, puts a filter over it for QML and links the drivers of
 * the left-hand rows, all in the constructor. Afterwards the rows stay in place and are only
 * refreshed or told to drop their drivers. Objects are appended in number order, so a row index is
 * also the object's number, which GetPAFLObject depends on.
 */
#include "Common/TouchScreen/UIManagers/PAFLManager.h"

#include <QThread>

namespace
{
// The buses the configuration has, one row each.
struct sIsValidLeftHandSide
{
    bool operator()(const cPAFLObject& object) const { return object.LeftHandSide() && object.IsValid(); }
};
typedef cSimpleFilterModelObjectImpl<cPAFLObject, sIsValidLeftHandSide> tPAFLFilter;
} // namespace

cPAFLManager::cPAFLManager(cAudioSendReceivePointManager* manager, QObject* parent)
    : QObject(parent), mPAFLChannels(new QQmlObjectListModel<cPAFLObject>(this))
{
    CreatePAFLObjects(manager);
    const int objectRole = mPAFLChannels->roleForName(QByteArrayLiteral("qtObject"));
    mPAFLs = new tPAFLFilter(mPAFLChannels, this, objectRole);
    // Linking walks the rows that exist, so it has to follow CreatePAFLObjects.
    LinkPAFLObjects(false);
}

void cPAFLManager::CreatePAFLObjects(cAudioSendReceivePointManager* manager)
{
    for (UBYTE number = 0; number < cPAFLObject::kNumberOfObjects; ++number)
    {
        mPAFLChannels->append(new cPAFLObject(this, number, manager));
    }
}

void cPAFLManager::LinkPAFLObjects(bool remove)
{
    for (int row = 0; row < mPAFLChannels->rowCount(); ++row)
    {
        const QVariant item = mPAFLChannels->data(mPAFLChannels->index(row), Qt::UserRole);
        auto* const object = qobject_cast<cPAFLObject*>(item.value<QObject*>());
        // Right-hand sides are skipped because both sides of a bus share one engine parameter.
        if (object != nullptr && object->LeftHandSide())
        {
            object->Link(remove);
        }
    }
}

void cPAFLManager::NewMixerConfiguration()
{
    if (QThread::currentThread() != thread())
    {
        // The rows' data changes reach QML's views: only on their own thread.
        QMetaObject::invokeMethod(this, [this] { NewMixerConfiguration(); }, Qt::QueuedConnection);
        return;
    }
    for (int row = 0; row < mPAFLChannels->count(); ++row)
    {
        mPAFLChannels->at(row)->AssignIsValid();
    }
}

void cPAFLManager::DestroyDrivers()
{
    for (int row = 0; row < mPAFLChannels->count(); ++row)
    {
        mPAFLChannels->at(row)->DestroyDrivers();
    }
}

cPAFLObject* cPAFLManager::GetPAFLObject(UBYTE number) const
{
    // The number is unsigned, so an upper bound is enough: with four rows, 3 gives the last object
    // and 4 gives null.
    return number < mPAFLChannels->count() ? mPAFLChannels->at(number) : nullptr;
}
