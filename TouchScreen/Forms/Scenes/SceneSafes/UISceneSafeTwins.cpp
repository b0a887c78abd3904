// The scene-safe manager's twin cells: the fixed table of cells that stand
// for one safe in two grids, paired after every rebuild, and the preamp
// twins, which follow the patching of every channel.
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyManager.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "JVNet/Core/Trace.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"

using namespace nSafeTypes;

namespace
{
constexpr UBYTE kNumberOfInputs = 96;
constexpr UBYTE kNumberOfFXReturns = 16;
constexpr UBYTE kNumberOfDCAs = 16;
constexpr UBYTE kNumberOfMuteGroups = 8;

enum eSendKind : UBYTE
{
    SEND_ON = 0,
    SEND_LEVEL = 1,
    SEND_PAN = 2
};

// One line of a send table: for each destination l below the count of its strip type, the cell in the
// sender's row and column (first column + the line's place) is twinned with the destination's cell.
struct sSendLine
{
    eChannelStripType mCount;
    UBYTE mColumn;
    eSafeFamily mTwinFamily;
    eSendKind mKind;
    UBYTE mTwinRow;
};

// Inputs and FX returns: the sender's columns are consecutive in this order in both grids.
constexpr sSendLine kChannelSends[] = {
    {MONO_GROUP_CHANNEL, 0, MIX_SAFES, SEND_ON, MIX_GROUP_CHANNEL},
    {STEREO_GROUP_CHANNEL, 1, MIX_SAFES, SEND_ON, MIX_STEREO_GROUP_CHANNEL},
    {MONO_AUX_CHANNEL, 2, MIX_SAFES, SEND_ON, MIX_AUX_CHANNEL},
    {MONO_AUX_CHANNEL, 3, MIX_SAFES, SEND_LEVEL, MIX_AUX_CHANNEL},
    {STEREO_AUX_CHANNEL, 4, MIX_SAFES, SEND_ON, MIX_STEREO_AUX_CHANNEL},
    {STEREO_AUX_CHANNEL, 5, MIX_SAFES, SEND_LEVEL, MIX_STEREO_AUX_CHANNEL},
    {STEREO_AUX_CHANNEL, 6, MIX_SAFES, SEND_PAN, MIX_STEREO_AUX_CHANNEL},
    {MONO_FX_SEND_CHANNEL, 7, FX_SEND_SAFES, SEND_ON, FX_SEND_CHANNEL},
    {MONO_FX_SEND_CHANNEL, 8, FX_SEND_SAFES, SEND_LEVEL, FX_SEND_CHANNEL},
    {STEREO_FX_SEND_CHANNEL, 9, FX_SEND_SAFES, SEND_ON, FX_SEND_STEREO_CHANNEL},
    {STEREO_FX_SEND_CHANNEL, 10, FX_SEND_SAFES, SEND_LEVEL, FX_SEND_STEREO_CHANNEL},
    {STEREO_FX_SEND_CHANNEL, 11, FX_SEND_SAFES, SEND_PAN, FX_SEND_STEREO_CHANNEL},
    {MONO_MATRIX_CHANNEL, 12, MIX_SAFES, SEND_ON, MIX_MATRIX_CHANNEL},
    {MONO_MATRIX_CHANNEL, 13, MIX_SAFES, SEND_LEVEL, MIX_MATRIX_CHANNEL},
    {STEREO_MATRIX_CHANNEL, 14, MIX_SAFES, SEND_ON, MIX_STEREO_MATRIX_CHANNEL},
    {STEREO_MATRIX_CHANNEL, 15, MIX_SAFES, SEND_LEVEL, MIX_STEREO_MATRIX_CHANNEL},
    {STEREO_MATRIX_CHANNEL, 16, MIX_SAFES, SEND_PAN, MIX_STEREO_MATRIX_CHANNEL},
};

// Groups (to auxes, FX sends and matrices): the Mix grid's columns in the group's row.
constexpr sSendLine kGroupSends[] = {
    {MONO_AUX_CHANNEL, MIX_AUX_ONS, MIX_SAFES, SEND_ON, MIX_AUX_CHANNEL},
    {MONO_AUX_CHANNEL, MIX_AUX_SENDS, MIX_SAFES, SEND_LEVEL, MIX_AUX_CHANNEL},
    {STEREO_AUX_CHANNEL, MIX_STEREO_AUX_ONS, MIX_SAFES, SEND_ON, MIX_STEREO_AUX_CHANNEL},
    {STEREO_AUX_CHANNEL, MIX_STEREO_AUX_SENDS, MIX_SAFES, SEND_LEVEL, MIX_STEREO_AUX_CHANNEL},
    {STEREO_AUX_CHANNEL, MIX_STEREO_AUX_PANS, MIX_SAFES, SEND_PAN, MIX_STEREO_AUX_CHANNEL},
    {MONO_FX_SEND_CHANNEL, MIX_FX_ONS, FX_SEND_SAFES, SEND_ON, FX_SEND_CHANNEL},
    {MONO_FX_SEND_CHANNEL, MIX_FX_SENDS, FX_SEND_SAFES, SEND_LEVEL, FX_SEND_CHANNEL},
    {STEREO_FX_SEND_CHANNEL, MIX_STEREO_FX_ONS, FX_SEND_SAFES, SEND_ON, FX_SEND_STEREO_CHANNEL},
    {STEREO_FX_SEND_CHANNEL, MIX_STEREO_FX_SENDS, FX_SEND_SAFES, SEND_LEVEL, FX_SEND_STEREO_CHANNEL},
    {STEREO_FX_SEND_CHANNEL, MIX_STEREO_FX_PANS, FX_SEND_SAFES, SEND_PAN, FX_SEND_STEREO_CHANNEL},
    {MONO_MATRIX_CHANNEL, MIX_MATRIX_ONS, MIX_SAFES, SEND_ON, MIX_MATRIX_CHANNEL},
    {MONO_MATRIX_CHANNEL, MIX_MATRIX_SENDS, MIX_SAFES, SEND_LEVEL, MIX_MATRIX_CHANNEL},
    {STEREO_MATRIX_CHANNEL, MIX_STEREO_MATRIX_ONS, MIX_SAFES, SEND_ON, MIX_STEREO_MATRIX_CHANNEL},
    {STEREO_MATRIX_CHANNEL, MIX_STEREO_MATRIX_SENDS, MIX_SAFES, SEND_LEVEL, MIX_STEREO_MATRIX_CHANNEL},
    {STEREO_MATRIX_CHANNEL, MIX_STEREO_MATRIX_PANS, MIX_SAFES, SEND_PAN, MIX_STEREO_MATRIX_CHANNEL},
};

// Auxes to matrices: the last five lines of the group table.
constexpr size_t kFirstMatrixSend = 10;

// One sender of a send table: its grid and row, where its columns start in its own grid, and where
// the columns of its kind start in the Mix and FX send grids (on, send, pan follow).
struct sSender
{
    eSafeFamily mFamily;
    UBYTE mRow;
    UBYTE mFirstColumn;
    UBYTE mMixColumn;
    UBYTE mFXSendColumn;
};

// The member lines of a DCA or mute group: a channel's cell in its grid, twinned with the member cell.
struct sMemberLine
{
    eSafeFamily mFamily;
    // A strip type counted from the configuration; inputs and FX returns have fixed counts.
    eChannelStripType mCount;
    UBYTE mRow;
    UBYTE mMemberColumn;
};
constexpr sMemberLine kMembers[] = {
    {INPUT_SAFES, INPUT_CHANNEL, INPUT_CHANNEL_ROW, DCA_MEMBER_INPUT},
    {FX_RETURN_SAFES, FX_RETURN_CHANNEL, FX_RETURN_CHANNEL_ROW, DCA_MEMBER_FX_RETURN},
    {MIX_SAFES, MONO_GROUP_CHANNEL, MIX_GROUP_CHANNEL, DCA_MEMBER_GROUP},
    {MIX_SAFES, STEREO_GROUP_CHANNEL, MIX_STEREO_GROUP_CHANNEL, DCA_MEMBER_STEREO_GROUP},
    {MIX_SAFES, MONO_AUX_CHANNEL, MIX_AUX_CHANNEL, DCA_MEMBER_AUX},
    {MIX_SAFES, STEREO_AUX_CHANNEL, MIX_STEREO_AUX_CHANNEL, DCA_MEMBER_STEREO_AUX},
    {FX_SEND_SAFES, MONO_FX_SEND_CHANNEL, FX_SEND_CHANNEL, DCA_MEMBER_FX_SEND},
    {FX_SEND_SAFES, STEREO_FX_SEND_CHANNEL, FX_SEND_STEREO_CHANNEL, DCA_MEMBER_STEREO_FX_SEND},
    {MIX_SAFES, MAIN_CHANNEL, MIX_MAIN_CHANNEL, DCA_MEMBER_MAIN},
    {MIX_SAFES, MONO_MATRIX_CHANNEL, MIX_MATRIX_CHANNEL, DCA_MEMBER_MATRIX},
    {MIX_SAFES, STEREO_MATRIX_CHANNEL, MIX_STEREO_MATRIX_CHANNEL, DCA_MEMBER_STEREO_MATRIX},
};
static_assert(int(DCA_MEMBER_STEREO_MATRIX) == int(MUTE_GROUP_MEMBER_STEREO_MATRIX),
              "the member columns of both grids are in one order");

// The assignment column of each member grid, for DCAs and for mute groups.
UBYTE AssignmentColumn(eSafeFamily family, bool dca)
{
    switch (family)
    {
    case INPUT_SAFES: return UBYTE(dca ? INPUT_DCA : INPUT_MUTE_GROUP);
    case FX_RETURN_SAFES: return UBYTE(dca ? FX_RETURN_DCA : FX_RETURN_MUTE_GROUP);
    case FX_SEND_SAFES: return UBYTE(dca ? FX_SEND_DCA : FX_SEND_MUTE_GROUP);
    default: return UBYTE(dca ? MIX_DCA : MIX_MUTE_GROUP);
    }
}

bool HasPreampSource(const cSocket& socket)
{
    return socket.HasPreamp() ||
           (socket.GetExists() && socket.GetSocketType() == cSocket::SOCKET_AES && socket.IsInput());
}

UBYTE Number(const cChannelProxy& proxy) { return UBYTE(proxy.GetKey().mChannelStripTypeNumber); }

eInputRow InputRow(UBYTE input) { return eInputRow(cUISceneSafeManager::GetInputRowGrouping(input)); }
} // namespace

UBYTE cUISceneSafeManager::CountOf(eChannelStripType type) const
{
    switch (type)
    {
    case INPUT_CHANNEL: return kNumberOfInputs;
    case FX_RETURN_CHANNEL: return kNumberOfFXReturns;
    case MAIN_CHANNEL: return mMixerConfiguration.GetNumberOfActiveMainMixChannels();
    default: return mMixerConfiguration.GetNumberOfChannels(type);
    }
}

void cUISceneSafeManager::SetStaticTwins()
{
    const auto pairSends = [this](const sSender& sender, UBYTE senderIndex, const sSendLine* lines, size_t count,
                                  UBYTE lineColumnBase) {
        // Lines of one count form a block, each block running its destinations.
        for (size_t first = 0; first < count;)
        {
            size_t end = first;
            while (end < count && lines[end].mCount == lines[first].mCount)
            {
                ++end;
            }
            const UBYTE destinations = CountOf(lines[first].mCount);
            for (UBYTE l = 0; l < destinations; ++l)
            {
                for (size_t i = first; i < end; ++i)
                {
                    const sSendLine& line = lines[i];
                    const UBYTE twinColumn = UBYTE(
                        (line.mTwinFamily == MIX_SAFES ? sender.mMixColumn : sender.mFXSendColumn) + line.mKind);
                    PairCells(GetCell(sender.mFamily, UBYTE(lineColumnBase + line.mColumn), l,
                                      sender.mFamily == INPUT_SAFES ? UBYTE(InputRow(senderIndex)) : sender.mRow,
                                      senderIndex),
                              GetCell(line.mTwinFamily, twinColumn, senderIndex, line.mTwinRow, l));
                }
            }
            first = end;
        }
    };
    constexpr size_t kChannelLines = sizeof(kChannelSends) / sizeof(kChannelSends[0]);
    constexpr size_t kGroupLines = sizeof(kGroupSends) / sizeof(kGroupSends[0]);
    // Inputs and FX returns to every mix.
    const sSender input{INPUT_SAFES, INPUT_CHANNEL_ROW, INPUT_GROUP_ONS, MIX_INPUT_ONS, FX_SEND_INPUT_ONS};
    for (UBYTE n = 0; n < kNumberOfInputs; ++n)
    {
        pairSends(input, n, kChannelSends, kChannelLines, input.mFirstColumn);
    }
    const sSender fxReturn{FX_RETURN_SAFES, FX_RETURN_CHANNEL_ROW, FX_RETURN_GROUP_ONS, MIX_FX_RETURN_ONS,
                           FX_SEND_FX_RETURN_ONS};
    for (UBYTE r = 0; r < kNumberOfFXReturns; ++r)
    {
        pairSends(fxReturn, r, kChannelSends, kChannelLines, fxReturn.mFirstColumn);
    }
    // Groups to auxes, FX sends and matrices; auxes to matrices.
    const sSender groups[] = {
        {MIX_SAFES, MIX_GROUP_CHANNEL, 0, MIX_GROUP_ONS, FX_SEND_GROUP_ONS},
        {MIX_SAFES, MIX_STEREO_GROUP_CHANNEL, 0, MIX_STEREO_GROUP_ONS, FX_SEND_STEREO_GROUP_ONS},
    };
    const eChannelStripType groupTypes[] = {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL};
    for (int kind = 0; kind < 2; ++kind)
    {
        for (UBYTE i = 0; i < CountOf(groupTypes[kind]); ++i)
        {
            pairSends(groups[kind], i, kGroupSends, kGroupLines, 0);
        }
    }
    const sSender auxes[] = {
        {MIX_SAFES, MIX_AUX_CHANNEL, 0, MIX_AUX_ONS, 0},
        {MIX_SAFES, MIX_STEREO_AUX_CHANNEL, 0, MIX_STEREO_AUX_ONS, 0},
    };
    const eChannelStripType auxTypes[] = {MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL};
    for (int kind = 0; kind < 2; ++kind)
    {
        for (UBYTE k = 0; k < CountOf(auxTypes[kind]); ++k)
        {
            pairSends(auxes[kind], k, kGroupSends + kFirstMatrixSend, kGroupLines - kFirstMatrixSend, 0);
        }
    }
    // DCA, then mute-group membership.
    for (const bool dca : {true, false})
    {
        const UBYTE groupCount = dca ? kNumberOfDCAs : kNumberOfMuteGroups;
        const eSafeFamily memberFamily = dca ? DCA_SAFES : MUTE_GROUP_SAFES;
        for (UBYTE d = 0; d < groupCount; ++d)
        {
            for (const sMemberLine& line : kMembers)
            {
                const UBYTE column = AssignmentColumn(line.mFamily, dca);
                for (UBYTE b = 0; b < CountOf(line.mCount); ++b)
                {
                    const UBYTE row = line.mFamily == INPUT_SAFES ? UBYTE(InputRow(b)) : line.mRow;
                    PairCells(GetCell(line.mFamily, column, d, row, b),
                              GetCell(memberFamily, line.mMemberColumn, b, 0, d));
                }
            }
        }
    }
    PairCells(GetCell(OTHER_PLACEHOLDER_COLUMN, 0, OTHER_STAGEBOX_RTA_CONTROL, 0),
              GetCell(MISC_COLUMN, 0, MISC_RTA_CONTROL, 0));
}

void cUISceneSafeManager::SetDynamicTwins(const cChannelProxyManager* proxies, const cSocketManager* sockets)
{
    if (proxies != nullptr)
    {
        for (cChannelProxy* proxy : proxies->GetProxies(INPUT_CHANNEL))
        {
            if (proxy == nullptr)
            {
                continue;
            }
            UpdateInputChannelPreampTwin(proxy);
            connect(proxy, &cChannelProxy::ReceivePointUpdated, this,
                    &cUISceneSafeManager::UpdateInputChannelPreampTwinSlot, Qt::UniqueConnection);
            const UBYTE n = Number(*proxy);
            if (cSceneSafeCell* const image = GetCell(INPUT_STEREO_IMAGE, 0, InputRow(n), n))
            {
                image->setExists(proxy->IsStereo() && proxy->IsLeftHandSide());
            }
        }
        for (eChannelStripType type : {MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL, MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL,
                                       MAIN_CHANNEL, MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL})
        {
            for (cChannelProxy* proxy : proxies->GetProxies(type))
            {
                if (proxy == nullptr)
                {
                    continue;
                }
                UpdateMixChannelPreampTwin(proxy);
                connect(proxy, &cChannelProxy::ReceivePointUpdated, this,
                        &cUISceneSafeManager::UpdateMixChannelPreampTwinSlot, Qt::UniqueConnection);
            }
        }
    }
    if (sockets != nullptr)
    {
        // Releases a view made for this walk when it goes.
        const ListModelHelper<cSocket> expander = sockets->GetInputSockets(cSocket::LOC_PZ);
        for (cSocket* socket : expander)
        {
            if (socket == nullptr)
            {
                continue;
            }
            connect(socket, &cSocket::ExistsChanged, this, &cUISceneSafeManager::UpdateSocketPreampSlot,
                    Qt::UniqueConnection);
            UpdateSocketPreamp(socket);
        }
    }
}

void cUISceneSafeManager::UpdateInputChannelPreampTwin(const cChannelProxy* proxy)
{
    if (proxy == nullptr)
    {
        return;
    }
    const UBYTE n = Number(*proxy);
    if (!proxy->IsStereo() || proxy->IsLeftHandSide())
    {
        PairPreampWithChannel(proxy->GetPreampSocket(), GetCell(INPUT_PREAMP_LEFT, 0, InputRow(n), n));
        if (!proxy->IsStereo())
        {
            if (cSceneSafeCell* const right = GetCell(INPUT_PREAMP_RIGHT, 0, InputRow(n), n))
            {
                right->setUniqueTwin(nullptr);
                right->setExists(false);
            }
        }
        return;
    }
    // The right half of a pair feeds the right preamp cell of its left half's row; without that
    // partner there is no row to pair.
    const cChannel* const partner = proxy->GetPairedChannel();
    if (partner == nullptr)
    {
        return;
    }
    const UBYTE p = UBYTE(partner->GetKey().mChannelStripTypeNumber);
    PairPreampWithChannel(proxy->GetPreampSocket(), GetCell(INPUT_PREAMP_RIGHT, 0, InputRow(p), p));
}

void cUISceneSafeManager::UpdateMixChannelPreampTwin(const cChannelProxy* proxy)
{
    if (proxy == nullptr)
    {
        DEBUG_ERR_TRACE("UpdateMixChannelPreampTwin with NULL Channel");
        return;
    }
    // The right half of a stereo mix has no channel of its own and no row: nothing changes. Read
    // as a channel number it would be mix 0 and pair that mix's cells.
    if (proxy->GetChannel() == nullptr)
    {
        return;
    }
    UBYTE offset = 0;
    const eMixRow row = GetMixTypeAndOffset(proxy->GetChannelNumber(), offset, mMixerConfiguration);
    if (row == NUMBER_OF_MIX_ROW_TYPES)
    {
        return;
    }
    PairPreampWithChannel(proxy->GetPreampSocket(), GetCell(MIX_EXTERNAL_INPUT_PREAMP_LEFT, 0, row, offset));
    cSceneSafeCell* const right = GetCell(MIX_EXTERNAL_INPUT_PREAMP_RIGHT, 0, row, offset);
    if (proxy->IsStereo())
    {
        const cChannel* const partner = proxy->GetPairedChannel();
        PairPreampWithChannel(partner != nullptr ? qobject_cast<cSocket*>(partner->GetPreampSocket()) : nullptr,
                              right);
    }
    else if (right != nullptr)
    {
        right->setUniqueTwin(nullptr);
        right->setExists(false);
    }
}

cSceneSafeCell* cUISceneSafeManager::GetSocketCell(const cSocket& socket) const
{
    UBYTE offset = 0;
    const eSocketRow row = GetRowTypeAndOffset(socket.GetLocation(), socket.GetNumber(), offset);
    return row < SOCKET_SAFE_NUMBER_OF_ROWS ? GetCell(SOCKET_PREAMP, 0, row, offset) : nullptr;
}

void cUISceneSafeManager::UpdateSocketPreamp(const cSocket* socket)
{
    if (socket == nullptr)
    {
        return;
    }
    if (cSceneSafeCell* const cell = GetSocketCell(*socket))
    {
        cell->setExists(HasPreampSource(*socket));
    }
}

void cUISceneSafeManager::PairPreampWithChannel(const cSocket* socket, cSceneSafeCell* channelCell)
{
    // No socket, no preamp: a channel not patched from anything has no twin.
    const bool qualifies =
        socket != nullptr &&
        ((HasPreampSource(*socket) && !socket->IsPendrixLocalDigitalSocket() &&
          (!socket->IsIOPortSocket() || socket->IsDanteSocket())) ||
         socket->IsKessrinSocket());
    if (!qualifies)
    {
        if (channelCell != nullptr)
        {
            channelCell->setUniqueTwin(nullptr);
            channelCell->setExists(false);
        }
        return;
    }
    cSceneSafeCell* const socketCell = GetSocketCell(*socket);
    if (channelCell == nullptr)
    {
        return;
    }
    if (socketCell == nullptr)
    {
        // A twin kept from an earlier patch would carry states to a socket that no longer feeds it.
        channelCell->setUniqueTwin(nullptr);
        channelCell->setExists(false);
        return;
    }
    channelCell->setUniqueTwin(socketCell);
    socketCell->addTwin(channelCell);
    if (!socketCell->GetExists())
    {
        channelCell->setExists(false);
        return;
    }
    channelCell->setExists(true);
    channelCell->setOnRF(socketCell->onRF());
    channelCell->setOnGS(socketCell->onGS());
    channelCell->setOnGSO(socketCell->onGSO());
    channelCell->setOnUF(socketCell->onUF());
    channelCell->setOnRoF(socketCell->onRoF());
}

void cUISceneSafeManager::UpdateInputChannelPreampTwinSlot()
{
    if (const auto* const proxy = qobject_cast<const cChannelProxy*>(sender()))
    {
        UpdateInputChannelPreampTwin(proxy);
    }
}

void cUISceneSafeManager::UpdateMixChannelPreampTwinSlot()
{
    // Another sender reads as no proxy, which the update traces.
    UpdateMixChannelPreampTwin(qobject_cast<const cChannelProxy*>(sender()));
}

void cUISceneSafeManager::UpdateSocketPreampSlot()
{
    if (const auto* const socket = qobject_cast<const cSocket*>(sender()))
    {
        UpdateSocketPreamp(socket);
    }
}
