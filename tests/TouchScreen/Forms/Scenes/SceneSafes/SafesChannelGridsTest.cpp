// The Inputs, Mixes, DCAs and Mute Groups grids as the holder's safes-model
// manager builds them from its real channel proxies, over the configurations
// the in-process engine reports: header texts and order, banks, which Mix
// cells exist, channel renames, and what a reconfiguration keeps.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesGridsFixture.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>

#include <algorithm>
#include <functional>

#include <vector>

using namespace nSafeTypes;

namespace
{
// Column and row roots are read from the model at each call, not kept, so a test can use the same
// helper before and after a Follow and compare what the grid held then with what it holds now.
class cSafesChannelGridsTest : public cSafesGridsFixture
{
protected:
    // The node names of a header's children.
    static QStringList Names(const cSceneSafeHeader* header)
    {
        // A null header gives an empty list, so a header that was not found shows up as a mismatch
        // with the expected texts instead of a crash. These are the node names, which can differ
        // from the texts on display: the left preamp leaf is named "Mono/Left Preamp" but reads
        // "Preamp" or "Left".
        QStringList names;
        for (int i = 0; header != nullptr && i < header->GetChildHeaderCount(); ++i)
        {
            names << header->GetChildHeaders()[i]->name();
        }
        return names;
    }
    cSceneSafeHeader* Columns(eSafeFamily family) const { return Root(Model(family)->columns()); }
    cSceneSafeHeader* Rows(eSafeFamily family) const { return Root(Model(family)->rows()); }
};

// One configuration with the header texts it must produce. The input columns are compared by
// display text, the other three lists by node name, so a lone mix appears in those as "Mono Group
// 0" whatever its channel is called.
struct sLayoutCase
{
    const char* mName;
    sMixerConfigurationSettings mConfiguration;
    QStringList mInputColumns;
    QStringList mInputRouting;
    QStringList mMixRows;
    QStringList mMixRouting;
};

// The counts come in pairs, mono before stereo, for groups, auxes, FX sends and matrices. A stereo
// mix takes two buses: Counts(4, 2, 8, 4, 4, 4, 2, 1, LR, true) is 4+4+8+8+4+8+2+2 = 40 buses, and
// the paired main adds 2 to make 42.
sMixerConfigurationSettings Counts(UBYTE monoGroups, UBYTE stereoGroups, UBYTE monoAuxes, UBYTE stereoAuxes,
                                   UBYTE monoFX, UBYTE stereoFX, UBYTE monoMatrices, UBYTE stereoMatrices,
                                   nMixerConfig::eMainMixMode mode, bool pairedMains)
{
    sMixerConfigurationSettings configuration;
    configuration.mNumberOfMonoGroups = monoGroups;
    configuration.mNumberOfStereoGroups = stereoGroups;
    configuration.mNumberOfMonoAuxes = monoAuxes;
    configuration.mNumberOfStereoAuxes = stereoAuxes;
    configuration.mNumberOfMonoFXSends = monoFX;
    configuration.mNumberOfStereoFXSends = stereoFX;
    configuration.mNumberOfMonoMatrices = monoMatrices;
    configuration.mNumberOfStereoMatrices = stereoMatrices;
    configuration.mMainMixMode = mode;
    configuration.mStereoLRChannels = pairedMains;
    // Comes after the last field is set, so that what it works out is based on the final counts
    // and mode.
    configuration.UpdateCache();
    return configuration;
}

// Splits at the bar only, so texts with spaces, slashes or ampersands stay whole: "IEM / Wedge|DCA
// & Mute Grp" gives two entries. Empty parts are dropped, so an empty text gives an empty list and
// not a list of one empty string.
QStringList Words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}
} // namespace

TEST_F(cSafesChannelGridsTest, HeadersFollowEachConfigurationInTheirOrderAndBanks)
{
    // Ten columns, against eight without mixes: "Main On" comes with a main, "Routing" with
    // something to route to.
    const char* const kInputWithMains =
        "Processing|Mute|Level|Main On|Pan|Routing|Direct Out|IEM / Wedge|DCA & Mute Grp|Name & Colour";
    // A kind with a single mix has no bank and stands under its own zero-based node name, while
    // two or more are grouped in banks with one-based texts. Banks end after twelve, so 13 auxes
    // give "Aux 1-12" and then "Aux 13-13", which stays a bank although it holds one. FX sends are
    // routing columns but have no row in the Mixes grid; the main is a row there but no routing
    // column.
    const sLayoutCase cases[] = {
        {"no mixes", Counts(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE, false),
         Words("Processing|Mute|Level|Pan|Direct Out|IEM / Wedge|DCA & Mute Grp|Name & Colour"), {},
         Words("No Mixes"), Words("Inputs|FXRet 1-12")},
        {"one of each", Counts(1, 1, 1, 1, 1, 1, 1, 1, nMixerConfig::LR, true), Words(kInputWithMains),
         Words("Mono Group 0|Stereo Group 0|Mono Aux 0|Stereo Aux 0|Mono FX 0|Stereo FX 0|Mono Matrix 0|"
               "Stereo Matrix 0"),
         Words("Mono Group 0|Stereo Group 0|Mono Aux 0|Stereo Aux 0|Main 0|Mono Matrix 0|Stereo Matrix 0"),
         Words("Inputs|FXRet 1-12|Mono Group 0|Stereo Group 0|Mono Aux 0|Stereo Aux 0|Mono FX 0|Stereo FX 0|"
               "Mono Matrix 0|Stereo Matrix 0")},
        {"13 auxes", Counts(0, 0, 13, 0, 0, 0, 0, 0, nMixerConfig::LR, true), Words(kInputWithMains),
         Words("Aux 1-12|Aux 13-13"), Words("Aux 1-12|Aux 13-13|Main 0"),
         Words("Inputs|FXRet 1-12|Aux 1-12|Aux 13-13")},
        {"42 buses", Counts(4, 2, 8, 4, 4, 4, 2, 1, nMixerConfig::LR, true), Words(kInputWithMains),
         Words("Grp 1-4|St Grp 1-2|Aux 1-8|St Aux 1-4|FX 1-4|St FX 1-4|Mtx 1-2|Stereo Matrix 0"),
         Words("Grp 1-4|St Grp 1-2|Aux 1-8|St Aux 1-4|Main 0|Mtx 1-2|Stereo Matrix 0"),
         Words("Inputs|FXRet 1-12|Grp 1-4|St Grp 1-2|Aux 1-8|St Aux 1-4|FX 1-4|St FX 1-4|Mtx 1-2|"
               "Stereo Matrix 0")},
    };
    // The cases run on the same holder one after another, so from the second on each layout is
    // reached by changing the previous one rather than by building from nothing.
    for (const sLayoutCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // Stops the test before an impossible set of counts reaches the engine, where a later
        // mismatch would be harder to trace to its cause.
        ASSERT_TRUE(c.mConfiguration.IsValid());
        Follow(c.mConfiguration);
        EXPECT_EQ(Children(Columns(INPUT_SAFES)), c.mInputColumns);
        EXPECT_EQ(Names(Child(Columns(INPUT_SAFES), QStringLiteral("Routing"))), c.mInputRouting);
        EXPECT_EQ(Names(Rows(MIX_SAFES)), c.mMixRows);
        EXPECT_EQ(Names(Child(Columns(MIX_SAFES), QStringLiteral("Routing"))), c.mMixRouting);
        // What every configuration has.
        EXPECT_EQ(Children(Rows(INPUT_SAFES)),
                  Words("Inputs 1-12|Inputs 13-24|Inputs 25-36|Inputs 37-48|Inputs 49-60|Inputs 61-64"));
        // The mute groups form one bank of eight here, next to the DCA banks, whereas in their own
        // grid below the eight rows stand directly under the root.
        EXPECT_EQ(Children(Child(Child(Columns(INPUT_SAFES), QStringLiteral("DCA & Mute Grp")),
                                 QStringLiteral("Mute Grp 1-8"))),
                  Words("Mute Grp 1|Mute Grp 2|Mute Grp 3|Mute Grp 4|Mute Grp 5|Mute Grp 6|Mute Grp 7|Mute Grp 8"));
        EXPECT_EQ(Children(Child(Columns(INPUT_SAFES), QStringLiteral("DCA & Mute Grp"))),
                  Words("DCA 1-12|DCA 13-16|Mute Grp 1-8"));
        // Compared by node name, since the first leaf keeps "Mono/Left Preamp" whether or not a
        // stereo input makes its display text change.
        EXPECT_EQ(Names(Child(Columns(INPUT_SAFES), QStringLiteral("Processing"))),
                  Words("Mono/Left Preamp|Trim|Stereo Image|PreampModel|Filters|Gate|Insert Attr|PEQ|Comp|Delay"));
        // Sixteen DCAs split after twelve, leaving four for the second bank. The 64 input rows
        // above follow the same rule: five banks of twelve make 60, and the sixth has the last
        // four.
        EXPECT_EQ(Children(Rows(DCA_SAFES)), Words("DCAs 1-12|DCAs 13-16"));
        EXPECT_EQ(Children(Columns(DCA_SAFES)), Words("Members|Level|Mute|Name & Colour"));
        EXPECT_EQ(Children(Rows(MUTE_GROUP_SAFES)),
                  Words("Mute Group 1|Mute Group 2|Mute Group 3|Mute Group 4|Mute Group 5|Mute Group 6|"
                        "Mute Group 7|Mute Group 8"));
        EXPECT_EQ(Children(Columns(MUTE_GROUP_SAFES)), Words("Members|Mute"));
    }
}

TEST_F(cSafesChannelGridsTest, TheMainModeDecidesMainOnTheMainRowsAndTheRightExternalPreamp)
{
    // The active mains of modes 0 to 6, each a mono strip here.
    const int kMains[] = {0, 2, 3, 3, 3, 6, 3};
    // The mode is also the index into kMains, so the enumerators from NONE to LCR_PLUS must run
    // from 0 to 6 without a gap. A mode added to that range needs its own entry in the table.
    for (int mode = nMixerConfig::NONE; mode <= nMixerConfig::LCR_PLUS; ++mode)
    {
        SCOPED_TRACE(mode);
        Follow(Counts(2, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::eMainMixMode(mode), false));
        const bool mains = kMains[mode] != 0;
        EXPECT_EQ(Children(Columns(INPUT_SAFES)).contains(QStringLiteral("Main On")), mains);
        EXPECT_EQ(Children(Columns(MIX_SAFES)).contains(QStringLiteral("Main On")), mains);
        const QStringList rows = Children(Rows(MIX_SAFES));
        // The bank text ends in the number of mains: mode 1 must show "Main 1-2" and mode 5 "Main
        // 1-6". Mode 0 looks for "Main 1-0", which must not be there.
        EXPECT_EQ(rows.contains(QStringLiteral("Main 1-%1").arg(kMains[mode])), mains) << rows.join(',').toStdString();
        // Only a main makes this configuration count as having a stereo mix.
        cSceneSafeHeader* const preamp = Child(Columns(MIX_SAFES), QStringLiteral("Processing"))->GetChildHeaders()[0];
        EXPECT_EQ(preamp->displayName(), QStringLiteral("Ext In Preamp"));
        // The text "Ext In Preamp" is the same in both forms. Without mains it belongs to a leaf,
        // so there are no children; with mains it belongs to a group that holds the two legs.
        EXPECT_EQ(Children(preamp), mains ? Words("Left|Right") : QStringList());
        // This asks whether the cell object is there at all, which depends on the Right column. It
        // says nothing of GetExists(): a mono group row has no right preamp leg, so its cell can
        // be present and still not exist.
        EXPECT_EQ(Safes()->GetCell(MIX_EXTERNAL_INPUT_PREAMP_RIGHT, 0, MIX_GROUP_CHANNEL, 0) != nullptr, mains);
    }
}

TEST_F(cSafesChannelGridsTest, MixCellsExistByTheirColumnAndRowTypes)
{
    // One mix of each kind, so that index 0 is valid for each column and row type named in the
    // table.
    Follow(Counts(1, 1, 1, 1, 1, 1, 1, 1, nMixerConfig::LR, true));
    struct sCell
    {
        eMixColumn mColumn;
        eMixRow mRow;
        bool mExists;
    };
    // Whether a cell exists depends on the pair, not on the column or row alone. A mono group row
    // has no pan to a mono aux but does have one to a stereo aux, and the mono aux's pan does
    // exist on a stereo matrix row. The main column has a cell on a stereo group row but none on
    // the main's own row.
    const sCell cells[] = {
        {MIX_GAIN, MIX_AUX_CHANNEL, true},
        {MIX_EXTERNAL_INPUT_PREAMP_RIGHT, MIX_GROUP_CHANNEL, false},
        // A stereo main's preamp cells follow the sockets that feed its legs: unpatched here, they exist not.
        {MIX_EXTERNAL_INPUT_PREAMP_RIGHT, MIX_MAIN_CHANNEL, false},
        {MIX_IMAGE_CONTROL, MIX_STEREO_AUX_CHANNEL, false},
        {MIX_INPUT_SENDS, MIX_GROUP_CHANNEL, false},
        {MIX_INPUT_SENDS, MIX_MATRIX_CHANNEL, true},
        {MIX_AUX_PANS, MIX_STEREO_MATRIX_CHANNEL, true},
        {MIX_AUX_PANS, MIX_GROUP_CHANNEL, false},
        {MIX_STEREO_AUX_PANS, MIX_GROUP_CHANNEL, true},
        {MIX_FX_SENDS, MIX_AUX_CHANNEL, false},
        {MIX_MAIN, MIX_STEREO_GROUP_CHANNEL, true},
        {MIX_MAIN, MIX_MAIN_CHANNEL, false},
        {MIX_MATRIX_ONS, MIX_MAIN_CHANNEL, true},
        {MIX_SOURCE_SELECT, MIX_STEREO_AUX_CHANNEL, true},
        {MIX_SOURCE_SELECT, MIX_MATRIX_CHANNEL, false},
    };
    for (const sCell& c : cells)
    {
        SCOPED_TRACE(int(c.mColumn) * 10 + int(c.mRow));
        // The arguments are column type, column index, row type and row index. A pair that makes
        // no sense still has a cell object, so null is a failure here and the answer is in
        // GetExists().
        cSceneSafeCell* const cell = Safes()->GetCell(c.mColumn, 0, c.mRow, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetExists(), c.mExists);
    }
    // Without mixes the one dummy row's cells exist not.
    Follow(Counts(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE, false));
    cSceneSafeCell* const dummy = Safes()->GetCell(MIX_GAIN, 0, MIX_NO_MIXES_DUMMY_ROW, 0);
    ASSERT_NE(dummy, nullptr);
    EXPECT_FALSE(dummy->GetExists());
    // The grid keeps its All node even when its only row is the dummy one, so code that starts
    // from that node still finds it.
    EXPECT_NE(Model(MIX_SAFES)->allNode(), nullptr);
}

TEST_F(cSafesChannelGridsTest, AStereoInputPairHasOneRowOneColumnAndTurnsThePreampIntoLeftAndRight)
{
    const sMixerConfigurationSettings configuration = Counts(2, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LR, true);
    Follow(configuration);
    cSceneSafeHeader* const processing = Child(Columns(INPUT_SAFES), QStringLiteral("Processing"));
    // Held weakly because the second Follow could delete the header. A plain pointer could not
    // tell a leaf that survived from one that was replaced.
    QPointer<cSceneSafeHeader> preamp = processing->GetChildHeaders()[0];
    EXPECT_EQ(preamp->displayName(), QStringLiteral("Preamp"));
    // No right leg column without a stereo input, so there is no cell object to find; the next
    // check shows that strip 1 still has a row of its own at this point.
    EXPECT_EQ(Safes()->GetCell(INPUT_PREAMP_RIGHT, 0, INPUT_CHANNEL_ROW, 0), nullptr);
    ASSERT_NE(Safes()->GetCell(INPUT_TRIM, 0, INPUT_CHANNEL_ROW, 1), nullptr);

    // The flag is indexed by pair and not by strip: entry 0 joins strips 0 and 1.
    sInputConfigurationSettings pairs;
    pairs.mIsStereo[0] = true;
    Follow(configuration, pairs);
    // The same leaf, now "Left" under a "Preamp" group beside "Right".
    ASSERT_FALSE(preamp.isNull());
    EXPECT_EQ(preamp->displayName(), QStringLiteral("Left"));
    // Only the display text changes with the pairing. The node name stays the same, and the header
    // object with it.
    EXPECT_EQ(preamp->name(), QStringLiteral("Mono/Left Preamp"));
    // The tree is one level deeper now: Processing holds the group "Preamp", and the group holds
    // the leaf that used to stand in its place.
    cSceneSafeHeader* const group = Child(Child(Columns(INPUT_SAFES), QStringLiteral("Processing")),
                                          QStringLiteral("Preamp"));
    EXPECT_EQ(Children(group), Words("Left|Right"));
    EXPECT_NE(Safes()->GetCell(INPUT_PREAMP_RIGHT, 0, INPUT_CHANNEL_ROW, 0), nullptr);
    // Strip 1 is the pair's right leg: no row, no member or routing column, the bank texts unchanged.
    EXPECT_EQ(Safes()->GetCell(INPUT_TRIM, 0, INPUT_CHANNEL_ROW, 1), nullptr);
    EXPECT_NE(Safes()->GetCell(INPUT_TRIM, 0, INPUT_CHANNEL_ROW, 0), nullptr);
    cSceneSafeHeader* const firstRows = Rows(INPUT_SAFES)->GetChildHeaders()[0];
    EXPECT_EQ(firstRows->displayName(), QStringLiteral("Inputs 1-12"));
    // Strips 0 to 11 without strip 1 leave eleven rows. The bank text counts strips and not rows,
    // so it still says 1-12.
    EXPECT_EQ(firstRows->GetChildHeaderCount(), 11);
    cSceneSafeHeader* const inputs = Child(Child(Columns(DCA_SAFES), QStringLiteral("Members")),
                                           QStringLiteral("Input"));
    // The next two lines dereference the header, so the test must stop here if it is not found.
    ASSERT_NE(inputs, nullptr);
    EXPECT_EQ(inputs->GetChildHeaders()[0]->displayName(), QStringLiteral("Input 1-12"));
    EXPECT_EQ(inputs->GetChildHeaders()[0]->GetChildHeaderCount(), 11);
    // The right leg must be gone wherever inputs are columns: among the DCA members and in the
    // routing part of the Mixes grid. Each null is checked next to strip 0's cell, which shows
    // that only the one strip dropped out and not the whole column type.
    EXPECT_EQ(Safes()->GetCell(DCA_MEMBER_INPUT, 1, DCA_CHANNEL_ROW, 0), nullptr);
    EXPECT_NE(Safes()->GetCell(DCA_MEMBER_INPUT, 0, DCA_CHANNEL_ROW, 0), nullptr);
    EXPECT_EQ(Safes()->GetCell(MIX_INPUT_ONS, 1, MIX_AUX_CHANNEL, 0), nullptr);
    EXPECT_NE(Safes()->GetCell(MIX_INPUT_ONS, 0, MIX_AUX_CHANNEL, 0), nullptr);
}

TEST_F(cSafesChannelGridsTest, ARenameReachesTheDisplayNamesAtOnceAndTheNodeNamesStay)
{
    Follow(Counts(2, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    // The first proxy of each kind is taken as channel 0, which the node names "Mono Aux 0",
    // "Input 0" and "DCA 0" below confirm.
    cChannelProxy* const aux = *mProxies->GetProxies(MONO_AUX_CHANNEL).begin();
    cChannelProxy* const input = *mProxies->GetProxies(INPUT_CHANNEL).begin();
    cChannelProxy* const dca = *mProxies->GetProxies(DCA_CHANNEL).begin();
    // The signals below are emitted on the channels behind the proxies, so a proxy without a
    // channel has to stop the test here.
    ASSERT_NE(aux->GetChannel(), nullptr);
    ASSERT_NE(input->GetChannel(), nullptr);
    ASSERT_NE(dca->GetChannel(), nullptr);
    // The header pointers are taken before the renames and read after them, so the checks prove
    // that existing headers change their text in place. Headers built anew would not satisfy them.
    const cSceneSafeHeader* const auxColumn = Child(Child(Child(Columns(INPUT_SAFES), QStringLiteral("Routing")),
                                                          QStringLiteral("Aux 1-2")),
                                                    aux->name());
    ASSERT_NE(auxColumn, nullptr);
    const cSceneSafeHeader* const inputRow = Rows(INPUT_SAFES)->GetChildHeaders()[0]->GetChildHeaders()[0];
    const cSceneSafeHeader* const dcaRow = Rows(DCA_SAFES)->GetChildHeaders()[0]->GetChildHeaders()[0];
    // With two groups and two auxes the Mixes rows start with the bank "Grp 1-2", so index 1 is
    // the aux bank and its first child is aux 0.
    const cSceneSafeHeader* const auxRow = Rows(MIX_SAFES)->GetChildHeaders()[1]->GetChildHeaders()[0];
    const QString cells = QString::number(Model(INPUT_SAFES)->cells().size());

    // As the channel reports a new name from the console.
    emit aux->GetChannel()->NameChanged(QStringLiteral("Drum Fill"));
    emit input->GetChannel()->NameChanged(QStringLiteral("Kick"));
    emit dca->GetChannel()->NameChanged(QStringLiteral("Band"));
    // No events are processed between the signals and these checks, so the new text has to arrive
    // within the emit itself. A queued connection or a posted update would fail here.
    EXPECT_EQ(auxColumn->displayName(), QStringLiteral("Drum Fill"));
    EXPECT_EQ(auxColumn->name(), QStringLiteral("Mono Aux 0"));
    // The same aux is a column in the Inputs grid and a row in the Mixes grid, so one signal has
    // to reach headers of two models.
    EXPECT_EQ(auxRow->displayName(), QStringLiteral("Drum Fill"));
    EXPECT_EQ(inputRow->displayName(), QStringLiteral("Kick"));
    EXPECT_EQ(inputRow->name(), QStringLiteral("Input 0"));
    EXPECT_EQ(dcaRow->displayName(), QStringLiteral("Band"));
    EXPECT_EQ(dcaRow->name(), QStringLiteral("DCA 0"));
    // A rename must not add or drop cells: the count is the one taken before the signals.
    EXPECT_EQ(QString::number(Model(INPUT_SAFES)->cells().size()), cells);
}

TEST_F(cSafesChannelGridsTest, AReconfigurationKeepsEverySurvivingHeaderAndCellAndReplacesOnlyChangedBanks)
{
    Follow(Counts(2, 0, 4, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    // The base model does not offer Nodes() here, so the cast is needed; it relies on the
    // INPUT_SAFES entry being a cInputSafesModel.
    auto* const input = static_cast<cInputSafesModel*>(Model(INPUT_SAFES));
    // Keys are copied and the headers held weakly, so after the change the test can look up the
    // same key and also tell whether the old object was deleted.
    std::vector<std::pair<QString, QPointer<cSceneSafeHeader>>> headers;
    for (auto it = input->Nodes().GetColumnHeaders().cbegin(); it != input->Nodes().GetColumnHeaders().cend(); ++it)
    {
        headers.emplace_back(it.key(), it.value());
    }
    std::vector<std::pair<QString, QPointer<cSceneSafeCell>>> cells;
    for (auto it = input->cells().cbegin(); it != input->cells().cend(); ++it)
    {
        cells.emplace_back(it.key(), it.value());
    }
    // Group 1 on strip 3 lies in a bank that does not change, aux 2 on strip 5 in the one that is
    // replaced. Setting a different safe on each shows that both the leaf cells and their values
    // outlive the change.
    cSceneSafeCell* const groupOn = Safes()->GetCell(INPUT_GROUP_ONS, 1, INPUT_CHANNEL_ROW, 3);
    cSceneSafeCell* const auxSend = Safes()->GetCell(INPUT_AUX_SENDS, 2, INPUT_CHANNEL_ROW, 5);
    ASSERT_NE(groupOn, nullptr);
    ASSERT_NE(auxSend, nullptr);
    groupOn->setOnGS(cSceneSafeNode::On);
    auxSend->setOnRF(cSceneSafeNode::On);
    QPointer<cSceneSafeHeader> auxBank = Child(Child(Columns(INPUT_SAFES), QStringLiteral("Routing")),
                                               QStringLiteral("Aux 1-4"));
    ASSERT_FALSE(auxBank.isNull());
    // Copied now because the bank is expected to be deleted, after which its key could no longer
    // be asked for.
    const QString auxBankKey = auxBank->Hash();
    const QPointer<cSceneSafeHeader> routing = Child(Columns(INPUT_SAFES), QStringLiteral("Routing"));
    const QPointer<cSceneSafeNode> columnsRoot = Columns(INPUT_SAFES);
    // A cell's key is its column's key, a bar and its row's key. This one is where the whole
    // Routing group meets the root of the rows.
    const QPointer<cSceneSafeCell> routingAll = input->cells().value(routing->Hash() + QStringLiteral("|_All Rows"));
    ASSERT_FALSE(routingAll.isNull());

    Follow(Counts(2, 0, 5, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    // The aux bank has a fifth member: a new name, so a new header; its parents stay, with their cells.
    EXPECT_EQ(Child(Columns(INPUT_SAFES), QStringLiteral("Routing")), routing.data());
    EXPECT_EQ(Columns(INPUT_SAFES), columnsRoot.data());
    EXPECT_EQ(input->cells().value(routing->Hash() + QStringLiteral("|_All Rows")), routingAll.data());
    int kept = 0;
    for (const auto& header : headers)
    {
        // A key that is gone gives null and is skipped. A key that is still there must lead to the
        // object it led to before, so a header deleted and built again under the same key counts
        // as a failure.
        const cSceneSafeColumnHeader* const now = input->Nodes().GetColumnHeaders().value(header.first, nullptr);
        if (now != nullptr)
        {
            EXPECT_EQ(now, header.second.data()) << header.first.toStdString();
            ++kept;
        }
    }
    EXPECT_EQ(input->Nodes().GetColumnHeaders().value(auxBankKey, nullptr), nullptr);
    // The old bank must be gone from memory as well as from the map, otherwise each
    // reconfiguration would leave headers behind.
    EXPECT_TRUE(auxBank.isNull());
    // Keeps the loop above from passing without comparing anything: at most seven of the earlier
    // column headers may have lost their key.
    EXPECT_GT(kept, int(headers.size()) - 8);
    for (const auto& cell : cells)
    {
        if (input->cells().contains(cell.first))
        {
            EXPECT_EQ(input->cells().value(cell.first), cell.second.data()) << cell.first.toStdString();
        }
    }
    EXPECT_EQ(Safes()->GetCell(INPUT_GROUP_ONS, 1, INPUT_CHANNEL_ROW, 3), groupOn);
    EXPECT_EQ(groupOn->onGS(), cSceneSafeNode::On);
    // Aux 2 now hangs under "Aux 1-5" instead of "Aux 1-4", yet its cell is the same object and
    // still has its safe: replacing a bank moves the leaves to the new one and does not rebuild
    // them.
    EXPECT_EQ(Safes()->GetCell(INPUT_AUX_SENDS, 2, INPUT_CHANNEL_ROW, 5), auxSend);
    EXPECT_EQ(auxSend->onRF(), cSceneSafeNode::On);
    EXPECT_NE(Safes()->GetCell(INPUT_AUX_SENDS, 4, INPUT_CHANNEL_ROW, 5), nullptr);
    EXPECT_EQ(Children(Child(Columns(INPUT_SAFES), QStringLiteral("Routing"))), Words("Grp 1-2|Aux 1-5"));
}

TEST_F(cSafesChannelGridsTest, TheSafesListKeepsItsFourteenRowsAcrossTenReconfigurations)
{
    QAbstractItemModel* const list = Models()->GetSafesModels();
    // The tester checks the list's signals and indexes during each reconfiguration below and
    // aborts the run at the first breach of the item model rules.
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    // Taken before the first change, so the loop below compares each row with the object that
    // stood there at the start.
    std::vector<cSafesModel*> models;
    for (int row = 0; row < list->rowCount(); ++row)
    {
        models.push_back(Models()->GetSafesModels()->at(row));
    }
    ASSERT_EQ(models.size(), 14u);
    // Each entry differs from the one before it, so each step really changes the layout. The
    // sequence goes from no mixes to all kinds and comes back through a layout with mains only.
    const sMixerConfigurationSettings configurations[] = {
        Counts(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE, false), Counts(1, 1, 1, 1, 1, 1, 1, 1, nMixerConfig::LR, true),
        Counts(0, 0, 13, 0, 0, 0, 0, 0, nMixerConfig::LR, true),   Counts(4, 2, 8, 4, 4, 4, 2, 1, nMixerConfig::LR, true),
        Counts(2, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LRM, false),  Counts(0, 4, 0, 4, 0, 2, 0, 2, nMixerConfig::LCR, false),
        Counts(8, 0, 8, 0, 4, 0, 4, 0, nMixerConfig::SURR_5P1, false),
        Counts(1, 0, 1, 0, 1, 0, 1, 0, nMixerConfig::LCR_PLUS, false),
        Counts(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR, true),    Counts(2, 0, 4, 0, 0, 0, 0, 0, nMixerConfig::LRM_SUM, false),
    };
    for (const sMixerConfigurationSettings& configuration : configurations)
    {
        ASSERT_TRUE(configuration.IsValid());
        Follow(configuration);
        ASSERT_EQ(list->rowCount(), 14);
        for (int row = 0; row < 14; ++row)
        {
            // The models themselves are permanent and only their trees change, so a view that
            // holds a model or a row number stays valid through a reconfiguration.
            EXPECT_EQ(Models()->GetSafesModels()->at(row), models[size_t(row)]);
            EXPECT_NE(Models()->GetSafesModels()->at(row)->allNode(), nullptr);
        }
    }
}


namespace
{
// Until every recomputation has climbed to its root: each climbs one level per pass.
void Drain()
{
    // A fixed number of passes and no test for completion, so 64 also limits how deep a tree may
    // be for this to settle it fully.
    for (int pass = 0; pass < 64; ++pass)
    {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QString KeyOf(const cSceneSafeNode* node)
{
    // Null and nodes that are not headers give an empty key. The isHeader() test has to come
    // before the cast, which checks nothing itself.
    return node != nullptr && node->isHeader() ? static_cast<const cSceneSafeHeader*>(node)->Hash() : QString();
}

// What the views read of one grid, in order: each header's key, names, place, span and fold state
// down both trees, then each cell by key with its headers, parents, children, existence, four of its
// values and whether it is the All cell.
QStringList Reading(const cSafesModel* model)
{
    QStringList lines;
    // Held in a std::function so that the lambda can call itself for the children. The depth
    // becomes indentation, so a header that moved to another level reads differently even if its
    // key and texts are the same.
    std::function<void(const cSceneSafeHeader*, int)> header = [&](const cSceneSafeHeader* h, int depth) {
        lines << QStringLiteral("%1%2 %3/%4 at %5 span %6 %7 %8")
                     .arg(QString(depth, QLatin1Char(' ')), h->Hash(), h->name(), h->displayName())
                     .arg(h->offset())
                     .arg(h->rowCount())
                     .arg(h->folded() ? QStringLiteral("folded") : QStringLiteral("open"))
                     .arg(h->allUnfoldedOrRoot());
        for (int i = 0; i < h->GetChildHeaderCount(); ++i)
        {
            if (const cSceneSafeHeader* const child = h->GetChildHeaders()[i])
            {
                header(child, depth + 1);
            }
        }
    };
    for (const cSceneSafeNode* root : {model->columns(), model->rows()})
    {
        if (root != nullptr)
        {
            header(static_cast<const cSceneSafeHeader*>(root), 0);
        }
    }
    // The reverse of the grid's own map. Two managers have different objects for the same cell, so
    // addresses cannot be compared and parents and children have to be written as keys.
    QHash<const cSceneSafeNode*, QString> keys;
    for (auto it = model->cells().cbegin(); it != model->cells().cend(); ++it)
    {
        keys.insert(it.value(), it.key());
    }
    // A dash stands for no parent. A pointer the grid does not list gets a text of its own, so a
    // link to a dropped cell stands out in the reading.
    const auto key = [&keys](const cSceneSafeNode* node) {
        return node == nullptr ? QStringLiteral("-") : keys.value(node, QStringLiteral("not a cell of the grid"));
    };
    QStringList cells;
    for (auto it = model->cells().cbegin(); it != model->cells().cend(); ++it)
    {
        const cSceneSafeCell* const cell = it.value();
        QStringList children;
        for (const cSceneSafeNode* child : cell->GetChildren())
        {
            children << key(child);
        }
        // Children and cells are sorted, so the order in which they happened to be added does not
        // count. Header lines are left as they come, because there the order is what a view shows.
        children.sort();
        // Not the overlay: the engine's, which the holder's grids load and a second manager never hears.
        cells << QStringLiteral("%1 = %2|%3 up %4 %5 [%6] exists %7 values %8%9%10%11 all %12")
                     .arg(it.key(), KeyOf(cell->columnHeader()), KeyOf(cell->rowHeader()),
                          key(cell->GetColumnParent()), key(cell->GetRowParent()), children.join(QLatin1Char(',')))
                     .arg(cell->GetExists())
                     .arg(cell->onGS())
                     .arg(cell->onRF())
                     .arg(cell->onUF())
                     .arg(cell->onRoF())
                     .arg(cell->IsAllCell());
    }
    cells.sort();
    return lines + cells;
}
} // namespace

TEST_F(cSafesChannelGridsTest, GridsSwitchedBackAndForthReadAsGridsBuiltFromNothing)
{
    QAbstractItemModel* const list = Models()->GetSafesModels();
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    const sMixerConfigurationSettings first = Counts(4, 2, 8, 4, 4, 4, 2, 1, nMixerConfig::LR, true);
    // Aux index 7 is the last of eight in the first layout and has no place among the four here,
    // while index 0 is in both. The stereo groups grow from two to four meanwhile, so each switch
    // both adds and drops headers.
    const sMixerConfigurationSettings second = Counts(2, 4, 4, 6, 2, 2, 4, 0, nMixerConfig::LR, true);
    ASSERT_TRUE(first.IsValid() && second.IsValid());
    Follow(first);
    // A mix leaf that only the first layout has, set as the engine would, and one both have.
    cSceneSafeCell* const onlyFirst = Safes()->GetCell(MIX_GAIN, 0, MIX_AUX_CHANNEL, 7);
    cSceneSafeCell* const both = Safes()->GetCell(MIX_GAIN, 0, MIX_AUX_CHANNEL, 0);
    ASSERT_NE(onlyFirst, nullptr);
    ASSERT_NE(both, nullptr);
    const QPointer<cSceneSafeCell> parked = onlyFirst;
    const QString bothKey = Model(MIX_SAFES)->cells().key(both);
    onlyFirst->setOnGS(cSceneSafeNode::On);
    both->setOnRF(cSceneSafeNode::On);
    const QPointer<cSceneSafeHeader> mixRows = Rows(MIX_SAFES);
    // With the Follow after the loop this makes four switches, so the leaf found only in the first
    // layout is dropped and brought back twice.
    for (const sMixerConfigurationSettings* configuration : {&second, &first, &second})
    {
        Follow(*configuration);
        ASSERT_EQ(list->rowCount(), 14);
        EXPECT_EQ(Rows(MIX_SAFES), mixRows.data()) << "the roots stay";
        EXPECT_EQ(Safes()->GetCell(MIX_GAIN, 0, MIX_AUX_CHANNEL, 0), both);
        EXPECT_EQ(Model(MIX_SAFES)->cells().key(both), bothKey);
        EXPECT_EQ(both->onRF(), cSceneSafeNode::On) << "a kept cell keeps its safe";
    }
    Follow(first);
    // The leaf came back as it was dropped: the same object, with none of its old state.
    ASSERT_FALSE(parked.isNull());
    EXPECT_EQ(Safes()->GetCell(MIX_GAIN, 0, MIX_AUX_CHANNEL, 7), parked.data());
    // A dropped cell is kept aside and used again, so its values must be cleared on the way: the
    // safe set before the first switch must not reappear.
    EXPECT_EQ(parked->onGS(), cSceneSafeNode::Off);

    // Beside a manager that builds the same layout from nothing, every grid reads alike.
    both->setOnRF(cSceneSafeNode::Off);
    // A new manager starts without safes, so the one on the kept cell had to be cleared first, and
    // that change must climb to the roots before anything is read.
    Drain();
    // Must be created after the last Follow, since it builds its grids from the configuration the
    // engine reports at that moment. It gets its own passes to settle.
    cSafesModelManager fresh;
    Drain();
    ASSERT_EQ(fresh.GetSafesModels()->count(), 14);
    for (int row = 0; row < 14; ++row)
    {
        const cSafesModel* const switched = Models()->GetSafesModels()->at(row);
        SCOPED_TRACE(switched->name().toStdString());
        const QStringList expected = Reading(fresh.GetSafesModels()->at(row));
        const QStringList read = Reading(switched);
        EXPECT_EQ(read.size(), expected.size());
        // Lines are compared by position, so one extra line shifts all that follow. Stopping at
        // three differences per grid keeps such a failure readable.
        int told = 0;
        for (int line = 0; line < std::min(read.size(), expected.size()) && told < 3; ++line)
        {
            if (read[line] != expected[line])
            {
                ADD_FAILURE() << "line " << line << ": " << read[line].toStdString() << "\n  built from nothing: "
                              << expected[line].toStdString();
                ++told;
            }
        }
    }
}

namespace
{
// Every recomputation handed to any node while a watch is set.
int gDelivered = 0;
// A free function with a global counter, as the watch has no other way to reach the test's own
// variables. The test sets the counter to zero just before it installs the watch.
void CountDelivery(const cSceneSafeNode*, int)
{
    ++gDelivered;
}
} // namespace

TEST_F(cSafesChannelGridsTest, ARebuildOfTheSameLayoutTouchesNoNodeOfAnyGrid)
{
    Follow(Counts(4, 2, 8, 4, 4, 4, 2, 1, nMixerConfig::LR, true));
    cSceneSafeCell* const set = Safes()->GetCell(MIX_GAIN, 0, MIX_AUX_CHANNEL, 0);
    ASSERT_NE(set, nullptr);
    set->setOnGS(cSceneSafeNode::On);
    // A recomputation climbs a level a pass: enough passes for the deepest grid.
    const auto settleAll = [] {
        for (int pass = 0; pass < 16; ++pass)
        {
            Settle();
        }
    };
    // Recomputations left over from the Follow and from the safe just set must be finished before
    // the watch starts, or they would be counted against the rebuild.
    settleAll();
    // Every node of the fourteen grids under its key, and whatever any of them signals.
    std::vector<std::pair<QString, QPointer<cSceneSafeNode>>> before;
    // Serves as the context of all the connections, so they end with it when the test returns and
    // no later signal can reach the local counter.
    QObject listener;
    int signalled = 0;
    const auto listen = [&](cSceneSafeNode* node) {
        const auto count = [&signalled] { ++signalled; };
        for (const auto signal : {&cSceneSafeNode::onRFChanged, &cSceneSafeNode::onGSChanged,
                                  &cSceneSafeNode::onGSOChanged, &cSceneSafeNode::onUFChanged,
                                  &cSceneSafeNode::onRoFChanged})
        {
            QObject::connect(node, signal, &listener, count);
        }
        QObject::connect(node, &cSceneSafeNode::existsChanged, &listener, count);
        QObject::connect(node, &cSceneSafeNode::childrenChanged, &listener, count);
    };
    int grids = 0;
    for (int row = 0; row < Models()->GetSafesModels()->count(); ++row)
    {
        cSafesModel* const model = Models()->GetSafesModels()->at(row);
        // Only grids with cells count, so the check for fourteen below makes sure that no grid
        // passes simply by having nothing to signal.
        grids += model->cells().isEmpty() ? 0 : 1;
        for (auto it = model->cells().cbegin(); it != model->cells().cend(); ++it)
        {
            before.emplace_back(model->name() + it.key(), it.value());
            listen(it.value());
        }
        std::function<void(cSceneSafeHeader*)> headers = [&](cSceneSafeHeader* header) {
            before.emplace_back(model->name() + header->Hash(), header);
            listen(header);
            for (int i = 0; i < header->GetChildHeaderCount(); ++i)
            {
                if (cSceneSafeHeader* const child = header->GetChildHeaders()[i])
                {
                    headers(child);
                }
            }
        };
        for (cSceneSafeNode* root : {model->columns(), model->rows()})
        {
            if (root != nullptr)
            {
                headers(static_cast<cSceneSafeHeader*>(root));
            }
        }
    }
    ASSERT_EQ(grids, 14);
    ASSERT_GT(before.size(), 30000u);
    QSignalSpy cellsChanged(Model(MIX_SAFES), &cSafesModel::cellsChanged);

    gDelivered = 0;
    // The watch stays on while the events are processed, because recomputations arrive as posted
    // events after the rebuild has returned. It is then taken off, so that later tests do not run
    // with it.
    cSceneSafeNode::SetDeliveryWatch(&CountDelivery);
    Models()->InputConfigChanged();
    settleAll();
    cSceneSafeNode::SetDeliveryWatch(nullptr);
    EXPECT_EQ(cellsChanged.count(), 1) << "the model still announces its rebuild";
    EXPECT_EQ(gDelivered, 0) << "no node had anything to recompute";
    EXPECT_EQ(signalled, 0) << "no value, existence or child list changed";
    int gone = 0;
    for (const auto& node : before)
    {
        // A deleted node turns its weak pointer null. This finds nodes that were replaced by equal
        // ones without any signal from the old object.
        gone += node.second.isNull() ? 1 : 0;
    }
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(Safes()->GetCell(MIX_GAIN, 0, MIX_AUX_CHANNEL, 0), set);
    EXPECT_EQ(set->onGS(), cSceneSafeNode::On);
}

TEST_F(cSafesChannelGridsTest, AStereoMixStartingOnAnOddBusHasItsRowAndColumns)
{
    // After one mono group the stereo group takes buses 1 and 2; without it, buses 0 and 1.
    for (UBYTE monoGroups : {1, 0})
    {
        SCOPED_TRACE(int(monoGroups));
        Follow(Counts(monoGroups, 1, 0, 1, 0, 0, 0, 0, nMixerConfig::NONE, false));
        // The indexes count stereo mixes of a kind and not buses, so 0 is right for both layouts.
        // The checks cover the mix as a row of its own grid, as a routing column of the inputs and
        // as a member column of the DCAs and mute groups.
        EXPECT_NE(Safes()->GetCell(MIX_GAIN, 0, MIX_STEREO_GROUP_CHANNEL, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(MIX_GAIN, 0, MIX_STEREO_AUX_CHANNEL, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(INPUT_STEREO_GROUP_ONS, 0, INPUT_CHANNEL_ROW, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(INPUT_STEREO_AUX_PANS, 0, INPUT_CHANNEL_ROW, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(DCA_MEMBER_STEREO_GROUP, 0, DCA_CHANNEL_ROW, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(MUTE_GROUP_MEMBER_STEREO_AUX, 0, MUTE_GROUP_CHANNEL_ROW, 0), nullptr);
    }
}
