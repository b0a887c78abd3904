#pragma once

// A column header of one safes family, over the family's column enumeration
// C: a leaf has the type and index it stands for (a channel, port, page or
// key number, as the family's builder gives it), a folding header type and
// index 0. Its key is HashHeaderData of type and index for a leaf and the
// one its node manager gave it for a folding header (HashHeaderGroup of its
// name unless set). Made by the family's node manager; GUI thread only; owned
// by its QObject parent.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeColumnHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeKeys.h"

template <class C>
class cSceneSafeColumnHeaderImpl : public cSceneSafeColumnHeader
{
public:
    // A leaf.
    cSceneSafeColumnHeaderImpl(QString&& displayName, QString&& name, QObject* parent)
        : cSceneSafeColumnHeader(std::move(displayName), std::move(name), parent)
    {
    }
    // A folding header over children of this family's column tree.
    cSceneSafeColumnHeaderImpl(QString&& displayName, QString&& name, NodeList& children, eOrientation orientation,
                               bool exists, QObject* parent)
        : cSceneSafeColumnHeader(std::move(displayName), std::move(name), children, orientation, exists, parent)
    {
    }

    const QString& Hash() const override;
    cSceneSafeHeader* ParentHeader() const override { return ParentNode(); }
    // Only a folding header of the same tree makes itself a header's column parent.
    cSceneSafeHeader* ParentNode() const override { return static_cast<cSceneSafeHeader*>(GetColumnParent()); }

    C mType = C(0);
    UBYTE mIndex = 0;

private:
    // What the kept key of a leaf was made from; -1 before the first.
    mutable int mKeptLeaf = -1;
};

template <class C>
const QString& cSceneSafeColumnHeaderImpl<C>::Hash() const
{
    if (!hasChildren())
    {
        // Kept with the type and index it was made from: the builders ask for it once per cell.
        const int from = (int(UBYTE(mType)) << 8) | mIndex;
        if (mKeptLeaf != from || KeptKey().isNull())
        {
            KeepKey(HashHeaderData(UBYTE(mType), mIndex));
            mKeptLeaf = from;
        }
        return KeptKey();
    }
    if (KeptKey().isNull())
    {
        KeepKey(HashHeaderGroup(name()));
    }
    return KeptKey();
}
