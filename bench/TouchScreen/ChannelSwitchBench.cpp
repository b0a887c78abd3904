// A switch between two 42-bus mixer configurations through the touch screen's
// real path: the stage-box discovery object's entry point takes the
// configuration, the application hands it to the UI manager holder, which
// passes it to the patching model and the channel manager; the 42 mix
// channels release their points, synchronise and are validated, and the
// list and its forty views follow, all while the message thread holds
// delivery; then the GUI queue is drained. No view shows the fourteen safes
// grids, so the drain leaves them as they were: each is laid out for the new
// configuration when it is next shown, which is timed after the switch, one
// grid at a time as a page shows it (the figure is the slowest of the
// fourteen; no goal: it is the cost of opening a safes page after a switch,
// not of the switch). Beside it, plain code
// doing the same passes: 189 plain records in a list model, the 42 mix rows
// re-keyed from the configuration, and 40 QSortFilterProxyModels over them
// re-filtered, and the fourteen grids built as plain records: the same walk
// of their places, the same header trees (read from the holder's grids
// before timing), the same keys, mark and sweep, parent cells, dropped
// cells kept aside for the next switch and registration; the holder's side also makes QObjects, posts their
// recomputations and lays the trees out, which the plain side does not. Both
// sides drain the GUI queue until it is empty: a recomputation climbs one
// level per pass, and what one side left would otherwise be timed on the
// other's. Quiet and busy (15 "yes" at nice 19) in one run. Goals, quiet:
// the GUI thread's whole work for the switch (the drain: in the product the
// entry point runs on the message thread, and everything it hands the GUI
// thread is drained here) inside one frame, under 16.7 ms; the message
// thread's hold (the entry point under the poll lock, when the message thread
// delivers nothing else) under 5 ms; and the holder's hold and drain within
// 3x of the plain code. The yardstick is the plain code above, fixed: it is
// not made to follow the holder's own work, so it still lays out all fourteen
// grids the holder now leaves for later.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeKeys.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/HolderBench.h"
#include "tests/Support/SilentEventLogger.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QHash>
#include <QSortFilterProxyModel>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using nHolderBench::Config;
using nHolderBench::Drain;
using nHolderBench::Milliseconds;
using nHolderBench::StartHolder;
constexpr int kRepetitions = 21;
// Cleared when a round's plain side laid out other grids than the holder's.
bool gSameWork = true;

// The plain side: one record per channel, the mix rows keyed from the configuration.
struct sRecord
{
    int mType = 0;
    int mNumber = 0;
    bool mLeft = true;
};

class cPlainList : public QAbstractListModel
{
public:
    static constexpr int kRows = 189;
    cPlainList() : mRecords(kRows) {}
    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() ? 0 : int(mRecords.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        const sRecord& record = mRecords[size_t(index.row())];
        return role == Qt::UserRole ? QVariant(record.mType) : QVariant(record.mLeft);
    }
    void ReKey(const sMixerConfigurationSettings& config)
    {
        for (int mix = 0; mix < 42; ++mix)
        {
            sRecord& record = mRecords[size_t(64 + mix)];
            const eChannelStripType type = config.GetChannelStripTypeFromMixNumber(UBYTE(mix));
            const sRecord next{int(type), config.mMixNumberCache[mix], !config.IsMixChannelStereo(UBYTE(mix)) ||
                                                                            config.IsMixChannelStereoLHS(UBYTE(mix))};
            if (next.mType != record.mType || next.mNumber != record.mNumber || next.mLeft != record.mLeft)
            {
                record = next;
                const QModelIndex changed = index(64 + mix);
                emit dataChanged(changed, changed);
            }
        }
    }

private:
    std::vector<sRecord> mRecords;
};

class cPlainView : public QSortFilterProxyModel
{
public:
    explicit cPlainView(int type) : mType(type) { setDynamicSortFilter(true); }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const QModelIndex index = sourceModel()->index(row, 0, parent);
        return index.data(Qt::UserRole).toInt() == mType && index.data(Qt::DisplayRole).toBool();
    }

private:
    int mType;
};

// The shape of one family's two header trees for one configuration, read from the holder's grids
// before any timing: each header with its leaf type and index or its name and children, children
// before their parent, the root last.
struct sShapeHeader
{
    bool mLeaf = true;
    UBYTE mType = 0;
    UBYTE mIndex = 0;
    QString mName;
    std::vector<int> mChildren;
};
struct sTreeShape
{
    std::vector<sShapeHeader> mHeaders;
};
struct sFamilyShape
{
    sTreeShape mColumns;
    sTreeShape mRows;
};
typedef std::array<sFamilyShape, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> tGridShapes;

int ReadShape(const cSceneSafeHeader* header, sTreeShape& into)
{
    sShapeHeader shape;
    shape.mLeaf = !header->hasChildren();
    if (shape.mLeaf)
    {
        // A leaf key is "type,index;".
        const QStringList parts = header->Hash().chopped(1).split(QLatin1Char(','));
        shape.mType = UBYTE(parts.value(0).toUInt());
        shape.mIndex = UBYTE(parts.value(1).toUInt());
    }
    else
    {
        shape.mName = header->name();
        for (int i = 0; i < header->GetChildHeaderCount(); ++i)
        {
            if (const cSceneSafeHeader* const child = header->GetChildHeaders()[i])
            {
                shape.mChildren.push_back(ReadShape(child, into));
            }
        }
    }
    into.mHeaders.push_back(shape);
    return int(into.mHeaders.size()) - 1;
}

tGridShapes ReadShapes()
{
    tGridShapes shapes;
    const QQmlObjectListModel<cSafesModel>* const models =
        cUIManagerHolder::Instance()->GetSafesModelManager()->GetSafesModels();
    for (int row = 0; row < models->count(); ++row)
    {
        const cSafesModel* const model = models->at(row);
        sFamilyShape& shape = shapes[model->Family()];
        if (const auto* const columns = static_cast<const cSceneSafeHeader*>(model->columns()))
        {
            ReadShape(columns, shape.mColumns);
        }
        if (const auto* const rows = static_cast<const cSceneSafeHeader*>(model->rows()))
        {
            ReadShape(rows, shape.mRows);
        }
    }
    return shapes;
}

// The plain side of the safes grids, the holder's build as plain records: the same walk of the places,
// then for every family its headers got or made by the same keys (a leaf by type and index, a folding
// header by its name and count) and the ones not asked for again dropped, every pair of leaf headers'
// cell got, taken back from the dropped ones or made by the pair's key with its parent cells up to the
// two roots (a cell found again given its children afresh), the cells not reached again dropped from
// the table and kept aside by key (as many as are live), each header's list laid anew with every cell
// of its line once and the leaf cells registered by column type, column index, row type and row index.
class cPlainGrids
{
public:
    ~cPlainGrids()
    {
        for (sFamily& family : mFamilies)
        {
            qDeleteAll(family.mCells);
            qDeleteAll(family.mParked);
            qDeleteAll(family.mColumns);
            qDeleteAll(family.mRows);
        }
    }

    void Lay(const sMixerConfigurationSettings& config, const tGridShapes& shapes)
    {
        std::array<std::vector<nGlobalSafesOverlay::sPlace>, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> places;
        cSafesGridStandIn::ForEachGridPlace(config, [&places](const nGlobalSafesOverlay::sPlace& place) {
            if (place.mFamily < nSafeTypes::NUMBER_OF_SAFE_FAMILIES)
            {
                places[place.mFamily].push_back(place);
            }
        });
        for (size_t family = 0; family < shapes.size(); ++family)
        {
            mFamilies[family].mPlaces = std::move(places[family]);
            Build(mFamilies[family], shapes[family]);
        }
    }
    int Cells(size_t family) const { return mFamilies[family].mCells.size(); }

private:
    struct sHeader;
    struct sCell
    {
        sHeader* mColumn = nullptr;
        sHeader* mRow = nullptr;
        sCell* mColumnParent = nullptr;
        sCell* mRowParent = nullptr;
        std::vector<sCell*> mChildren;
        bool mMarked = false;
    };
    struct sHeader
    {
        QString mKey;
        bool mLeaf = true;
        UBYTE mType = 0;
        UBYTE mIndex = 0;
        sHeader* mParent = nullptr;
        std::vector<sCell*> mCells;
        bool mMarked = false;
    };
    typedef QHash<QString, sHeader*> tHeaders;
    struct sFamily
    {
        std::vector<nGlobalSafesOverlay::sPlace> mPlaces;
        tHeaders mColumns;
        tHeaders mRows;
        QHash<QString, sCell*> mCells;
        QHash<QString, sCell*> mParked;
        QString mKey;
        QHash<UBYTE, QHash<UBYTE, QHash<UBYTE, QHash<UBYTE, sCell*>>>> mTable;
    };

    // The tree's headers by key, marked ones taken again; the leaves in order.
    static sHeader* Headers(tHeaders& headers, const sTreeShape& shape, std::vector<sHeader*>& leaves)
    {
        std::vector<sHeader*> made(shape.mHeaders.size(), nullptr);
        for (size_t i = 0; i < shape.mHeaders.size(); ++i)
        {
            const sShapeHeader& from = shape.mHeaders[i];
            QString key;
            if (from.mLeaf)
            {
                key = HashHeaderData(from.mType, from.mIndex);
            }
            else
            {
                // The first of the name not yet taken in this build.
                for (int occurrence = 1;; ++occurrence)
                {
                    key = HashHeaderGroup(from.mName, occurrence);
                    const sHeader* const taken = headers.value(key, nullptr);
                    if (taken == nullptr || taken->mMarked)
                    {
                        break;
                    }
                }
            }
            sHeader*& header = headers[key];
            if (header == nullptr)
            {
                header = new sHeader;
                header->mKey = key;
                header->mLeaf = from.mLeaf;
                header->mType = from.mType;
                header->mIndex = from.mIndex;
            }
            header->mMarked = false;
            header->mParent = nullptr;
            for (int child : from.mChildren)
            {
                made[size_t(child)]->mParent = header;
            }
            made[i] = header;
        }
        for (size_t i = 0; i < shape.mHeaders.size(); ++i)
        {
            if (shape.mHeaders[i].mLeaf)
            {
                leaves.push_back(made[i]);
            }
        }
        return made.empty() ? nullptr : made.back();
    }
    static void Sweep(tHeaders& headers)
    {
        for (auto it = headers.begin(); it != headers.end();)
        {
            if (it.value()->mMarked)
            {
                delete it.value();
                it = headers.erase(it);
            }
            else
            {
                ++it;
            }
        }
    }
    static void AddOnce(std::vector<sCell*>& into, sCell* cell)
    {
        if (std::find(into.begin(), into.end(), cell) == into.end())
        {
            into.push_back(cell);
        }
    }
    sCell* Cell(sFamily& family, sHeader* column, sHeader* row, sCell* child, bool byColumn)
    {
        // One buffer for every key of the build, as the holder's builder has it.
        family.mKey.resize(0);
        family.mKey += column->mKey;
        family.mKey += QLatin1Char('|');
        family.mKey += row->mKey;
        const QString& key = family.mKey;
        sCell*& cell = family.mCells[key];
        const bool made = cell == nullptr;
        if (made)
        {
            cell = family.mParked.take(key);
            if (cell == nullptr)
            {
                cell = new sCell;
            }
            cell->mColumn = column;
            cell->mRow = row;
        }
        else if (cell->mMarked)
        {
            cell->mChildren.clear();
            cell->mColumnParent = nullptr;
            cell->mRowParent = nullptr;
        }
        if (child != nullptr)
        {
            (byColumn ? child->mColumnParent : child->mRowParent) = cell;
            AddOnce(cell->mChildren, child);
        }
        if (made || cell->mMarked)
        {
            cell->mMarked = false;
            if (column->mParent != nullptr)
            {
                Cell(family, column->mParent, row, cell, true);
            }
            if (row->mParent != nullptr)
            {
                Cell(family, column, row->mParent, cell, false);
            }
        }
        return cell;
    }
    void Build(sFamily& family, const sFamilyShape& shape)
    {
        for (tHeaders* headers : {&family.mColumns, &family.mRows})
        {
            for (sHeader* header : *headers)
            {
                header->mMarked = true;
            }
        }
        for (sCell* cell : family.mCells)
        {
            cell->mMarked = true;
        }
        std::vector<sHeader*> columns;
        std::vector<sHeader*> rows;
        Headers(family.mColumns, shape.mColumns, columns);
        Headers(family.mRows, shape.mRows, rows);
        for (sHeader* column : columns)
        {
            for (sHeader* row : rows)
            {
                Cell(family, column, row, nullptr, true);
            }
        }
        int live = 0;
        for (const sCell* cell : family.mCells)
        {
            live += cell->mMarked ? 0 : 1;
        }
        for (auto it = family.mCells.begin(); it != family.mCells.end();)
        {
            sCell* const cell = it.value();
            if (!cell->mMarked)
            {
                ++it;
                continue;
            }
            if (cell->mChildren.empty())
            {
                family.mTable[cell->mColumn->mType][cell->mColumn->mIndex][cell->mRow->mType].remove(
                    cell->mRow->mIndex);
            }
            // A parent kept was given its children afresh, the headers' lists are laid anew below: none
            // lists this one.
            if (family.mParked.size() < live)
            {
                *cell = sCell();
                family.mParked.insert(it.key(), cell);
            }
            else
            {
                delete cell;
            }
            it = family.mCells.erase(it);
        }
        Sweep(family.mColumns);
        Sweep(family.mRows);
        for (tHeaders* headers : {&family.mColumns, &family.mRows})
        {
            for (sHeader* header : *headers)
            {
                header->mCells.clear();
            }
        }
        for (sCell* cell : family.mCells)
        {
            cell->mRow->mCells.push_back(cell);
            cell->mColumn->mCells.push_back(cell);
            if (cell->mChildren.empty())
            {
                family.mTable[cell->mColumn->mType][cell->mColumn->mIndex][cell->mRow->mType][cell->mRow->mIndex] =
                    cell;
            }
        }
    }

    std::array<sFamily, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> mFamilies;
};

struct sFigures
{
    // The message thread's hold (the entry point under the poll lock), the GUI queue's drain after
    // it, their sum, and the plain side.
    double mHold;
    double mDrain;
    double mModel;
    double mPlain;
    // The slowest grid's layout when shown after the switch.
    double mShow;
};

// Every grid counts one viewer more (shown) or less, as a page's grid item does.
void ShowGrids(bool shown)
{
    const QQmlObjectListModel<cSafesModel>* const models =
        cUIManagerHolder::Instance()->GetSafesModelManager()->GetSafesModels();
    for (int row = 0; row < models->count(); ++row)
    {
        if (shown)
        {
            models->at(row)->AddViewer();
        }
        else
        {
            models->at(row)->RemoveViewer();
        }
    }
}

sFigures Measure(cStageBoxDiscoveryObject& stageBox, const sMixerConfigurationSettings configs[2],
                 const tGridShapes shapes[2])
{
    std::vector<double> hold;
    std::vector<double> drain;
    std::vector<double> model;
    std::vector<double> plain;
    std::vector<double> show;
    cPlainList list;
    cPlainGrids grids;
    std::vector<std::unique_ptr<cPlainView>> views;
    for (int view = 0; view < cChannelManager::NUMBER_OF_VIEWS; ++view)
    {
        views.push_back(std::make_unique<cPlainView>(view % 16));
        views.back()->setSourceModel(&list);
    }
    for (int round = 0; round < kRepetitions; ++round)
    {
        const sMixerConfigurationSettings& config = configs[round % 2];
        cJVNetMessage message(cStageBoxDiscoveryObjectBase::kMixerConfigurationMessageLength);
        config.PackJVNetMessage(message, 0);
        message.SetDataBufferUBYTE(0, sMixerConfigurationSettings::kJVNetMessageLength);
        message.mMethod = cStageBoxDiscoveryObjectBase::MIXER_CONFIGURATION_PARAMETER;
        auto start = std::chrono::steady_clock::now();
        {
            cSyscallMessagesPollLocker pollLock;
            stageBox.EntrypointMessage(message);
        }
        const auto held = std::chrono::steady_clock::now();
        Drain();
        const auto drained = std::chrono::steady_clock::now();
        hold.push_back(Milliseconds(held - start));
        drain.push_back(Milliseconds(drained - held));
        model.push_back(Milliseconds(drained - start));
        start = std::chrono::steady_clock::now();
        list.ReKey(config);
        grids.Lay(config, shapes[round % 2]);
        Drain();
        plain.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        // Each grid shown in turn, laid out then; the plain side laid out as many cells as the holder's
        // grids hold once shown.
        const QQmlObjectListModel<cSafesModel>* const models =
            cUIManagerHolder::Instance()->GetSafesModelManager()->GetSafesModels();
        double slowest = 0;
        for (int row = 0; row < models->count(); ++row)
        {
            start = std::chrono::steady_clock::now();
            models->at(row)->AddViewer();
            Drain();
            slowest = std::max(slowest, Milliseconds(std::chrono::steady_clock::now() - start));
        }
        show.push_back(slowest);
        ShowGrids(false);
        for (int row = 0; row < models->count(); ++row)
        {
            const cSafesModel* const grid = models->at(row);
            if (grids.Cells(grid->Family()) != grid->cells().size())
            {
                std::printf("round %d, %s: plain code laid out %d cells, the holder %d\n", round,
                            qPrintable(grid->name()), grids.Cells(grid->Family()), grid->cells().size());
                gSameWork = false;
            }
        }
    }
    return {nBusyLoad::Median(hold), nBusyLoad::Median(drain), nBusyLoad::Median(model), nBusyLoad::Median(plain),
            nBusyLoad::Median(show)};
}

constexpr double kGoalRatio = 3.0;
constexpr double kGoalHoldMilliseconds = 5.0;
// One frame at 60 Hz.
constexpr double kGoalGUIMilliseconds = 16.7;

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mPlain > 0 ? f.mModel / f.mPlain : 0;
    const bool met = ratio <= kGoalRatio && f.mHold < kGoalHoldMilliseconds && f.mDrain < kGoalGUIMilliseconds;
    std::printf("%s: holder path %.3f ms (message thread's hold %.3f ms, goal %.1f; GUI thread's drain %.3f ms, "
                "goal %.1f), plain code %.3f ms, ratio %.2f (goal %.0fx): %s; a grid shown after it %.3f ms at most\n",
                when, f.mModel, f.mHold, kGoalHoldMilliseconds, f.mDrain, kGoalGUIMilliseconds, f.mPlain, ratio,
                kGoalRatio, met ? "met" : "NOT MET", f.mShow);
    return met;
}
} // namespace

int main(int argc, char** argv)
{
    static cSilentEventLogger logger;
    cEventLoggerInterface::SetInstance(&logger);
    QApplication application(argc, argv);
    cStageBoxDiscoveryObject* const stageBox = StartHolder();
    // Two layouts of 42 buses that key most mix channels differently.
    const sMixerConfigurationSettings configs[2] = {Config(8, 4, 4, 2, 8, 2, 4, 0), Config(4, 6, 6, 2, 4, 4, 2, 0)};
    std::printf("mixes %d and %d\n", configs[0].GetNumberOfMixes(), configs[1].GetNumberOfMixes());
    // The grids' trees of each layout, for the plain side to build the same headers and cells. The
    // stage box takes its first configuration as the end of its initial enquiry, which the holder does
    // not hear as a change: that one is the second layout, and each is read once the holder laid it out.
    // Shown while their shapes are read: a grid no view shows waits for one to be laid out.
    ShowGrids(true);
    nHolderBench::ReportConfiguration(*stageBox, configs[1]);
    Drain();
    tGridShapes shapes[2];
    for (int config = 0; config < 2; ++config)
    {
        nHolderBench::ReportConfiguration(*stageBox, configs[config]);
        Drain();
        shapes[config] = ReadShapes();
    }
    int headers = 0;
    int cells = 0;
    const QQmlObjectListModel<cSafesModel>* const models =
        cUIManagerHolder::Instance()->GetSafesModelManager()->GetSafesModels();
    for (int row = 0; row < models->count(); ++row)
    {
        const sFamilyShape& shape = shapes[1][models->at(row)->Family()];
        headers += int(shape.mColumns.mHeaders.size() + shape.mRows.mHeaders.size());
        cells += models->at(row)->cells().size();
    }
    std::printf("second layout: %d headers, %d cells in %d grids\n", headers, cells, models->count());
    ShowGrids(false);
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*stageBox, configs, shapes);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*stageBox, configs, shapes);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    // Busy, the figures are given with the load; the goals are the quiet machine's.
    Report("busy", busy);
    if (!gSameWork)
    {
        std::printf("the plain code did not lay out the holder's grids: the ratios compare unlike work\n");
    }
    nHolderBench::StopHolder();
    return quietMet && gSameWork ? 0 : 2;
}
