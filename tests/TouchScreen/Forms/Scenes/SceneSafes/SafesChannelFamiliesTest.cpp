// The safes families built from the holder's real channel proxies beside the
// in-process engine: the FX send, FX return and MIDI trees for mixer
// configurations (banks, texts, "No FX Sends", which cells exist, names that
// follow the channels), and the preamp twins on the holder's real sockets and
// patching: two channels on one socket, re-patching, a socket that stops
// existing, the unique connections and senders of another class.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCellImpl.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesTreeText.h"

#include <memory>
#include <vector>

using namespace nSafeTypes;
using namespace nSafesTreeText;

namespace
{
typedef cSceneSafeCellImpl<UBYTE, UBYTE> tCell;

class cSafesChannelFamiliesTest : public cHolderChannelsFixture
{
protected:
    void TearDown() override
    {
        mModels.clear();
        mCells.clear();
        mSafes.reset();
        Settle();
        cHolderChannelsFixture::TearDown();
    }
    // The engine runs the configuration and the holder's channels and proxies follow it, every mix
    // proxy on its channel; a scene-safe manager of the test's own takes it too.
    void Take(const sMixerConfigurationSettings& configuration)
    {
        ASSERT_TRUE(configuration.IsValid());
        ChannelsFollow(configuration);
        const eChannelStripType mixes[] = {MONO_GROUP_CHANNEL,   STEREO_GROUP_CHANNEL,   MONO_AUX_CHANNEL,
                                           STEREO_AUX_CHANNEL,   MONO_FX_SEND_CHANNEL,   STEREO_FX_SEND_CHANNEL,
                                           MONO_MATRIX_CHANNEL,  STEREO_MATRIX_CHANNEL};
        ASSERT_TRUE(WaitUntil([&] {
            Settle();
            for (eChannelStripType type : mixes)
            {
                const cChannelProxyList& list = mProxies->GetProxies(type);
                if (list.size() != configuration.GetNumberOfChannels(type))
                {
                    return false;
                }
                for (cChannelProxy* proxy : list)
                {
                    if (proxy == nullptr || !proxy->IsLeftHandSide())
                    {
                        return false;
                    }
                }
            }
            return true;
        }));
        mSafes->MixerConfigChanged(configuration);
    }
    template <class T>
    T* Model()
    {
        mModels.push_back(std::make_unique<T>(mSafes.get(), nullptr));
        return static_cast<T*>(mModels.back().get());
    }
    cChannelProxy* Proxy(eChannelStripType type, int number) const
    {
        int i = 0;
        for (cChannelProxy* proxy : mProxies->GetProxies(type))
        {
            if (i++ == number)
            {
                return proxy;
            }
        }
        return nullptr;
    }
    // A leaf cell of the test's own, registered with the manager.
    cSceneSafeCell* Cell(eSafeFamily family, UBYTE column, UBYTE columnIndex, UBYTE row, UBYTE rowIndex)
    {
        mCells.push_back(std::make_unique<tCell>(nullptr, nullptr, true, nullptr));
        mSafes->RegisterCell(family, column, columnIndex, row, rowIndex, mCells.back().get());
        return mCells.back().get();
    }
    // Patches the input channel from the socket's send point.
    void Patch(UBYTE input, cSocket* socket)
    {
        cChannel* const channel = Proxy(INPUT_CHANNEL, input)->GetChannel();
        ASSERT_NE(channel, nullptr);
        ASSERT_FALSE(socket->GetClaimedSendPoints().isEmpty());
        channel->SetInputSource(socket->GetClaimedSendPoints().front(), nullptr);
        Settle();
        ASSERT_EQ(channel->GetPreampSocket(), socket);
    }
    cSocket* LocalInput(int number) const
    {
        return mHolder->GetSocketManager()->GetSocket(cSocket::LOC_LOCAL, cSocket::Input, number);
    }

    std::unique_ptr<cUISceneSafeManager> mSafes = std::make_unique<cUISceneSafeManager>();
    std::vector<std::unique_ptr<cSafesModel>> mModels;
    std::vector<std::unique_ptr<tCell>> mCells;
};
} // namespace

TEST_F(cSafesChannelFamiliesTest, FXSendRowsFollowTheConfiguration)
{
    // Stereo mixes start on even buses: the mono counts before them are even.
    struct sCase
    {
        UBYTE mGroups;
        UBYTE mMono;
        UBYTE mStereo;
        // Row lines after "All Rows", the channel names left out of leaves.
        QStringList mRows;
    };
    const sCase cases[] = {
        {0, 0, 0, {"  No FX Sends 0,0;"}},
        {1, 1, 0, {"  * 1,0;"}},
        {0, 2, 1, {"  FXSends 1-2", "    * 1,0;", "    * 1,1;", "  * 2,0;"}},
        {2, 4, 2, {"  FXSends 1-4", "    * 1,0;", "    * 1,1;", "    * 1,2;", "    * 1,3;", "  StFXSends 1-2",
                "    * 2,0;", "    * 2,1;"}},
    };
    cFXSendSafesModel* const model = Model<cFXSendSafesModel>();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << int(c.mMono) << " mono, " << int(c.mStereo) << " stereo");
        Take(Configuration(c.mGroups, 0, 0, 0, c.mMono, c.mStereo, 0, 0, nMixerConfig::LR, true));
        model->Rebuild(mProxies, nullptr);
        QStringList rows = Tree(model->rows()).mid(1);
        for (QString& line : rows)
        {
            // A leaf's display name is its channel's name, which the engine chooses.
            if (line.endsWith(QLatin1Char(';')) && !line.contains(QStringLiteral("No FX Sends")))
            {
                const int indent = line.size() - line.trimmed().size();
                line = QString(indent, QLatin1Char(' ')) + QStringLiteral("* ") + line.section(QLatin1Char(' '), -1);
            }
        }
        EXPECT_EQ(rows, c.mRows);
        // 19 columns a stereo row, 15 a mono row (no pans); the dummy row none.
        int expected = 0;
        const int routingColumns = 64 + 12 + c.mGroups;
        expected += c.mMono * (5 + 16 + 8 + routingColumns * 2);
        expected += c.mStereo * (5 + 16 + 8 + routingColumns * 3);
        EXPECT_EQ(LeafCells(*model, true), expected);
    }
    // A mono row lacks exactly the pan cells.
    ASSERT_NE(mSafes->GetCell(FX_SEND_INPUT_ONS, 5, FX_SEND_CHANNEL, 0), nullptr);
    EXPECT_TRUE(mSafes->GetCell(FX_SEND_INPUT_ONS, 5, FX_SEND_CHANNEL, 0)->GetExists());
    EXPECT_FALSE(mSafes->GetCell(FX_SEND_INPUT_PANS, 5, FX_SEND_CHANNEL, 0)->GetExists());
    EXPECT_FALSE(mSafes->GetCell(FX_SEND_GROUP_PANS, 0, FX_SEND_CHANNEL, 3)->GetExists());
    EXPECT_TRUE(mSafes->GetCell(FX_SEND_GROUP_PANS, 0, FX_SEND_STEREO_CHANNEL, 1)->GetExists());
    EXPECT_TRUE(mSafes->GetCell(FX_SEND_FX_RETURN_PANS, 11, FX_SEND_STEREO_CHANNEL, 0)->GetExists());
}

TEST_F(cSafesChannelFamiliesTest, FXSendColumnsBankTheRoutingAndKeepTheAssignments)
{
    Take(Configuration(1, 0, 1, 0, 2, 0, 0, 0, nMixerConfig::LR, true));
    cFXSendSafesModel* const model = Model<cFXSendSafesModel>();
    model->Rebuild(mProxies, nullptr);
    EXPECT_EQ(TopLevel(model->columns()), QStringList({"Level", "Mute", "Routing", "Source Point", "IEM / Wedge",
                                                        "DCAs & Mute Grps", "Name & Colour"}));
    const QStringList columns = Tree(model->columns());
    QStringList banks;
    for (const QString& line : columns)
    {
        if (line.startsWith(QStringLiteral("    ")) && !line.startsWith(QStringLiteral("     ")))
        {
            banks.push_back(line.trimmed());
        }
    }
    // Under "Routing" and "DCAs & Mute Grps"; the single mono group's channel group stands alone.
    const QString group = Proxy(MONO_GROUP_CHANNEL, 0)->name();
    EXPECT_EQ(banks, QStringList({"Inputs 1-12", "Inputs 13-24", "Inputs 25-36", "Inputs 37-48", "Inputs 49-60",
                                  "Inputs 61-64", "FXRet 1-12", group, "DCAs 1-12", "DCAs 13-16",
                                  "Mute Grp 1-8"}));
    // An input's group holds "Sends", "On", "Pan" in that order, indexed by the input's number.
    const int input = columns.indexOf(QStringLiteral("      ") + Proxy(INPUT_CHANNEL, 13)->name());
    ASSERT_GE(input, 0);
    EXPECT_EQ(columns.mid(input + 1, 3), QStringList({"        Sends 3,13;", "        On 2,13;", "        Pan 4,13;"}));
    const int mono = columns.indexOf(QStringLiteral("    ") + group);
    EXPECT_EQ(columns.mid(mono + 1, 3), QStringList({"      Sends 9,0;", "      On 8,0;", "      Pan 10,0;"}));
    const int dca = columns.indexOf(QStringLiteral("    DCAs 13-16"));
    EXPECT_EQ(columns[dca + 1], QStringLiteral("      %1 15,12;").arg(Proxy(DCA_CHANNEL, 12)->name()));
    EXPECT_EQ(columns.indexOf(QStringLiteral("      Mute Grp 8 16,7;")), columns.indexOf("    Mute Grp 1-8") + 8);

    // A new name reaches the channel group at once; its node name and its leaves stay.
    cSceneSafeHeader* const header =
        static_cast<cSceneSafeHeader*>(mSafes->GetCell(FX_SEND_INPUT_ONS, 13, FX_SEND_CHANNEL, 0)->columnHeader());
    ASSERT_NE(header, nullptr);
    // The channel group over its three leaves is keyed by its node name.
    cSceneSafeHeader* const channelGroup = header->ParentHeader();
    ASSERT_NE(channelGroup, nullptr);
    EXPECT_EQ(channelGroup->GetChildHeaderCount(), 3);
    EXPECT_EQ(model->Nodes().GetColumnHeaders().value(HashHeaderGroup(channelGroup->name())), channelGroup);
    const QString nodeName = channelGroup->name();
    emit Proxy(INPUT_CHANNEL, 13)->GetChannel()->NameChanged(QStringLiteral("Kick In"));
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return channelGroup->displayName() == QStringLiteral("Kick In");
    }));
    EXPECT_EQ(channelGroup->name(), nodeName);
    EXPECT_EQ(header->displayName(), QStringLiteral("On"));
    // A rebuild keeps the header and one connection: the name still follows.
    model->Rebuild(mProxies, nullptr);
    Settle();
    emit Proxy(INPUT_CHANNEL, 13)->GetChannel()->NameChanged(QStringLiteral("Kick Out"));
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return channelGroup->displayName() == QStringLiteral("Kick Out");
    }));
}

TEST_F(cSafesChannelFamiliesTest, FXReturnColumnsRouteToEveryMixKind)
{
    struct sCase
    {
        sMixerConfigurationSettings mConfiguration;
        // Lines under "Routing" one level down; a channel header by its proxy.
        std::vector<std::pair<eChannelStripType, QString>> mRouting;
    };
    const sCase cases[] = {
        {Configuration(13, 0, 1, 2, 0, 0, 2, 0, nMixerConfig::LR, true),
         {{NO_CHANNEL, "Grp 1-12"}, {NO_CHANNEL, "Grp 13-13"}, {MONO_AUX_CHANNEL, ""}, {NO_CHANNEL, "St Aux 1-2"},
          {NO_CHANNEL, "Mtx 1-2"}}},
        {Configuration(0, 1, 0, 0, 2, 1, 0, 1, nMixerConfig::LR, true),
         {{STEREO_GROUP_CHANNEL, " 4,0;"}, {NO_CHANNEL, "FX 1-2"}, {STEREO_FX_SEND_CHANNEL, ""},
          {STEREO_MATRIX_CHANNEL, ""}}},
        {Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true), {}},
    };
    cFXReturnSafesModel* const model = Model<cFXReturnSafesModel>();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mRouting.size());
        Take(c.mConfiguration);
        model->Rebuild(mProxies, nullptr);
        QStringList top{"Mute", "Level", "Main On", "Pan", "Routing", "IEM / Wedge", "DCAs & Mute Grps",
                        "Name & Colour"};
        if (c.mRouting.empty())
        {
            top.removeAll(QStringLiteral("Routing"));
        }
        EXPECT_EQ(TopLevel(model->columns()), top);
        const QStringList columns = Tree(model->columns());
        QStringList routing;
        const int start = columns.indexOf(QStringLiteral("  Routing"));
        for (int i = start + 1; start >= 0 && i < columns.size() && columns[i].startsWith(QStringLiteral("    "));
             ++i)
        {
            if (!columns[i].startsWith(QStringLiteral("     ")))
            {
                routing.push_back(columns[i].trimmed());
            }
        }
        QStringList expected;
        for (const auto& line : c.mRouting)
        {
            expected.push_back(line.first == NO_CHANNEL ? line.second : Proxy(line.first, 0)->name() + line.second);
        }
        EXPECT_EQ(routing, expected);
        // All 12 FX returns under one bank, every cell existing.
        const QStringList rows = Tree(model->rows());
        ASSERT_EQ(rows.size(), 14);
        EXPECT_EQ(rows[1], QStringLiteral("  FXRet 1-12"));
        EXPECT_EQ(rows[13], QStringLiteral("    %1 0,11;").arg(Proxy(FX_RETURN_CHANNEL, 11)->name()));
        EXPECT_EQ(LeafCells(*model, true), LeafCells(*model));
    }
    // A group's column is a leaf named after it; a stereo aux's holds "Sends", "On", "Pan".
    Take(Configuration(2, 0, 0, 1, 0, 0, 0, 0, nMixerConfig::LR, true));
    model->Rebuild(mProxies, nullptr);
    const QStringList columns = Tree(model->columns());
    EXPECT_TRUE(columns.contains(QStringLiteral("      %1 3,1;").arg(Proxy(MONO_GROUP_CHANNEL, 1)->name())));
    const int aux = columns.indexOf(QStringLiteral("    ") + Proxy(STEREO_AUX_CHANNEL, 0)->name());
    ASSERT_GE(aux, 0);
    EXPECT_EQ(columns.mid(aux + 1, 3), QStringList({"      Sends 8,0;", "      On 7,0;", "      Pan 9,0;"}));
    EXPECT_NE(mSafes->GetCell(FX_RETURN_MAIN, 0, FX_RETURN_CHANNEL_ROW, 11), nullptr);
    EXPECT_NE(mSafes->GetCell(FX_RETURN_STEREO_AUX_PANS, 0, FX_RETURN_CHANNEL_ROW, 0), nullptr);
}

TEST_F(cSafesChannelFamiliesTest, MIDIRowsAreTheLeftHandStripsInBanks)
{
    Take(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    cMIDISafesModel* const model = Model<cMIDISafesModel>();
    model->Rebuild(mProxies, nullptr);
    ASSERT_EQ(mProxies->GetProxies(MIDI_CHANNEL).size(), 32);
    ASSERT_TRUE(Proxy(MIDI_CHANNEL, 31)->IsLeftHandSide());
    EXPECT_EQ(TopLevel(model->rows()), QStringList({"MIDI 1-12", "MIDI 13-24", "MIDI 25-32"}));
    EXPECT_EQ(Leaves(model->rows()).size(), 32);
    EXPECT_EQ(LeafCells(*model, true), 64);
    cSceneSafeCell* const cell = mSafes->GetCell(MIDI_NAME_AND_COLOUR, 0, MIDI_CHANNEL_ROW, 31);
    ASSERT_NE(cell, nullptr);
    auto* const row = static_cast<cSceneSafeHeader*>(cell->rowHeader());
    EXPECT_EQ(row->displayName(), Proxy(MIDI_CHANNEL, 31)->name());
    EXPECT_EQ(row->name(), Proxy(MIDI_CHANNEL, 31)->GetConsistentUniqueName());
}

TEST_F(cSafesChannelFamiliesTest, InputsOnOneSocketAreTwinsOfItsCellAndFollowRepatching)
{
    Take(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    Model<cSocketSafesModel>()->Rebuild(nullptr, nullptr);
    cSocket* const first = LocalInput(3);
    cSocket* const second = LocalInput(5);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    for (cSocket* socket : {first, second})
    {
        socket->SetSocketType(cSocket::SOCKET_XLR);
        socket->setExists(true);
        ASSERT_TRUE(socket->HasPreamp());
    }
    cSceneSafeCell* const firstCell = mSafes->GetCell(SOCKET_PREAMP, 0, SOCKET_ANALOGUE, 3);
    cSceneSafeCell* const secondCell = mSafes->GetCell(SOCKET_PREAMP, 0, SOCKET_ANALOGUE, 5);
    // Inputs 0 and 13 (row types 0 and 1), both mono.
    cSceneSafeCell* const left0 = Cell(INPUT_SAFES, INPUT_PREAMP_LEFT, 0, 0, 0);
    cSceneSafeCell* const right0 = Cell(INPUT_SAFES, INPUT_PREAMP_RIGHT, 0, 0, 0);
    cSceneSafeCell* const left13 = Cell(INPUT_SAFES, INPUT_PREAMP_LEFT, 0, 1, 13);
    cSceneSafeCell* const image13 = Cell(INPUT_SAFES, INPUT_STEREO_IMAGE, 0, 1, 13);
    right0->setUniqueTwin(firstCell);
    Patch(0, first);
    Patch(13, first);
    firstCell->setOnUF(cSceneSafeNode::On);
    mSafes->SetDynamicTwins(mProxies, mHolder->GetSocketManager());
    EXPECT_EQ(left0->GetUniqueTwin(), firstCell);
    EXPECT_EQ(left13->GetUniqueTwin(), firstCell);
    EXPECT_EQ(firstCell->GetTwins().size(), 2);
    EXPECT_TRUE(left0->GetExists());
    EXPECT_EQ(left13->onUF(), cSceneSafeNode::On) << "a paired channel cell takes the socket's states";
    EXPECT_FALSE(right0->GetExists()) << "a mono input has no right preamp";
    EXPECT_EQ(right0->GetUniqueTwin(), nullptr);
    EXPECT_FALSE(image13->GetExists()) << "a mono input has no stereo image";
    // One channel's state reaches the socket and the other channel on it.
    left0->setOnRF(cSceneSafeNode::On);
    EXPECT_EQ(firstCell->onRF(), cSceneSafeNode::On);
    EXPECT_EQ(left13->onRF(), cSceneSafeNode::On);
    firstCell->setOnGS(cSceneSafeNode::On);
    EXPECT_EQ(left0->onGS(), cSceneSafeNode::On);
    EXPECT_EQ(left13->onGS(), cSceneSafeNode::On);

    // Re-patching input 13 moves its twin through the proxy's signal alone.
    cChannel* const channel = Proxy(INPUT_CHANNEL, 13)->GetChannel();
    channel->SetInputSource(second->GetClaimedSendPoints().front(), nullptr);
    ASSERT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return left13->GetUniqueTwin() == secondCell;
    }));
    EXPECT_EQ(firstCell->GetTwins().size(), 1);
    EXPECT_TRUE(secondCell->GetTwins().contains(left13));
    EXPECT_EQ(left13->onGS(), secondCell->onGS());
    left0->setOnRoF(cSceneSafeNode::On);
    EXPECT_EQ(left13->onRoF(), cSceneSafeNode::Off);

    // A socket with no preamp leaves the channel cell without twin, not existing.
    second->setExists(false);
    ASSERT_FALSE(second->HasPreamp());
    mSafes->SetDynamicTwins(mProxies, mHolder->GetSocketManager());
    EXPECT_EQ(left13->GetUniqueTwin(), nullptr);
    EXPECT_FALSE(left13->GetExists());
}

TEST_F(cSafesChannelFamiliesTest, AnExpanderSocketsCellFollowsItsExistence)
{
    Take(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    Model<cSocketSafesModel>()->Rebuild(nullptr, nullptr);
    cSocket* const socket = mHolder->GetSocketManager()->GetSocket(cSocket::LOC_PZ, cSocket::Input, 2);
    ASSERT_NE(socket, nullptr);
    socket->SetSocketType(cSocket::SOCKET_AES);
    socket->setExists(true);
    cSceneSafeCell* const cell = mSafes->GetCell(SOCKET_PREAMP, 0, SOCKET_PZ, 2);
    cSceneSafeCell* const left = Cell(INPUT_SAFES, INPUT_PREAMP_LEFT, 0, 0, 4);
    Patch(4, socket);
    mSafes->SetDynamicTwins(mProxies, mHolder->GetSocketManager());
    EXPECT_TRUE(cell->GetExists()) << "an AES input carries a preamp safe";
    EXPECT_EQ(left->GetUniqueTwin(), cell);
    EXPECT_TRUE(left->GetExists());
    // The socket stops existing: its cell follows through the signal; the next pairing drops the channel's.
    socket->setExists(false);
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return !cell->GetExists();
    }));
    mSafes->SetDynamicTwins(mProxies, mHolder->GetSocketManager());
    EXPECT_FALSE(left->GetExists());
    socket->setExists(true);
    EXPECT_TRUE(WaitUntil([&] {
        QCoreApplication::processEvents();
        return cell->GetExists();
    }));
}

TEST_F(cSafesChannelFamiliesTest, AnUnpatchedOrDigitalSourceGivesNoPreampTwin)
{
    Take(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    Model<cSocketSafesModel>()->Rebuild(nullptr, nullptr);
    cSceneSafeCell* const unpatched = Cell(INPUT_SAFES, INPUT_PREAMP_LEFT, 0, 0, 7);
    cChannel* const channel = Proxy(INPUT_CHANNEL, 7)->GetChannel();
    ASSERT_NE(channel, nullptr);
    channel->SetInputSource(mHolder->GetAudioSendReceivePointManager()->GetMutedSendPoint(), nullptr);
    Settle();
    mSafes->SetDynamicTwins(mProxies, mHolder->GetSocketManager());
    EXPECT_EQ(unpatched->GetUniqueTwin(), nullptr);
    EXPECT_FALSE(unpatched->GetExists());
    // Straight: no socket never qualifies, and a socket outside the preamp rows pairs nothing.
    cSceneSafeCell* const straight = Cell(INPUT_SAFES, INPUT_PREAMP_LEFT, 0, 0, 8);
    mSafes->PairPreampWithChannel(nullptr, straight);
    EXPECT_FALSE(straight->GetExists());
    mSafes->PairPreampWithChannel(nullptr, nullptr);
    const QList<cSocket*> local = mHolder->GetSocketManager()->SocketList(cSocket::LOC_LOCAL, cSocket::Input);
    for (cSocket* socket : local)
    {
        if (socket != nullptr && socket->IsPendrixLocalDigitalSocket())
        {
            SCOPED_TRACE(int(socket->GetNumber()));
            straight->setExists(true);
            mSafes->PairPreampWithChannel(socket, straight);
            EXPECT_FALSE(straight->GetExists());
            EXPECT_EQ(straight->GetUniqueTwin(), nullptr);
        }
    }
}

TEST_F(cSafesChannelFamiliesTest, ConnectionsAreUniqueAndOtherSendersChangeNothing)
{
    Take(Configuration(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    // The left main is not patched from a preamp: each run of its slot clears its preamp cell, which
    // the counter below sets again, so that every run is seen.
    cChannelProxy* const main = Proxy(MAIN_CHANNEL, 0);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(main->GetChannel(), nullptr);
    cSceneSafeCell* const preamp = Cell(MIX_SAFES, MIX_EXTERNAL_INPUT_PREAMP_LEFT, 0, MIX_MAIN_CHANNEL, 0);
    preamp->setExists(true);
    int runs = 0;
    QObject::connect(preamp, &cSceneSafeNode::existsChanged, preamp, [&](bool exists) {
        if (!exists)
        {
            ++runs;
            preamp->setExists(true);
        }
    });
    const auto heard = [&] {
        const int before = runs;
        emit main->ReceivePointUpdated();
        Settle();
        return runs - before;
    };
    EXPECT_EQ(heard(), 0) << "not connected before the twins are set";
    mSafes->SetDynamicTwins(mProxies, mHolder->GetSocketManager());
    EXPECT_EQ(heard(), 1);
    mSafes->SetDynamicTwins(mProxies, mHolder->GetSocketManager());
    mSafes->SetDynamicTwins(mProxies, mHolder->GetSocketManager());
    EXPECT_EQ(heard(), 1) << "a rerun adds no connection";
    // The right main of a paired LR has no channel: its slot changes nothing and traces nothing.
    cChannelProxy* const right = Proxy(MAIN_CHANNEL, 1);
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->GetChannel(), nullptr);
    const std::string trace = "UpdateMixChannelPreampTwin with NULL Channel";
    const int before = mLog.CountErrors(trace);
    emit right->ReceivePointUpdated();
    Settle();
    EXPECT_EQ(mLog.CountErrors(trace), before);
    EXPECT_TRUE(preamp->GetExists());

    // A sender of another class: the input and socket slots do nothing, the mix slot traces.
    cSceneSafeCell* const left = Cell(INPUT_SAFES, INPUT_PREAMP_LEFT, 0, 0, 0);
    left->setExists(true);
    QObject other;
    QObject::connect(&other, &QObject::objectNameChanged, mSafes.get(),
                     &cUISceneSafeManager::UpdateInputChannelPreampTwinSlot);
    QObject::connect(&other, &QObject::objectNameChanged, mSafes.get(),
                     &cUISceneSafeManager::UpdateSocketPreampSlot);
    QObject::connect(&other, &QObject::objectNameChanged, mSafes.get(),
                     &cUISceneSafeManager::UpdateMixChannelPreampTwinSlot);
    other.setObjectName(QStringLiteral("not a proxy"));
    EXPECT_TRUE(left->GetExists());
    EXPECT_EQ(mLog.CountErrors(trace), before + 1);
    mSafes->UpdateMixChannelPreampTwin(nullptr);
    EXPECT_EQ(mLog.CountErrors(trace), before + 2);
}
