#pragma once

// The one template every safes family is built on, over the family's column
// enumeration C and row enumeration R (sSafesFamily<C> names the family, its
// tab text and whether its tab shows). A family class adds its two builders,
// which ask the model's node manager for every header. A rebuild marks both
// header trees, lets the builders ask for the new ones (a header asked for
// again is the same object, with its states), sweeps the headers no longer
// asked for and makes or reuses the cells of the new trees, registering the
// leaf cells with the scene-safe manager; a cell a rebuild drops is kept
// aside for a later rebuild to take back, reset (SceneSafeCellBuilder.h), and
// whatever else it drops is deleted later, from the event loop, so views that
// still hold it see a live object meanwhile. GUI thread only; the model owns its headers through the QObject
// tree, its node manager and its live cells directly (the cells have no
// QObject parent, see SceneSafeCellBuilder.h).
#include "TouchScreen/Forms/Scenes/SceneSafes/NodeManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesBanks.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesFamilyTraits.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCellBuilder.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include <QPointer>

#include <vector>

template <class C, class R>
class cSafesModelImpl : public cSafesModel
{
public:
    typedef cNodeManager<C, R> tNodeManager;
    typedef cSceneSafeColumnHeaderImpl<C> tColumnHeader;
    typedef cSceneSafeRowHeaderImpl<R> tRowHeader;

    static QString ModelName() { return QString::fromLatin1(sSafesFamily<C>::kName); }
    // Whether a new leaf cell of these types exists; true unless the family says otherwise.
    static bool StaticExists(C, R) { return true; }

    cSafesModelImpl(cUISceneSafeManager* manager, QObject* parent)
        : cSafesModel(parent), mNodeManager(new tNodeManager(this)), mSceneSafeManager(manager)
    {
        setObjectName(QStringLiteral("cSafesModel %1").arg(ModelName()));
    }
    ~cSafesModelImpl() override
    {
        // The manager may outlive the model: it must not keep pointers to the cells that go now.
        UnregisterLeafCells();
        delete mColumnRoot;
        delete mRowRoot;
        delete mNodeManager;
        cSceneSafeCellBuilder<C, R>::DeleteCells(mCells);
        cSceneSafeCellBuilder<C, R>::DeleteCells(mParkedCells);
    }

    QString name() const override { return ModelName(); }
    const CellModel& cells() const override { return mCells; }
    cSceneSafeNode* columns() const override { return mColumnRoot; }
    cSceneSafeNode* rows() const override { return mRowRoot; }
    cSceneSafeCell* allNode() const override { return mAllNode; }
    bool shouldShow() const override { return sSafesFamily<C>::kShouldShow; }
    nSafeTypes::eSafeFamily Family() const override { return sSafesFamily<C>::kFamily; }

    // With the places the grids show for the scene-safe manager's configuration, for the families
    // whose builders lay those out.
    void Rebuild(const cChannelProxyManager* proxies, const cSurfaceHardwareDiscoveryBase* hardware) override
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
        Rebuild(places, proxies, hardware);
    }
    void Rebuild(const std::vector<nGlobalSafesOverlay::sPlace>& places) override
    {
        Rebuild(places, nullptr, nullptr);
    }
    void Rebuild(const std::vector<nGlobalSafesOverlay::sPlace>& places, const cChannelProxyManager* proxies,
                 const cSurfaceHardwareDiscoveryBase* hardware) override
    {
        mPlaces = places;
        if (mColumnRoot != nullptr)
        {
            MarkSceneSafeHeaderTree(mColumnRoot);
        }
        if (mRowRoot != nullptr)
        {
            MarkSceneSafeHeaderTree(mRowRoot);
        }
        mColumnRoot = CreateColumns(proxies, hardware);
        mRowRoot = CreateRows(proxies, hardware);
        mNodeManager->DeleteMarkedHeaders();
        CreateModel();
        emit columnsChanged();
        emit rowsChanged();
        emit cellsChanged();
    }

    QString GetCellNameForHash(QString key) const override
    {
        const auto found = mCells.constFind(key);
        return found != mCells.constEnd() ? found.value()->name() : QStringLiteral("Unknown");
    }

    tNodeManager& Nodes() { return *mNodeManager; }

protected:
    // The family's trees, every header asked of Nodes(); each returns its root. Either argument may be
    // null where it is not there yet.
    virtual cSceneSafeHeader* CreateColumns(const cChannelProxyManager* proxies,
                                            const cSurfaceHardwareDiscoveryBase* hardware) = 0;
    virtual cSceneSafeHeader* CreateRows(const cChannelProxyManager* proxies,
                                         const cSurfaceHardwareDiscoveryBase* hardware) = 0;
    // A channel list as leaf headers in banks of twelve (SafesBanks.h); T::Construct makes each leaf.
    template <class T, class L>
    NodeList ConstructColumnGroups(const L& proxies, const QString& label)
    {
        return ::ConstructColumnGroups<T>(*mNodeManager, proxies, label);
    }
    template <class T, class L>
    NodeList ConstructRowGroups(const L& proxies, const QString& label)
    {
        return ::ConstructRowGroups<T>(*mNodeManager, proxies, label);
    }
    // The places of the rebuild under way, in walk order.
    const std::vector<nGlobalSafesOverlay::sPlace>& Places() const { return mPlaces; }

private:
    void CreateModel()
    {
        cSceneSafeCellBuilder<C, R> builder(mCells, this,
                                            mSceneSafeManager.isNull() ? nullptr
                                                                       : &mSceneSafeManager->GetCells<C, R>(),
                                            &cSafesModelImpl::StaticExists, &mParkedCells);
        if (builder.CreateModel(mColumnRoot, mRowRoot, mAllNode))
        {
            emit allNodeChanged();
        }
    }

    void UnregisterLeafCells()
    {
        if (mSceneSafeManager.isNull())
        {
            return;
        }
        for (cSceneSafeCell* cell : mCells)
        {
            auto* const typed = static_cast<cSceneSafeCellImpl<C, R>*>(cell);
            const tColumnHeader* const column = typed->columnHeader();
            const tRowHeader* const row = typed->rowHeader();
            if (cell->GetChildren().isEmpty() && column != nullptr && row != nullptr)
            {
                if (mSceneSafeManager->GetCell(column->mType, column->mIndex, row->mType, row->mIndex) == cell)
                {
                    mSceneSafeManager->UnregisterCell(column->mType, column->mIndex, row->mType, row->mIndex);
                }
            }
        }
    }

    tNodeManager* mNodeManager;
    cSceneSafeHeader* mColumnRoot = nullptr;
    cSceneSafeHeader* mRowRoot = nullptr;
    cSceneSafeCell* mAllNode = nullptr;
    // Its owner deletes it after the models; held weakly all the same.
    QPointer<cUISceneSafeManager> mSceneSafeManager;
    CellModel mCells;
    // Cells a rebuild dropped, detached and kept by key for a later one to take back.
    CellModel mParkedCells;
    std::vector<nGlobalSafesOverlay::sPlace> mPlaces;
};
