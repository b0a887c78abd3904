/*
 * Makes the nodes of the function tree that QML walks: a leaf carries a control type, and the
 * wrappers hold leaves, lists, or lists by key. A wrapper starts empty and is filled after
 * construction, through Fill, its own model or Insert. The wrappers' models and the leaves made by
 * Fill are freed through Qt parents, while lists put into the map belong to whatever parent they
 * were made with.
 */
#include "TouchScreen/Forms/Setup/Control/SoftRotary/RotaryFunctionLists.h"

#include "TouchScreen/Forms/Setup/SoftRotaryFunctionLookup.h"

cRotaryFunctionListsBase::cRotaryFunctionListsBase(const QString& description, QObject* parent)
    : QObject(parent), mDescription(description)
{
}

cRotaryFunctionPairs::cRotaryFunctionPairs(const QString& description, nSoftRotary::eControlType type,
                                           QObject* parent)
    : cRotaryFunctionListsBase(description, parent), mControlType(type)
{
}

cRotaryFunctionListWrapper::cRotaryFunctionListWrapper(const QString& description, QObject* parent)
    : cRotaryFunctionListsBase(description, parent), mList(new RotaryFunctionList(this))
{
}

void cRotaryFunctionListWrapper::Fill(const sRotaryFunctionTable& table)
{
    for (const sRotaryFunctionEntry& entry : table)
    {
        mList->append(new cRotaryFunctionPairs(QString::fromLatin1(entry.mDescription), entry.mControlType, mList));
    }
}

cRotaryGroupFunctionListWrapper::cRotaryGroupFunctionListWrapper(const QString& description, QObject* parent)
    : cRotaryFunctionListsBase(description, parent), mLists(new RotaryGroupFunctionList(this))
{
}

cRotaryMapFunctionListWrapper::cRotaryMapFunctionListWrapper(const QString& description, QObject* parent)
    : cRotaryFunctionListsBase(description, parent)
{
}

void cRotaryMapFunctionListWrapper::Insert(eFXUnitType key, cRotaryFunctionListWrapper* list)
{
    mMap.insert(key, list);
}

QVariantMap cRotaryMapFunctionListWrapper::GetUnwrapVariant() const
{
    QVariantMap map;
    for (auto entry = mMap.cbegin(); entry != mMap.cend(); ++entry)
    {
        // A QVariantMap has text keys, so the type's number is written in decimal: a type numbered
        // 3 is found under "3".
        map.insert(QString::number(int(entry.key())), QVariant::fromValue<QObject*>(entry.value()));
    }
    return map;
}

cRotaryFunctionListWrapper* cRotaryMapFunctionListWrapper::getList(int Key) const
{
    // A number that is no known effect type is simply a key that is not found. The lists should
    // have a Qt parent, since QML may take ownership of a parentless object returned from an
    // invokable.
    return mMap.value(eFXUnitType(Key), nullptr);
}
