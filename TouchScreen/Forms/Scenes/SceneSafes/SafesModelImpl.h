#pragma once

// The one template every safes family is built on, over the family's column
// and row enumerations; sSafesFamily<C> names the family, its tab text and
// whether its tab shows (SafesModels.h). A rebuild lets the old headers and
// cells go (unregistered at once, deleted later, so views that still hold
// one see a live object until the event loop runs) and lays the family out
// from the places the grids show for the scene-safe manager's mixer
// configuration: a header per column and per row under the two roots, a
// cell per place under its two headers, each registered with the
// scene-safe manager. GUI thread only; the model owns its headers and cells
// through its QObject tree.
#include "TouchScreen/Forms/Scenes/SceneSafes/SafeTypes.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include <QPointer>

#include <vector>

template <class C>
struct sSafesFamily;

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

    void Rebuild(const cChannelProxyManager*, const cSurfaceHardwareDiscoveryBase*) override
    {
        DropLayout();
        if (mSceneSafeManager.isNull())
        {
            return;
        }
        mColumnRoot = new cSceneSafeNode(this);
        mRowRoot = new cSceneSafeNode(this);
        mAllNode = new cSceneSafeCell(this);
        mColumnRoot->AddChild(mAllNode);
        mRowRoot->AddChild(mAllNode);
        cSafesGridStandIn::ForEachGridPlace(mSceneSafeManager->GetMixerConfiguration(),
                                            [this](const nGlobalSafesOverlay::sPlace& place) { Add(place); });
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

    static QString HeaderKey(UBYTE number, UBYTE index) { return QStringLiteral("%1_%2").arg(number).arg(index); }

    void Add(const nGlobalSafesOverlay::sPlace& place)
    {
        // Every model walks every family's places: the others' are passed over before any key is made.
        if (place.mFamily != sSafesFamily<C>::kFamily)
        {
            return;
        }
        const QString key = QStringLiteral("c%1_r%2")
                                .arg(HeaderKey(place.mColumn, place.mColumnIndex), HeaderKey(place.mRow, place.mRowIndex));
        if (mCells.contains(key) || mSceneSafeManager->GetCell(place.mFamily, place.mColumn, place.mColumnIndex,
                                                               place.mRow, place.mRowIndex) != nullptr)
        {
            return;
        }
        auto* const cell = new cSceneSafeCell(this);
        Header(mNodeManager->mColumnHeaders, mColumnRoot, HeaderKey(place.mColumn, place.mColumnIndex))->AddChild(cell);
        Header(mNodeManager->mRowHeaders, mRowRoot, HeaderKey(place.mRow, place.mRowIndex))->AddChild(cell);
        mCells.insert(key, cell);
        mSceneSafeManager->RegisterCell(place.mFamily, place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex,
                                        cell);
        mRegistered.push_back(sRegistered{place.mColumn, place.mColumnIndex, place.mRow, place.mRowIndex});
    }

    cSceneSafeNode* Header(QHash<QString, cSceneSafeNode*>& headers, cSceneSafeNode* root, const QString& key)
    {
        cSceneSafeNode*& header = headers[key];
        if (header == nullptr)
        {
            header = new cSceneSafeNode(this);
            root->AddChild(header);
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
        for (cSceneSafeNode* node : mNodeManager->mColumnHeaders)
        {
            node->deleteLater();
        }
        for (cSceneSafeNode* node : mNodeManager->mRowHeaders)
        {
            node->deleteLater();
        }
        for (cSceneSafeCell* cell : mCells)
        {
            cell->deleteLater();
        }
        for (QObject* root : {static_cast<QObject*>(mColumnRoot), static_cast<QObject*>(mRowRoot),
                              static_cast<QObject*>(mAllNode)})
        {
            if (root != nullptr)
            {
                root->deleteLater();
            }
        }
        mNodeManager->mColumnHeaders.clear();
        mNodeManager->mRowHeaders.clear();
        mCells.clear();
        mColumnRoot = nullptr;
        mRowRoot = nullptr;
        mAllNode = nullptr;
    }

    cNodeManager<C, R>* mNodeManager;
    cSceneSafeNode* mColumnRoot = nullptr;
    cSceneSafeNode* mRowRoot = nullptr;
    cSceneSafeCell* mAllNode = nullptr;
    // Its owner deletes it after the models; held weakly all the same.
    QPointer<cUISceneSafeManager> mSceneSafeManager;
    CellModel mCells;
    std::vector<sRegistered> mRegistered;
};
