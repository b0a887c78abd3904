#pragma once

// The header registry of one safes model: every column and row header of
// the model under its key, and the four get-or-create factories through
// which the family's builders ask for every header. A key asked for again
// gives the registered header (adopted when a rebuild had marked it, with the
// new display name; its name stays), so a rebuild keeps every header whose
// key it still asks for, with its fold state, offsets, on-states and
// connections. A folding header is keyed by its name (the second of a name
// in a rebuild by its count as well) and takes its new children in place. The maps own nothing: headers are the model's QObject
// children (or of the folding column header above them). Made and deleted by
// its model; GUI thread only, inside a rebuild.
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeColumnHeaderImpl.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeRowHeaderImpl.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <utility>

template <class C, class R>
class cNodeManager
{
public:
    explicit cNodeManager(QObject* model) : mModel(model) {}
    cNodeManager(const cNodeManager&) = delete;
    cNodeManager& operator=(const cNodeManager&) = delete;

    cSceneSafeColumnHeaderImpl<C>* GetOrCreateColumnHeader(QString&& displayName, QString&& name, C type, UBYTE index)
    {
        const QString key = HashHeaderData(UBYTE(type), index);
        if (cSceneSafeColumnHeader* const found = mColumnHeaders.value(key, nullptr))
        {
            return static_cast<cSceneSafeColumnHeaderImpl<C>*>(TakeOver(found, displayName));
        }
        auto* const header = new cSceneSafeColumnHeaderImpl<C>(std::move(displayName), std::move(name), mModel);
        header->mType = type;
        header->mIndex = index;
        mColumnHeaders.insert(key, header);
        return header;
    }
    cSceneSafeColumnHeaderImpl<C>* GetOrCreateColumnGroupHeader(QString&& displayName, QString&& name,
                                                                NodeList& children)
    {
        return GetOrCreateGroup<cSceneSafeColumnHeaderImpl<C>>(mColumnHeaders, std::move(displayName),
                                                               std::move(name), children, cSceneSafeNode::Column);
    }
    cSceneSafeRowHeaderImpl<R>* GetOrCreateRowHeader(QString&& displayName, QString&& name, R type, UBYTE index)
    {
        const QString key = HashHeaderData(UBYTE(type), index);
        if (cSceneSafeRowHeader* const found = mRowHeaders.value(key, nullptr))
        {
            return static_cast<cSceneSafeRowHeaderImpl<R>*>(TakeOver(found, displayName));
        }
        auto* const header = new cSceneSafeRowHeaderImpl<R>(std::move(displayName), std::move(name), mModel);
        header->mType = type;
        header->mIndex = index;
        mRowHeaders.insert(key, header);
        return header;
    }
    cSceneSafeRowHeaderImpl<R>* GetOrCreateRowGroupHeader(QString&& displayName, QString&& name, NodeList& children)
    {
        return GetOrCreateGroup<cSceneSafeRowHeaderImpl<R>>(mRowHeaders, std::move(displayName), std::move(name),
                                                            children, cSceneSafeNode::Row);
    }

    // The same with one text as display name and name.
    cSceneSafeRowHeaderImpl<R>* MakeRowHeader(const QString& name, R type, UBYTE index)
    {
        return GetOrCreateRowHeader(QString(name), QString(name), type, index);
    }
    cSceneSafeRowHeaderImpl<R>* MakeRowGroupHeader(const QString& name, const NodeList& children)
    {
        NodeList copy = children;
        return GetOrCreateRowGroupHeader(QString(name), QString(name), copy);
    }

    // Every header still marked leaves its map and is deleted later, from the event loop.
    void DeleteMarkedHeaders()
    {
        DeleteMarked(mColumnHeaders);
        DeleteMarked(mRowHeaders);
    }

    const QHash<QString, cSceneSafeColumnHeader*>& GetColumnHeaders() const { return mColumnHeaders; }
    const QHash<QString, cSceneSafeRowHeader*>& GetRowHeaders() const { return mRowHeaders; }

private:
    // A folding header by its name, the first one not yet asked for in this rebuild (a header still
    // marked is from the previous one): found again, it takes the new children in place, so that it
    // and the cells on its line stay when only what lies below it changes.
    template <class H, class M>
    H* GetOrCreateGroup(M& headers, QString&& displayName, QString&& name, NodeList& children,
                        cSceneSafeNode::eOrientation orientation)
    {
        for (int occurrence = 1;; ++occurrence)
        {
            const QString key = HashHeaderGroup(name, occurrence);
            const auto found = headers.constFind(key);
            if (found == headers.constEnd())
            {
                auto* const header = new H(std::move(displayName), std::move(name), children, orientation, true, mModel);
                header->SetGroupKey(key);
                headers.insert(key, header);
                return header;
            }
            if (found.value()->IsMarked())
            {
                auto* const header = static_cast<H*>(TakeOver(found.value(), displayName));
                header->SetChildHeaders(children, orientation);
                return header;
            }
        }
    }
    static cSceneSafeHeader* TakeOver(cSceneSafeHeader* header, const QString& displayName)
    {
        if (header->IsMarked())
        {
            header->adopt();
        }
        header->setDisplayName(displayName);
        return header;
    }
    template <class H>
    static void DeleteMarked(QHash<QString, H*>& headers)
    {
        for (auto it = headers.begin(); it != headers.end();)
        {
            if (it.value()->IsMarked())
            {
                it.value()->deleteLater();
                it = headers.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }

    QHash<QString, cSceneSafeColumnHeader*> mColumnHeaders;
    QHash<QString, cSceneSafeRowHeader*> mRowHeaders;
    QObject* mModel;
};

// Marks header and, through the child-header arrays of folding headers, every header below it, for a
// rebuild to sweep what it does not ask for again.
inline void MarkSceneSafeHeaderTree(cSceneSafeHeader* header)
{
    header->SetMarked(true);
    if (!header->hasChildren())
    {
        return;
    }
    for (int i = 0; i < header->GetChildHeaderCount(); ++i)
    {
        if (cSceneSafeHeader* const child = header->GetChildHeaders()[i])
        {
            MarkSceneSafeHeaderTree(child);
        }
    }
}
