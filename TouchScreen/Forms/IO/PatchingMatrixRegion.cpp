/*
 * Works out which rows a group has on a given matrix and sizes the cell region from that. The two
 * static functions answer the same question in two ways: one makes the row objects, the other only
 * counts, so a region can be sized without building rows. Both read the live models through the UI
 * manager holder and give an empty or zero result for models that are absent. A region takes its
 * size on construction and again when a configuration slot concerns its group; its background item
 * is made separately by CreateCells.
 */
#include "TouchScreen/Forms/IO/PatchingMatrixRegion.h"

#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/PAFLManager.h"
#include "Common/TouchScreen/UIManagers/PAFLObject.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "TouchScreen/Forms/IO/ChannelIORow.h"
#include "TouchScreen/Forms/IO/FXUnitIORow.h"
#include "TouchScreen/Forms/IO/PAFLIORow.h"
#include "TouchScreen/Forms/IO/PatchingMatrixColumnHeaderRegion.h"
#include "TouchScreen/Forms/IO/SocketIORow.h"

#include <QQuickItem>

namespace
{
cChannelManager* Channels()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetChannelManager() : nullptr;
}

cSocketManager* Sockets()
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    return holder != nullptr ? holder->GetSocketManager() : nullptr;
}

// The channel view a group shows on a matrix; kNoView for none.
constexpr int kNoView = -1;
// Input and virtual soundcheck matrices use the views of visible channels, while the output matrix
// uses the full ones; PATCH_GROUP_MIX_OUT has the full view on both. A tie-line matrix has no
// channel view at all.
int ViewOf(ePatchScreenGroupings grouping, ePatchingMatrixType type)
{
    const bool output = type == OUTPUT_PATCHING_MATRIX;
    const bool input = type == INPUT_PATCHING_MATRIX || type == VIRTUAL_SOUNDCHECK_PATCHING_MATRIX;
    if (!output && !input)
    {
        return kNoView;
    }
    switch (grouping)
    {
    case PATCH_GROUP_INPUT_CHANNELS:
    case PATCH_GROUP_INPUT_DIRECT_OUT:
        return output ? cChannelManager::VIEW_INPUT : cChannelManager::VIEW_VISIBLE_INPUT;
    case PATCH_GROUP_MIX_EXT_IN:
        return output ? cChannelManager::VIEW_MIX_OUTPUT_WITHOUT_FX_SENDS
                      : cChannelManager::VIEW_VISIBLE_MIX_OUTPUT_WITHOUT_FX_SENDS;
    case PATCH_GROUP_MIX_OUT:
        return cChannelManager::VIEW_MIX_OUTPUT_WITHOUT_FX_SENDS;
    default:
        return kNoView;
    }
}

// The PAFL buses of the mixer configuration, as the stage box's discovery object reports it.
int PAFLCount()
{
    cDiscovery* const discovery = cDiscovery::Instance();
    // The cast of a null pointer gives null, so the one test below covers a missing discovery, a
    // missing stage box object and an object of another class. The count is then 0.
    const auto* const stageBox = dynamic_cast<const cStageBoxDiscoveryObjectBase*>(
        discovery != nullptr ? discovery->GetStageBoxDiscoveryObject() : nullptr);
    return stageBox != nullptr ? stageBox->GetMixerConfiguration().mNumberOfPAFLs : 0;
}

// Walks the list from begin to end, so the cost grows with its length.
template <class T>
int CountOf(const ListModelHelper<T>& list)
{
    int count = 0;
    for (auto it = list.begin(); it != list.end(); ++it)
    {
        ++count;
    }
    return count;
}

int SocketCountOf(cSocket::eSocketLocation location, cSocket::eDirection direction)
{
    cSocketManager* const sockets = Sockets();
    // The end value NUMBER_OF_SOCKET_LOCATIONS stands for no location and must not reach
    // SocketList; it counts as 0 sockets.
    if (sockets == nullptr || location >= cSocket::NUMBER_OF_SOCKET_LOCATIONS)
    {
        return 0;
    }
    return sockets->SocketList(location, direction).size();
}
} // namespace

cPatchingMatrixRegion::cPatchingMatrixRegion(double cellSize, cSocket::eSocketLocation location,
                                             ePatchScreenGroupings grouping, ePatchingMatrixType type,
                                             cQtIntegerSwitchDriver* vsModeDriver,
                                             cSocket::eSocketLocation rowLocation)
    : cSubSurface(cellSize, type, vsModeDriver, nullptr), mLocation(location), mGrouping(grouping),
      mRowLocation(rowLocation), mFactory(this)
{
    // The size depends on the matrix type, location, grouping and row location, so it can be
    // worked out only once the base and these members are set.
    UpdateSize();
}

// The rows are made with new at each call and nothing here keeps them, so a caller that only needs
// the number should use GetRowCountForTab instead.
QList<cIORow*> cPatchingMatrixRegion::GetChannelsForTab(ePatchScreenGroupings grouping, ePatchingMatrixType type,
                                                        cSocket::eSocketLocation location)
{
    QList<cIORow*> rows;
    if (grouping == PATCH_GROUP_SOCKET_SOURCE)
    {
        cSocketManager* const sockets = Sockets();
        if (sockets != nullptr && location < cSocket::NUMBER_OF_SOCKET_LOCATIONS)
        {
            for (cSocket* socket : sockets->SocketList(location, cSocket::Input))
            {
                rows.append(new cSocketIORow(socket));
            }
        }
        return rows;
    }
    // Handled ahead of the channel manager check, because these rows need only the rack. On other
    // matrices this group falls through to ViewOf and gets no rows.
    if (type == OUTPUT_PATCHING_MATRIX && grouping == PATCH_GROUP_RACK_FX)
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        cFXRack* const rack = holder != nullptr ? holder->GetFXRack() : nullptr;
        for (UBYTE unit = 0; rack != nullptr && unit < cFXRack::kNumberOfUnits; ++unit)
        {
            // Output 0 goes before output 1, so with all units present the list position is twice
            // the unit plus the output: unit 5, output 1 is at 11. A missing unit shifts the later
            // ones up.
            if (cFXUnit* const fx = rack->GetFXUnit(unit))
            {
                rows.append(new cFXUnitIORow(fx, 0));
                rows.append(new cFXUnitIORow(fx, 1));
            }
        }
        return rows;
    }
    cChannelManager* const channels = Channels();
    if (channels == nullptr)
    {
        return rows;
    }
    if (type == OUTPUT_PATCHING_MATRIX && grouping == PATCH_GROUP_PAFL_OUT)
    {
        cUIManagerHolder* const holder = cUIManagerHolder::Instance();
        cPAFLManager* const pafls = holder != nullptr ? holder->GetPAFLManager() : nullptr;
        // Objects that are absent or not valid are skipped, so positions are not object numbers:
        // if only 0, 1 and 4 are valid, they take rows 0, 1 and 2 and the monitor channels start
        // at row 3.
        for (int number = 0; pafls != nullptr && number < kPAFLObjects; ++number)
        {
            cPAFLObject* const pafl = pafls->GetPAFLObject(UBYTE(number));
            if (pafl != nullptr && pafl->IsValid())
            {
                rows.append(new cPAFLIORow(pafl, type));
            }
        }
        for (cChannel* channel : channels->GetMonitorChannels())
        {
            rows.append(new cChannelIORow(channel, type));
        }
        return rows;
    }
    const int view = ViewOf(grouping, type);
    if (view == kNoView)
    {
        return rows;
    }
    for (cChannel* channel : channels->GetViewChannels(cChannelManager::eView(view)))
    {
        rows.append(new cChannelIORow(channel, type));
    }
    return rows;
}

int cPatchingMatrixRegion::GetRowCountForTab(ePatchScreenGroupings grouping, ePatchingMatrixType type,
                                             cSocket::eSocketLocation location)
{
    // This is the one group for which the location matters; the others ignore it.
    if (grouping == PATCH_GROUP_SOCKET_SOURCE)
    {
        return SocketCountOf(location, cSocket::Input);
    }
    cChannelManager* const channels = Channels();
    if (type == OUTPUT_PATCHING_MATRIX)
    {
        switch (grouping)
        {
        case PATCH_GROUP_INPUT_CHANNELS:
        case PATCH_GROUP_INPUT_DIRECT_OUT:
            return channels != nullptr ? CountOf(channels->GetAllInputChannels()) : 0;
        case PATCH_GROUP_MIX_EXT_IN:
        case PATCH_GROUP_MIX_OUT:
        {
            if (channels == nullptr)
            {
                return 0;
            }
            int count = 0;
            // Counts from the full mix output list, leaving out strips of type NO_CHANNEL and FX
            // sends. Of 30 outputs with 4 of type NO_CHANNEL and 8 others that are FX sends, 18
            // count.
            for (cChannel* channel : channels->GetAllMixOutputChannels())
            {
                if (channel != nullptr && channel->GetChannelStripType() != NO_CHANNEL && !channel->IsFXSend())
                {
                    ++count;
                }
            }
            return count;
        }
        case PATCH_GROUP_RACK_FX:
            return kRackFXRows;
        case PATCH_GROUP_PAFL_OUT:
            // Each PAFL has two legs: 2 PAFLs give 2 * 2 + 3 = 7 rows, and with no stage box
            // object the 3 monitor rows remain.
            return 2 * PAFLCount() + kMonitorRows;
        default:
            return 0;
        }
    }
    // The same view that GetChannelsForTab turns into rows, so the height agrees with the rows
    // made from it.
    const int view = ViewOf(grouping, type);
    if (view == kNoView || channels == nullptr)
    {
        return 0;
    }
    return CountOf(channels->GetViewChannels(cChannelManager::eView(view)));
}

// The columns: input sockets on the input and virtual soundcheck matrices, output sockets on the
// output and tie-line ones.
int cPatchingMatrixRegion::GetSocketCount() const
{
    switch (MatrixType())
    {
    case INPUT_PATCHING_MATRIX:
    case VIRTUAL_SOUNDCHECK_PATCHING_MATRIX:
        return SocketCountOf(mLocation, cSocket::Input);
    case OUTPUT_PATCHING_MATRIX:
    case TIE_LINE_PATCHING_MATRIX:
        return SocketCountOf(mLocation, cSocket::Output);
    default:
        return 0;
    }
}

int cPatchingMatrixRegion::GetRowCount() const
{
    // Socket rows come from mRowLocation, which is separate from the mLocation of the columns: a
    // tie-line region can cross the inputs of one location with the outputs of another.
    if (mGrouping == PATCH_GROUP_SOCKET_SOURCE)
    {
        return SocketCountOf(mRowLocation, cSocket::Input);
    }
    return GetRowCountForTab(mGrouping, MatrixType(), cSocket::NUMBER_OF_SOCKET_LOCATIONS);
}

void cPatchingMatrixRegion::UpdateSize()
{
    // 32 sockets and 48 rows at a cell size of 40 give 1280 by 1920; no sockets or no rows give a
    // side of zero.
    setSize(QSizeF(GetSocketCount() * cellSize(), GetRowCount() * cellSize()));
}

void cPatchingMatrixRegion::CreateCells()
{
    // One background serves the region for as long as the item lives, so repeated calls do
    // nothing. The guarded pointer turns null if the item is destroyed, and a later call then
    // makes another, as it does after a failed attempt.
    if (mBackground != nullptr)
    {
        return;
    }
    mBackground = mFactory.Create(QUrl(QString::fromLatin1(kCellRegionUrl)), {{"cellSize", cellSize()}}, this, true);
}

void cPatchingMatrixRegion::InputConfigurationChanged()
{
    // Both groups show input channels, so their height follows the number of those; the width is
    // read again as well.
    if (mGrouping == PATCH_GROUP_INPUT_CHANNELS || mGrouping == PATCH_GROUP_INPUT_DIRECT_OUT)
    {
        UpdateSize();
    }
}

void cPatchingMatrixRegion::MixerConfigurationChanged()
{
    // The PAFL group belongs here because its count comes from the mixer configuration. Rack FX
    // rows are a fixed number and socket rows follow neither change, so neither slot resizes those
    // groups.
    if (mGrouping == PATCH_GROUP_MIX_EXT_IN || mGrouping == PATCH_GROUP_MIX_OUT || mGrouping == PATCH_GROUP_PAFL_OUT)
    {
        UpdateSize();
    }
}
