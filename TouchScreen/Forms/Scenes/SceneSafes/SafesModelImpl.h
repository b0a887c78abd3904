#pragma once

// The one template every safes family is built on, over the family's column
// and row enumerations; sSafesFamily<C> names the family, its tab text and
// whether its tab shows (SafesModels.h). A rebuild whose places differ from
// the last lets the old headers and cells go (unregistered at once, deleted
// later, so views that still hold one see a live object until the event
// loop runs) and lays the family out from the places the grids show for the
// scene-safe manager's mixer configuration: a header per column and per row
// under the two roots, a cell per place under its two headers, each
// registered with the scene-safe manager. A rebuild on the same places
// keeps the layout. GUI thread only; the model owns its headers and cells
// through one child object per layout (cSafesLayout); the nodes themselves
// have no QObject parent.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesFamilyTraits.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCellImpl.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include <QPointer>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

// The nodes of one layout of a safes model, owned here rather than through their QObject parents: a
// parent is told of each child it gains and loses, and a few thousand cells would pay for that twice.
// Its owner deletes it later when the layout is dropped, and with itself otherwise.
class cSafesLayout : public QObject
{
public:
    explicit cSafesLayout(QObject* parent) : QObject(parent) {}
    template <class T, class... A>
    T* Make(A&&... arguments)
    {
        auto node = std::make_unique<T>(std::forward<A>(arguments)...);
        T* const made = node.get();
        mNodes.push_back(std::move(node));
        return made;
    }
    void Reserve(size_t nodes) { mNodes.reserve(nodes); }

private:
    std::vector<std::unique_ptr<cSceneSafeNode>> mNodes;
};

// The model's header registry: its column and row headers under their keys.
template <class C, class R>
struct cNodeManager
{
    explicit cNodeManager(cSafesModel* model) : mModel(model) {}
    QHash<QString, cSceneSafeNode*> mColumnHeaders;
    QHash<QString, cSceneSafeNode*> mRowHeaders;
    cSafesModel* mModel;
};

template <class C, class R>
class cSafesModelImpl : public cSafesModel
{
    typedef cSceneSafeColumnHeaderImpl<C> tColumnHeader;
    typedef cSceneSafeRowHeaderImpl<R> tRowHeader;
    typedef cSceneSafeCellImpl<C, R> tCell;

public:
    static QString ModelName() { return QString::fromLatin1(sSafesFamily<C>::kName); }

    cSafesModelImpl(cUISceneSafeManager* manager, QObject* parent)
        : cSafesModel(parent), mNodeManager(new cNodeManager<C, R>(this)), mSceneSafeManager(manager)
    {
        setObjectName(QStringLiteral("cSafesModel %1").arg(ModelName()));
    }
    ~cSafesModelImpl() override
    {
        UnregisterCells();
        delete mNodeManager;
    }

    QString name() const override { return ModelName(); }
    const CellModel& cells() const override { return mCells; }
    cSceneSafeNode* columns() const override { return mColumnRoot; }
    cSceneSafeNode* rows() const override { return mRowRoot; }
    cSceneSafeCell* allNode() const override { return mAllNode; }
    bool shouldShow() const override { return sSafesFamily<C>::kShouldShow; }

    nSafeTypes::eSafeFamily Family() const override { return sSafesFamily<C>::kFamily; }

    void Rebuild(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*) override
    {
        std::vector<nGlobalSafesOverlay::sPlace> places;
        if (!mSceneSafeManager.isNull())
        {
            cSafesGridStandIn::ForEachGridPlace(mSceneSafeManager->GetMixerConfiguration(),
                                                [&places](const nGlobalSafesOverlay::sPlace& place) {
                                                    if (place.mFamily == sSafesFamily<C>::kFamily)
                                                    {
                                                        places.push_back(place);
                                                    }
                                                });
        }
        Rebuild(places);
    }

    void Rebuild(const std::vector<nGlobalSafesOverlay::sPlace>& places) override
    {
        if (mSceneSafeManager.isNull())
        {
            DropLayout();
            return;
        }
        // The same places map the same flags: the nodes there stand, and the overlay's reload after
        // the rebuild sets them as it would set new ones.
        if (mLayout == nullptr || !SamePlaces(places, mPlaces))
        {
            DropLayout();
            Lay(places);
        }
        emit allNodeChanged();
        emit columnsChanged();
        emit rowsChanged();
        emit cellsChanged();
    }

    QString GetCellNameForHash(QString key) const override
    {
        return mCells.contains(key) ? QString() : QStringLiteral("Unknown");
    }

private:
    struct sRegistered
    {
        UBYTE mColumn;
        UBYTE mColumnIndex;
        UBYTE mRow;
        UBYTE mRowIndex;
    };

    static bool SamePlaces(const std::vector<nGlobalSafesOverlay::sPlace>& a,
                           const std::vector<nGlobalSafesOverlay::sPlace>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const nGlobalSafesOverlay::sPlace& x, const nGlobalSafesOverlay::sPlace& y) {
                              return x.mFamily == y.mFamily && x.mColumn == y.mColumn &&
                                     x.mColumnIndex == y.mColumnIndex && x.mRow == y.mRow &&
                                     x.mRowIndex == y.mRowIndex && x.mEntry == y.mEntry && x.mFlag == y.mFlag;
                          });
    }

    // Decimal digits of a byte at out; the count written.
    static int PutNumber(char* out, UBYTE number)
    {
        int length = 0;
        if (number >= 100)
        {
            out[length++] = char('0' + number / 100);
        }
        if (number >= 10)
        {
            out[length++] = char('0' + number / 10 % 10);
        }
        out[length++] = char('0' + number % 10);
        return length;
    }
    // "number_index"
    static int PutHeaderKey(char* out, UBYTE number, UBYTE index)
    {
        int length = PutNumber(out, number);
        out[length++] = '_';
        return length + PutNumber(out + length, index);
    }
    static QString HeaderKey(UBYTE number, UBYTE index)
    {
        char key[8];
        return QString::fromLatin1(key, PutHeaderKey(key, number, index));
    }
    // "c<column key>_r<row key>"
    static QString CellKey(const nGlobalSafesOverlay::sPlace& place)
    {
        char key[20];
        int length = 0;
        key[length++] = 'c';
        length += PutHeaderKey(key + length, place.mColumn, place.mColumnIndex);
        key[length++] = '_';
        key[length++] = 'r';
        length += PutHeaderKey(key + length, place.mRow, place.mRowIndex);
        return QString::fromLatin1(key, length);
    }
    static quint16 Pair(UBYTE number, UBYTE index) { return quint16((number << 8) | index); }

    // Every node of one layout is held by one object of the model, which goes as a whole when the
    // layout is dropped.
    void Lay(const std::vector<nGlobalSafesOverlay::sPlace>& places)
    {
        mPlaces = places;
        mLayout = new cSafesLayout(this);
        mLayout->Reserve(places.size() + 3);
        mColumnRoot = mLayout->Make<tColumnHeader>(QStringLiteral("All Columns"), QStringLiteral("All Columns"), nullptr);
        mRowRoot = mLayout->Make<tRowHeader>(QStringLiteral("All Rows"), QStringLiteral("All Rows"), nullptr);
        mAllNode = mLayout->Make<tCell>(mColumnRoot, mRowRoot, true, nullptr);
        mColumnRoot->addChild(mAllNode);
        mRowRoot->addChild(mAllNode);
        mCells.reserve(int(places.size()));
        mRegistered.reserve(places.size());
        QHash<quint16, tColumnHeader*> columns;
        QHash<quint16, tRowHeader*> rows;
        for (const nGlobalSafesOverlay::sPlace& place : places)
        {
            // A place that comes twice finds the cell it registered the first time.
            if (place.mFamily != sSafesFamily<C>::kFamily ||
                mSceneSafeManager->GetCell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow,
                                           place.mRowIndex) != nullptr)
            {
                continue;
            }
            tColumnHeader* const column =
                Header(columns, mNodeManager->mColumnHeaders, mColumnRoot, Pair(place.mColumn, place.mColumnIndex));
            tRowHeader* const row = Header(rows, mNodeManager->mRowHeaders, mRowRoot, Pair(place.mRow, place.mRowIndex));
            auto* const cell = mLayout->Make<tCell>(column, row, true, nullptr);
            column->addChild(cell);
            row->addChild(cell);
            // The highlight overlays find a cell's common parent through the column line.
            cell->setColumnParentNode(column);
            mCells.insert(CellKey(place), cell);
            mSceneSafeManager->RegisterCell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow,
                                            place.mRowIndex, cell);
            mRegistered.push_back(sRegistered{place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex});
        }
    }

    template <class H>
    H* Header(QHash<quint16, H*>& found, QHash<QString, cSceneSafeNode*>& headers, H* root, quint16 pair)
    {
        H*& header = found[pair];
        if (header == nullptr)
        {
            header = mLayout->Make<H>(QString(), QString(), nullptr);
            header->mType = decltype(header->mType)(pair >> 8);
            header->mIndex = UBYTE(pair & 0xFF);
            root->addChild(header);
            if (std::is_same<H, tColumnHeader>::value)
            {
                header->setColumnParentNode(root);
            }
            else
            {
                header->setRowParentNode(root);
            }
            headers.insert(HeaderKey(UBYTE(pair >> 8), UBYTE(pair & 0xFF)), header);
        }
        return header;
    }

    void UnregisterCells()
    {
        if (!mSceneSafeManager.isNull())
        {
            for (const sRegistered& place : mRegistered)
            {
                mSceneSafeManager->UnregisterCell(sSafesFamily<C>::kFamily, place.mColumn, place.mColumnIndex,
                                                  place.mRow, place.mRowIndex);
            }
        }
        mRegistered.clear();
    }

    void DropLayout()
    {
        UnregisterCells();
        if (mLayout != nullptr)
        {
            mLayout->deleteLater();
        }
        mNodeManager->mColumnHeaders.clear();
        mNodeManager->mRowHeaders.clear();
        mCells.clear();
        mPlaces.clear();
        mLayout = nullptr;
        mColumnRoot = nullptr;
        mRowRoot = nullptr;
        mAllNode = nullptr;
    }

    cNodeManager<C, R>* mNodeManager;
    // The parent of the current layout's nodes (null before the first and without a scene-safe manager).
    cSafesLayout* mLayout = nullptr;
    tColumnHeader* mColumnRoot = nullptr;
    tRowHeader* mRowRoot = nullptr;
    cSceneSafeCell* mAllNode = nullptr;
    // Its owner deletes it after the models; held weakly all the same.
    QPointer<cUISceneSafeManager> mSceneSafeManager;
    CellModel mCells;
    std::vector<sRegistered> mRegistered;
    // The places the current layout was made from.
    std::vector<nGlobalSafesOverlay::sPlace> mPlaces;
};
