// The routing page's cell lists: made once, each page kind's filled from the
// channel manager and the routing tables when first needed and again at each
// rebuild, emptied before.
#include "TouchScreen/Forms/Routing/RoutingFormBackend.h"

#include "Common/TouchScreen/DCAManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/RoutingManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "QtGUIComponents/Widgets/TabInfo.h"
#include "QtGUIComponents/Widgets/TabModel.h"
#include "TouchScreen/Forms/Routing/RoutingSendData5P1.h"
#include "TouchScreen/Forms/Routing/RoutingSendDataLCRPlus.h"

#include <QVector>

namespace
{
// CreateModels gives each of these four kinds a grouping model, and they are the same kinds that
// MakeLists hands to ConstructSources.
const cRoutingType::eRoutingType kSourceTypes[] = {cRoutingType::Group, cRoutingType::Main, cRoutingType::Mix,
                                                   cRoutingType::Matrix};

// Gives null while there is no holder, so each caller checks the result before using it.
cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}

// Without a channel manager the mode is NONE. MakeMainCell then falls through to the plain cell,
// and CreateSendDataOut makes no extra M cell.
nMixerConfig::eMainMixMode MainMixMode()
{
    cChannelManager* const channels = Channels();
    return channels != nullptr ? channels->GetMixerConfiguration().mMainMixMode : nMixerConfig::NONE;
}

// The channel manager's channels of a routing-manager type, in its order.
QList<cChannel*> ChannelsOf(cRoutingManager::eChannelType type)
{
    QList<cChannel*> list;
    cChannelManager* const channels = Channels();
    // A type that maps to no strip types gives an empty list here, without asking the channel
    // manager.
    const std::vector<eChannelStripType> strips = cRoutingManager::ChannelTypeToStripType(type);
    if (channels == nullptr || strips.empty())
    {
        return list;
    }
    for (cChannel* const channel : channels->GetChannels(QVector<eChannelStripType>(strips.begin(), strips.end())))
    {
        if (channel != nullptr)
        {
            list.append(channel);
        }
    }
    return list;
}

// The same for callers that already hold strip types, such as the DCA member types. Null entries
// are dropped in both versions, so the code that walks these lists uses the channels unchecked.
QList<cChannel*> ChannelsOf(const QVector<eChannelStripType>& strips)
{
    QList<cChannel*> list;
    cChannelManager* const channels = Channels();
    if (channels == nullptr || strips.isEmpty())
    {
        return list;
    }
    for (cChannel* const channel : channels->GetChannels(strips))
    {
        if (channel != nullptr)
        {
            list.append(channel);
        }
    }
    return list;
}
} // namespace

// Makes the containers only; the cells come later through MakeLists. Which kinds get an entry in
// which map matters: AppendSendDataIn looks lists up by kind, and a kind without an entry has its
// cells dropped. A Group page, for example, has input and FX return lists but no entry in mGroups.
void cRoutingFormBackend::CreateModels()
{
    for (eRoutingType type : {cRoutingType::Group, cRoutingType::Main, cRoutingType::Mix})
    {
        mInputs.insert(type, new RoutingModel(this));
    }
    for (eRoutingType type : kSourceTypes)
    {
        mGroupings.insert(type, new QQmlObjectListModel<cMixGrouping>(this));
    }
    for (eRoutingType type : {cRoutingType::Group, cRoutingType::Main, cRoutingType::Mix})
    {
        auto* const list = new RoutingModel(this);
        auto* const proxy = new cRoutingModelProxy(this);
        // The cells go into the list itself. The proxy over it holds none of its own and just
        // leaves out the rows of hidden FX strips.
        proxy->setSourceModel(list);
        mFXReturns.insert(type, list);
        mFXReturnProxies.insert(type, proxy);
    }
    for (eRoutingType type : {cRoutingType::Main, cRoutingType::Mix})
    {
        mGroups.insert(type, new RoutingModel(this));
    }
    mAllSources.insert(cRoutingType::Matrix, new RoutingModel(this));
    mPlainOutGroups = new QQmlObjectListModel<cRoutingGroup>(this);
    mOutGroups = new QQmlObjectListModel<cRoutingGroup>(this);
    mDCAs = new RoutingModel(this);
    mMuteGroups = new RoutingModel(this);
    // Stand-ins for member type 0 until the DCA lists are built.
    mDCATabLists = {new RoutingModel(this)};
    mMonitorTabLists = {new RoutingModel(this)};
}

// Fills the lists of one page kind at most once, with one bit per kind: a kind of value 3 has bit
// 8. ClearSendData sets mListsCleared but leaves mMadeKinds alone, so both have to be reset before
// a kind that was already made can be filled again.
void cRoutingFormBackend::MakeLists(eRoutingType type)
{
    const unsigned kind = 1u << unsigned(type);
    if (mDestroying || mListsCleared || (mMadeKinds & kind) != 0)
    {
        return;
    }
    // Marked first: the lists' signals may reach a getter while they fill.
    mMadeKinds |= kind;
    switch (type)
    {
    case cRoutingType::Input:
        ConstructDestinations();
        break;
    case cRoutingType::Group:
    case cRoutingType::Main:
    case cRoutingType::Mix:
    case cRoutingType::Matrix:
        ConstructSources(type);
        break;
    // ConstructDCAs has to run before this. With mMembers still empty no cell is added, yet the
    // kind is already marked as made and later calls return early.
    case cRoutingType::DCA:
    case cRoutingType::Monitor:
        CreateDCAAssignmentData(type);
        break;
    default:
        break;
    }
}

// Collects the channels that can feed this kind of page, type after type, and leaves them in
// mSources, where CreateSendDataIn reads them. Channels of one strip type should stay together in
// that order, as each change of type starts a new header.
void cRoutingFormBackend::ConstructSources(eRoutingType type)
{
    QList<cChannel*> sources;
    for (UBYTE own : RoutingManagerChannelTypesFromRoutingType(type))
    {
        // Nothing here removes duplicates: an input type relevant to two of the page's own types
        // would be listed twice. The M main type therefore contributes no sources of its own.
        if (own == cRoutingManager::CHANNEL_TYPE_MAIN_M)
        {
            continue;
        }
        for (cRoutingManager::eChannelType in :
             cRoutingManager::GetRelevantChannelTypesIn(cRoutingManager::eChannelType(own)))
        {
            sources.append(ChannelsOf(in));
        }
    }
    mSources.insert(type, sources);
    CreateSendDataIn(type);
}

// Serves both directions: the source cells of a Main page and the first main destination of an
// Input page. Any mode other than LCR_PLUS and SURR_5P1 gets the plain cell.
cRoutingSendData* cRoutingFormBackend::MakeMainCell(const char* prefix, cChannel* channel, eRoutingType type,
                                                    UBYTE mode)
{
    if (mode == nMixerConfig::LCR_PLUS)
    {
        return new cRoutingSendDataLCRPlus(prefix, channel, type, this);
    }
    if (mode == nMixerConfig::SURR_5P1)
    {
        return new cRoutingSendData5P1(prefix, channel, type, this);
    }
    return new cRoutingSendData(prefix, channel, type, this);
}

// Cuts the sources into runs of equal strip type, gives each run to AppendSendDataIn and records a
// header with the run's name and size. Visible channels of types A, A, B give the headers A with 2
// and B with 1.
void cRoutingFormBackend::CreateSendDataIn(eRoutingType type)
{
    const UBYTE mode = MainMixMode();
    const sScreenObjectName prefix = ApplyPrefix(GetPosition(), "In");
    const QList<cChannel*>& sources = mSources[type];
    if (sources.isEmpty())
    {
        return;
    }
    QQmlObjectListModel<cMixGrouping>* const groupings = mGroupings.value(type);
    // The first run takes its type and name from the first source even if that channel is
    // invisible and gets no cell. If no source is visible, the one header made has a count of 0.
    eChannelStripType runType = sources.first()->GetChannelStripType();
    QString runName = sources.first()->GetChannelTypeShortName();
    QList<cRoutingSendData*> run;
    QList<cMixGrouping*> headers;
    for (cChannel* const channel : sources)
    {
        if (!channel->IsVisible())
        {
            continue;
        }
        cRoutingSendData* const cell = type == cRoutingType::Main ? MakeMainCell(prefix.Text(), channel, type, mode)
                                                                  : new cRoutingSendData(prefix.Text(), channel, type, this);
        if (channel->GetChannelStripType() == runType)
        {
            run.append(cell);
            continue;
        }
        // Counts the cells made for the run, whether AppendSendDataIn then keeps them in a list or
        // drops them.
        const int count = run.size();
        AppendSendDataIn(type, runType, run);
        headers.append(new cMixGrouping(runName, count, this));
        // The channel that ended the old run is the first of the new one, so its cell must be
        // carried over.
        run = {cell};
        runType = channel->GetChannelStripType();
        runName = channel->GetChannelTypeShortName();
    }
    // The loop closes a run only when the type changes, so the last run is still open here. With
    // types A, A, B, the loop closes A and this closes B.
    const int count = run.size();
    AppendSendDataIn(type, runType, run);
    headers.append(new cMixGrouping(runName, count, this));
    if (groupings != nullptr)
    {
        groupings->append(headers);
    }
}

// Picks the list by page kind and, for Group, Main and Mix pages, also by strip type; a Matrix
// page keeps its sources in one list whatever their type. A lookup that finds no entry gives null,
// as does a strip type that no branch names, and both end in the cells being dropped.
void cRoutingFormBackend::AppendSendDataIn(eRoutingType type, eChannelStripType stripType,
                                           QList<cRoutingSendData*>& cells)
{
    RoutingModel* list = nullptr;
    switch (type)
    {
    case cRoutingType::Input:
    case cRoutingType::Matrix:
    case cRoutingType::DCA:
    case cRoutingType::Monitor:
        list = mAllSources.value(type);
        break;
    case cRoutingType::Group:
    case cRoutingType::Main:
    case cRoutingType::Mix:
        if (stripType == MONO_GROUP_CHANNEL || stripType == STEREO_GROUP_CHANNEL)
        {
            list = mGroups.value(type);
        }
        else if (stripType == FX_RETURN_CHANNEL)
        {
            list = mFXReturns.value(type);
        }
        else if (stripType == INPUT_CHANNEL)
        {
            list = mInputs.value(type);
        }
        break;
    default:
        break;
    }
    if (list == nullptr)
    {
        // No page shows these: the cells go again at once, they were never linked.
        for (cRoutingSendData* const cell : cells)
        {
            // The net objects are released at once, while the cell object itself lives until
            // control is back in the event loop.
            cell->DestroyDrivers();
            cell->deleteLater();
        }
        return;
    }
    list->append(cells);
}

// Gathers one channel list per destination type with the mains moved to the front: types in the
// order Group, Main, Mix come out as Main, Group, Mix.
void cRoutingFormBackend::ConstructDestinations()
{
    mDestinations.clear();
    for (cRoutingManager::eChannelType out :
         cRoutingManager::GetRelevantChannelTypesOut(cRoutingManager::CHANNEL_TYPE_INPUT))
    {
        const QList<cChannel*> channels = ChannelsOf(out);
        // An empty list must not get in, because CreateSendDataOut takes the name of a block from
        // its first channel without checking.
        if (channels.isEmpty())
        {
            continue;
        }
        if (out == cRoutingManager::CHANNEL_TYPE_MAIN)
        {
            mDestinations.prepend(channels);
        }
        else
        {
            mDestinations.append(channels);
        }
    }
    CreateSendDataOut();
}

// Builds each destination block twice over the same cells: a plain group on the full list and a
// shown group on the filtering proxy. Both are appended in the same order. ClearSendData reaches
// the cells through the plain groups, and the proxies through the shown ones.
void cRoutingFormBackend::CreateSendDataOut()
{
    const UBYTE mode = MainMixMode();
    const sScreenObjectName prefix = ApplyPrefix(GetPosition(), "Out");
    for (const QList<cChannel*>& destinations : mDestinations)
    {
        const QString name = destinations.first()->GetChannelTypeShortName();
        auto* const list = new RoutingModel(this);
        auto* const proxy = new cRoutingModelProxy(this);
        proxy->setSourceModel(list);
        auto* const plain = new cRoutingGroup(name, list, this);
        auto* const shown = new cRoutingGroup(name, proxy, this);
        connect(shown, &cRoutingGroup::numberChanged, this, &cRoutingFormBackend::outCountChanged);
        QList<cRoutingSendData*> cells;
        bool firstMain = true;
        for (cChannel* const channel : destinations)
        {
            if (!channel->IsVisible())
            {
                continue;
            }
            if (!channel->IsMain())
            {
                cells.append(new cRoutingSendData(prefix.Text(), channel, cRoutingType::Input, this));
                continue;
            }
            // The mains share one cell, made for the first visible one, whatever its number. With
            // three visible mains numbered 0, 1 and 2, LRM mode gives cells for 0 and 2, and the
            // other modes give one for 0 alone.
            if (firstMain)
            {
                firstMain = false;
                cells.append(MakeMainCell(prefix.Text(), channel, cRoutingType::Input, mode));
            }
            else if (mode == nMixerConfig::LRM && channel->GetKey().mChannelStripTypeNumber == 2)
            {
                // The M bus of "LR+M" has a send of its own.
                cells.append(new cRoutingSendData(prefix.Text(), channel, cRoutingType::Input, this));
            }
        }
        // The cells go in before the groups are published, so a view that hears of a new block
        // finds it already filled.
        list->append(cells);
        mPlainOutGroups->append(plain);
        mOutGroups->append(shown);
    }
    // The signals passed on while the cells were appended came before their block was in
    // mOutGroups. This one is sent when all blocks are in place.
    emit outCountChanged();
}

// Makes the DCA and mute group cells, then rebuilds the member tabs of the DCA and Monitor pages.
// The tab lists start empty; CreateDCAAssignmentData fills them from mMembers.
void cRoutingFormBackend::ConstructDCAs()
{
    const sScreenObjectName dcaPrefix = ApplyPrefix(GetPosition(), "DCA");
    cChannelManager* const channels = Channels();
    QList<cRoutingSendData*> dcas;
    QList<cRoutingSendData*> muteGroups;
    if (channels != nullptr)
    {
        for (cChannel* const channel : channels->GetDCAChannels())
        {
            if (channel != nullptr)
            {
                dcas.append(new cRoutingSendData(dcaPrefix.Text(), channel, cRoutingType::DCA, this));
            }
        }
        for (cChannel* const channel : channels->GetMuteGroupChannels())
        {
            if (channel != nullptr)
            {
                muteGroups.append(new cRoutingSendData(dcaPrefix.Text(), channel, cRoutingType::DCA, this));
            }
        }
    }
    mDCAs->append(dcas);
    mMuteGroups->append(muteGroups);

    // The tabs carry pointers to the lists deleted below, so they are removed first.
    for (cTabModel* const tabs : {mDCATabs, mMonTabs})
    {
        while (tabs->tabs()->count() > 0)
        {
            // The model is the tab's parent: it deletes the tab later.
            tabs->removeTab(tabs->tabs()->at(tabs->tabs()->count() - 1));
        }
    }
    for (RoutingModel* const old : mDCATabLists + mMonitorTabLists)
    {
        old->deleteLater();
    }
    mDCATabLists.clear();
    mMonitorTabLists.clear();
    mMembers.clear();
    // The tab id is also the index into mMembers, mDCATabLists and mMonitorTabLists. A member type
    // without channels still gets a tab and two empty lists, which keeps all of them in step.
    int tabId = 0;
    for (cDCAManager::eMemberType member : cDCAManager::GetRelevantChannelTypesDCA())
    {
        mMembers.append(ChannelsOf(cDCAManager::ChannelTypeToStripType(member)));
        auto* const dcaList = new RoutingModel(this);
        auto* const monitorList = new RoutingModel(this);
        mDCATabLists.append(dcaList);
        mMonitorTabLists.append(monitorList);
        const QString name = cDCAManager::DescribeMemberType(member);
        mDCATabs->appendTab(new cTabInfo(name, tabId, true, true, QVariant::fromValue(static_cast<QObject*>(dcaList))));
        mMonTabs->appendTab(new cTabInfo(name, tabId, true, true, QVariant::fromValue(static_cast<QObject*>(monitorList))));
        ++tabId;
    }
    // The current tab can have the same index as before with a new list behind it, so the change
    // is announced explicitly.
    emit mDCATabs->currentTabChanged(mDCATabs->currentTab());
    emit mMonTabs->currentTabChanged(mMonTabs->currentTab());
}

void cRoutingFormBackend::CreateDCAAssignmentData(eRoutingType type)
{
    const bool monitor = type == cRoutingType::Monitor;
    // The prefix becomes part of the net object names, which keeps the DCA and Monitor cells of
    // one channel apart.
    const sScreenObjectName prefix = ApplyPrefix(GetPosition(), monitor ? "Mon" : "DCA");
    const QList<RoutingModel*>& lists = monitor ? mMonitorTabLists : mDCATabLists;
    for (int member = 0; member < mMembers.size() && member < lists.size(); ++member)
    {
        QList<cRoutingSendData*> cells;
        for (cChannel* const channel : mMembers.at(member))
        {
            if (channel->IsVisible())
            {
                cells.append(new cRoutingSendData(prefix.Text(), channel, type, this));
            }
        }
        lists.at(member)->append(cells);
    }
}

// Empties the list before the cells are deleted, so views let go of the rows while the cells still
// exist. The copy is needed because the pointers are gone from the list after clear.
void cRoutingFormBackend::ReleaseCells(RoutingModel* list)
{
    if (list == nullptr)
    {
        return;
    }
    const QList<cRoutingSendData*> cells = list->toList();
    list->clear();
    for (cRoutingSendData* const cell : cells)
    {
        cell->deleteLater();
    }
}

// Works in two stages. Under the poll lock the cells lose their net objects but stay in their
// lists; after it, the lists are emptied and cells, blocks and headers are deleted. The DCA and
// Monitor tabs and their lists stay, without cells, until ConstructDCAs replaces them.
void cRoutingFormBackend::ClearSendData()
{
    disconnectExternalController();
    QList<RoutingModel*> lists;
    // The FX return proxies are not listed, since they show the same cells as mFXReturns.
    lists << mAllSources.values() << mInputs.values() << mFXReturns.values() << mGroups.values() << mDCATabLists
          << mMonitorTabLists;
    QList<RoutingModel*> outLists;
    for (const cRoutingGroup* const group : *mPlainOutGroups)
    {
        // Taken from the plain groups because the shown ones wrap proxies, for which this cast
        // would give null. Entry i belongs to plain group i, and the release loop below counts on
        // that.
        outLists << dynamic_cast<RoutingModel*>(group->unwrap());
    }
    const QList<RoutingModel*> assignments{mDCAs, mMuteGroups};
    std::unordered_set<std::string> gone;
    {
        // No message reaches a cell while its net objects go. Only the net objects go here: the
        // lists signal QML as they empty, which is no work for under a lock.
        cSyscallMessagesPollLocker pollLock;
        for (const QList<RoutingModel*>& group : {lists, outLists, assignments})
        {
            for (RoutingModel* const list : group)
            {
                if (list == nullptr)
                {
                    continue;
                }
                for (cRoutingSendData* const cell : *list)
                {
                    // The names have to be read first, as they come from the net objects that
                    // DestroyDrivers releases.
                    cell->AddNetObjectNames(gone);
                    cell->DestroyDrivers();
                }
            }
        }
        // The links and unlinks still queued for the cells would be sought after they have gone: they
        // go before the lock does, or the syscall thread could seek the next one in between.
        if (gSystemBuilder != nullptr)
        {
            gSystemBuilder->DropLinksNaming(gone);
        }
    }
    for (RoutingModel* const list : lists)
    {
        ReleaseCells(list);
    }
    const QList<cRoutingGroup*> plain = mPlainOutGroups->toList();
    const QList<cRoutingGroup*> shown = mOutGroups->toList();
    mOutGroups->clear();
    mPlainOutGroups->clear();
    for (cRoutingGroup* const group : shown)
    {
        // The proxy over the block's list goes with its group.
        if (QAbstractItemModel* const proxy = group->unwrap())
        {
            proxy->deleteLater();
        }
        group->deleteLater();
    }
    for (int i = 0; i < plain.size(); ++i)
    {
        RoutingModel* const list = outLists.value(i);
        ReleaseCells(list);
        if (list != nullptr)
        {
            list->deleteLater();
        }
        plain.at(i)->deleteLater();
    }
    ReleaseCells(mDCAs);
    ReleaseCells(mMuteGroups);

    for (QQmlObjectListModel<cMixGrouping>* const groupings : mGroupings)
    {
        // Goes from the last row down, so that removing one does not shift the rows still to be
        // visited.
        for (int row = groupings->count() - 1; row >= 0; --row)
        {
            groupings->at(row)->deleteLater();
            groupings->remove(row);
        }
    }
    // The kinds stay as keys with empty lists, for which CreateSendDataIn returns at once.
    for (QList<cChannel*>& sources : mSources)
    {
        sources.clear();
    }
    mDestinations.clear();
    mMembers.clear();
    // From here on MakeLists does nothing, so a getter that asks for a list cannot refill it.
    mListsCleared = true;
}
