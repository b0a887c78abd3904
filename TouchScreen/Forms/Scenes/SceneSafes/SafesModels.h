#pragma once

// The fourteen safes families, each the safes-model template over its column
// and row enumerations with the family's two header builders; every family
// builds its own trees, each in its own header. The places template below
// lays out least trees from the places the grids show for a family: a leaf
// header per column and per row place, those of one type with more than one
// index under a folding header of that type, all under "All
// Columns" and "All Rows" (a grid without places keeps a dummy line of type
// 0). GUI thread only.
#include "TouchScreen/Forms/Scenes/SceneSafes/DCASafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/DynamicsSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/FXReturnSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/FXSendSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/FXUnitSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/IPControllerSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/InputSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/MIDISafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/MiscSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/MixSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/MuteGroupSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/OtherSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SocketSafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SoftKeySafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModelImpl.h"

#include <QMetaEnum>
#include <QSet>

#include <algorithm>


template <class C, class R>
class cPlacesSafesModel : public cSafesModelImpl<C, R>
{
public:
    using cSafesModelImpl<C, R>::cSafesModelImpl;

protected:
    cSceneSafeHeader* CreateColumns(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*) override
    {
        NodeList children = Tree<C>(
            [](const nGlobalSafesOverlay::sPlace& place) { return Pair(place.mColumn, place.mColumnIndex); },
            [this](QString&& name, C type, UBYTE index) {
                return this->Nodes().GetOrCreateColumnHeader(QString(name), std::move(name), type, index);
            },
            [this](QString&& name, NodeList& leaves) {
                return this->Nodes().GetOrCreateColumnGroupHeader(QString(name), std::move(name), leaves);
            });
        return this->Nodes().GetOrCreateColumnGroupHeader(QStringLiteral("All Columns"), QStringLiteral("All Columns"),
                                                          children);
    }
    cSceneSafeHeader* CreateRows(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*) override
    {
        NodeList children = Tree<R>(
            [](const nGlobalSafesOverlay::sPlace& place) { return Pair(place.mRow, place.mRowIndex); },
            [this](QString&& name, R type, UBYTE index) {
                return this->Nodes().GetOrCreateRowHeader(QString(name), std::move(name), type, index);
            },
            [this](QString&& name, NodeList& leaves) {
                return this->Nodes().GetOrCreateRowGroupHeader(QString(name), std::move(name), leaves);
            });
        return this->Nodes().GetOrCreateRowGroupHeader(QStringLiteral("All Rows"), QStringLiteral("All Rows"),
                                                       children);
    }

private:
    static quint16 Pair(UBYTE type, UBYTE index) { return quint16((type << 8) | index); }
    // The enumerator's name where it has one, else its number.
    template <class E>
    static QString TypeName(E type)
    {
        const char* const key = QMetaEnum::fromType<E>().valueToKey(int(type));
        return key != nullptr ? QString::fromLatin1(key) : QString::number(int(type));
    }
    // The headers of one orientation from the places: types in the order they first come, each type's
    // indexes likewise.
    template <class E, class P, class L, class G>
    NodeList Tree(P&& pairOf, L&& leaf, G&& group)
    {
        std::vector<UBYTE> types;
        QHash<UBYTE, std::vector<UBYTE>> indexes;
        QSet<quint16> seen;
        for (const nGlobalSafesOverlay::sPlace& place : this->Places())
        {
            const quint16 pair = pairOf(place);
            if (seen.contains(pair))
            {
                continue;
            }
            seen.insert(pair);
            const UBYTE type = UBYTE(pair >> 8);
            if (!indexes.contains(type))
            {
                types.push_back(type);
            }
            indexes[type].push_back(UBYTE(pair & 0xFF));
        }
        NodeList children;
        for (UBYTE type : types)
        {
            const std::vector<UBYTE>& own = indexes[type];
            const QString name = TypeName(E(type));
            NodeList leaves;
            for (UBYTE index : own)
            {
                leaves.push_back(leaf(QStringLiteral("%1 %2").arg(name).arg(index + 1), E(type), index));
            }
            if (leaves.size() == 1)
            {
                children.push_back(leaves.front());
            }
            else
            {
                children.push_back(group(QString(name), leaves));
            }
        }
        // A grid without places keeps one dummy line (type 0), so that it still has an All cell.
        if (children.isEmpty())
        {
            children.push_back(leaf(QStringLiteral("None"), E(0), 0));
        }
        return children;
    }
};

