// A switch between two 42-bus mixer configurations through the touch screen's
// real path: the stage-box discovery object's entry point takes the
// configuration, the application hands it to the UI manager holder, which
// passes it to the patching model and the channel manager; the 42 mix
// channels release their points, synchronise and are validated, and the
// list and its forty views follow, the fourteen safes grids are laid out for
// the new configuration; then the GUI queue is drained. Beside it, plain code
// doing the same passes: 189 plain records in a list model, the 42 mix rows
// re-keyed from the configuration, and 40 QSortFilterProxyModels over them
// re-filtered, and the grids' cells laid out as plain records from the same
// walk of their places (a family whose places did not change is left as it
// is, as on the holder's side). Quiet and busy (15 "yes" at nice 19) in one
// run. Goals: within 3x of the plain code, and under 20 ms.
#include "Common/ApplicationStageboxInterface.h"
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObject.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/EventLoggerInterface.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesGridStandIn.h"
#include "bench/Support/BusyLoad.h"
#include "bench/Support/HolderBench.h"
#include "tests/Support/SilentEventLogger.h"

#include <QAbstractListModel>
#include <QApplication>
#include <QHash>
#include <QSortFilterProxyModel>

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

// The plain side of the safes grids: for each family whose places changed, a plain cell per place
// under a plain column and row header, found by the same key text, and a registry of all cells.
class cPlainGrids
{
public:
    void Lay(const sMixerConfigurationSettings& config)
    {
        std::array<std::vector<nGlobalSafesOverlay::sPlace>, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> places;
        cSafesGridStandIn::ForEachGridPlace(config, [&places](const nGlobalSafesOverlay::sPlace& place) {
            places[place.mFamily].push_back(place);
        });
        for (size_t family = 0; family < places.size(); ++family)
        {
            if (!Same(places[family], mFamilies[family].mPlaces))
            {
                Relay(mFamilies[family], places[family]);
            }
        }
    }

private:
    struct sNode
    {
        std::vector<sNode*> mChildren;
        std::vector<sNode*> mParents;
        int mState = 2;
    };
    struct sFamily
    {
        std::vector<nGlobalSafesOverlay::sPlace> mPlaces;
        // Reserved for every node a layout can have: the pointers into it stay good.
        std::vector<sNode> mNodes;
        QHash<QString, sNode*> mCells;
        QHash<QString, sNode*> mColumns;
        QHash<QString, sNode*> mRows;
        std::vector<quint64> mRegistered;
    };

    static bool Same(const std::vector<nGlobalSafesOverlay::sPlace>& a,
                     const std::vector<nGlobalSafesOverlay::sPlace>& b)
    {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const nGlobalSafesOverlay::sPlace& x, const nGlobalSafesOverlay::sPlace& y) {
                              return x.mColumn == y.mColumn && x.mColumnIndex == y.mColumnIndex && x.mRow == y.mRow &&
                                     x.mRowIndex == y.mRowIndex && x.mEntry == y.mEntry && x.mFlag == y.mFlag;
                          });
    }
    static quint64 Where(const nGlobalSafesOverlay::sPlace& place)
    {
        return (quint64(place.mFamily) << 32) | (quint64(place.mColumn) << 24) | (quint64(place.mColumnIndex) << 16) |
               (quint64(place.mRow) << 8) | place.mRowIndex;
    }
    // The key texts, "c<column>_<index>_r<row>_<index>" and "<number>_<index>", without a formatter.
    static char* Put(char* out, UBYTE number)
    {
        if (number >= 100)
        {
            *out++ = char('0' + number / 100);
        }
        if (number >= 10)
        {
            *out++ = char('0' + number / 10 % 10);
        }
        *out++ = char('0' + number % 10);
        return out;
    }
    static QString HeaderKey(UBYTE number, UBYTE index)
    {
        char text[8];
        char* end = Put(text, number);
        *end++ = '_';
        end = Put(end, index);
        return QString::fromLatin1(text, int(end - text));
    }
    static QString CellKey(const nGlobalSafesOverlay::sPlace& place)
    {
        char text[20];
        char* end = text;
        *end++ = 'c';
        end = Put(end, place.mColumn);
        *end++ = '_';
        end = Put(end, place.mColumnIndex);
        *end++ = '_';
        *end++ = 'r';
        end = Put(end, place.mRow);
        *end++ = '_';
        end = Put(end, place.mRowIndex);
        return QString::fromLatin1(text, int(end - text));
    }
    sNode* Node(sFamily& family)
    {
        family.mNodes.emplace_back();
        return &family.mNodes.back();
    }
    sNode* Header(sFamily& family, QHash<QString, sNode*>& headers, sNode* root, UBYTE number, UBYTE index)
    {
        sNode*& header = headers[HeaderKey(number, index)];
        if (header == nullptr)
        {
            header = Node(family);
            root->mChildren.push_back(header);
            header->mParents.push_back(root);
        }
        return header;
    }
    void Relay(sFamily& family, const std::vector<nGlobalSafesOverlay::sPlace>& places)
    {
        for (quint64 where : family.mRegistered)
        {
            mRegistry.remove(where);
        }
        family = sFamily();
        family.mPlaces = places;
        family.mNodes.reserve(3 * places.size() + 2);
        family.mCells.reserve(int(places.size()));
        family.mRegistered.reserve(places.size());
        sNode* const columns = Node(family);
        sNode* const rows = Node(family);
        for (const nGlobalSafesOverlay::sPlace& place : places)
        {
            sNode*& registered = mRegistry[Where(place)];
            if (registered != nullptr)
            {
                continue;
            }
            sNode* const cell = Node(family);
            cell->mParents.reserve(2);
            registered = cell;
            for (sNode* header : {Header(family, family.mColumns, columns, place.mColumn, place.mColumnIndex),
                                  Header(family, family.mRows, rows, place.mRow, place.mRowIndex)})
            {
                header->mChildren.push_back(cell);
                cell->mParents.push_back(header);
            }
            family.mCells.insert(CellKey(place), cell);
            family.mRegistered.push_back(Where(place));
        }
    }

    std::array<sFamily, nSafeTypes::NUMBER_OF_SAFE_FAMILIES> mFamilies;
    QHash<quint64, sNode*> mRegistry;
};

struct sFigures
{
    double mModel;
    double mPlain;
};

sFigures Measure(cStageBoxDiscoveryObject& stageBox, const sMixerConfigurationSettings configs[2])
{
    std::vector<double> model;
    std::vector<double> plain;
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
        Drain();
        model.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
        start = std::chrono::steady_clock::now();
        list.ReKey(config);
        grids.Lay(config);
        Drain();
        plain.push_back(Milliseconds(std::chrono::steady_clock::now() - start));
    }
    return {nBusyLoad::Median(model), nBusyLoad::Median(plain)};
}

bool Report(const char* when, const sFigures& f)
{
    const double ratio = f.mPlain > 0 ? f.mModel / f.mPlain : 0;
    const bool met = ratio <= 3.0 && f.mModel < 20.0;
    std::printf("%s: holder path %.3f ms, plain code %.3f ms, ratio %.2f (goal 3x, under 20 ms): %s\n", when, f.mModel,
                f.mPlain, ratio, met ? "met" : "NOT MET");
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
    nBusyLoad::Uptime("before");
    const sFigures quiet = Measure(*stageBox, configs);
    const std::vector<pid_t> load = nBusyLoad::Start();
    nBusyLoad::Uptime("quiet done, busy starting");
    const sFigures busy = Measure(*stageBox, configs);
    nBusyLoad::Uptime("busy done");
    nBusyLoad::Stop(load);
    const bool quietMet = Report("quiet", quiet);
    const bool busyMet = Report("busy", busy);
    nHolderBench::StopHolder();
    return quietMet && busyMet ? 0 : 2;
}
