// The Inputs, Mixes, DCAs and Mute Groups grids as the holder's safes-model
// manager builds them from its real channel proxies, over the configurations
// the in-process engine reports: header texts and order, banks, which Mix
// cells exist, channel renames, and what a reconfiguration keeps.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModels.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesGridsFixture.h"

#include <QAbstractItemModelTester>
#include <QPointer>

#include <vector>

using namespace nSafeTypes;

namespace
{
class cSafesChannelGridsTest : public cSafesGridsFixture
{
protected:
    // The node names of a header's children.
    static QStringList Names(const cSceneSafeHeader* header)
    {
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

struct sLayoutCase
{
    const char* mName;
    sMixerConfigurationSettings mConfiguration;
    QStringList mInputColumns;
    QStringList mInputRouting;
    QStringList mMixRows;
    QStringList mMixRouting;
};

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
    configuration.UpdateCache();
    return configuration;
}

QStringList Words(const char* text)
{
    return QString::fromLatin1(text).split(QLatin1Char('|'), Qt::SkipEmptyParts);
}
} // namespace

TEST_F(cSafesChannelGridsTest, HeadersFollowEachConfigurationInTheirOrderAndBanks)
{
    const char* const kInputWithMains =
        "Processing|Mute|Level|Main On|Pan|Routing|Direct Out|IEM / Wedge|DCA & Mute Grp|Name & Colour";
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
    for (const sLayoutCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        ASSERT_TRUE(c.mConfiguration.IsValid());
        Follow(c.mConfiguration);
        EXPECT_EQ(Children(Columns(INPUT_SAFES)), c.mInputColumns);
        EXPECT_EQ(Names(Child(Columns(INPUT_SAFES), QStringLiteral("Routing"))), c.mInputRouting);
        EXPECT_EQ(Names(Rows(MIX_SAFES)), c.mMixRows);
        EXPECT_EQ(Names(Child(Columns(MIX_SAFES), QStringLiteral("Routing"))), c.mMixRouting);
        // What every configuration has.
        EXPECT_EQ(Children(Rows(INPUT_SAFES)),
                  Words("Inputs 1-12|Inputs 13-24|Inputs 25-36|Inputs 37-48|Inputs 49-60|Inputs 61-64"));
        EXPECT_EQ(Children(Child(Child(Columns(INPUT_SAFES), QStringLiteral("DCA & Mute Grp")),
                                 QStringLiteral("Mute Grp 1-8"))),
                  Words("Mute Grp 1|Mute Grp 2|Mute Grp 3|Mute Grp 4|Mute Grp 5|Mute Grp 6|Mute Grp 7|Mute Grp 8"));
        EXPECT_EQ(Children(Child(Columns(INPUT_SAFES), QStringLiteral("DCA & Mute Grp"))),
                  Words("DCA 1-12|DCA 13-16|Mute Grp 1-8"));
        EXPECT_EQ(Names(Child(Columns(INPUT_SAFES), QStringLiteral("Processing"))),
                  Words("Mono/Left Preamp|Trim|Stereo Image|PreampModel|Filters|Gate|Insert Attr|PEQ|Comp|Delay"));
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
    for (int mode = nMixerConfig::NONE; mode <= nMixerConfig::LCR_PLUS; ++mode)
    {
        SCOPED_TRACE(mode);
        Follow(Counts(2, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::eMainMixMode(mode), false));
        const bool mains = kMains[mode] != 0;
        EXPECT_EQ(Children(Columns(INPUT_SAFES)).contains(QStringLiteral("Main On")), mains);
        EXPECT_EQ(Children(Columns(MIX_SAFES)).contains(QStringLiteral("Main On")), mains);
        const QStringList rows = Children(Rows(MIX_SAFES));
        EXPECT_EQ(rows.contains(QStringLiteral("Main 1-%1").arg(kMains[mode])), mains) << rows.join(',').toStdString();
        // Only a main makes this configuration count as having a stereo mix.
        cSceneSafeHeader* const preamp = Child(Columns(MIX_SAFES), QStringLiteral("Processing"))->GetChildHeaders()[0];
        EXPECT_EQ(preamp->displayName(), QStringLiteral("Ext In Preamp"));
        EXPECT_EQ(Children(preamp), mains ? Words("Left|Right") : QStringList());
        EXPECT_EQ(Safes()->GetCell(MIX_EXTERNAL_INPUT_PREAMP_RIGHT, 0, MIX_GROUP_CHANNEL, 0) != nullptr, mains);
    }
}

TEST_F(cSafesChannelGridsTest, MixCellsExistByTheirColumnAndRowTypes)
{
    Follow(Counts(1, 1, 1, 1, 1, 1, 1, 1, nMixerConfig::LR, true));
    struct sCell
    {
        eMixColumn mColumn;
        eMixRow mRow;
        bool mExists;
    };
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
        cSceneSafeCell* const cell = Safes()->GetCell(c.mColumn, 0, c.mRow, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->GetExists(), c.mExists);
    }
    // Without mixes the one dummy row's cells exist not.
    Follow(Counts(0, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::NONE, false));
    cSceneSafeCell* const dummy = Safes()->GetCell(MIX_GAIN, 0, MIX_NO_MIXES_DUMMY_ROW, 0);
    ASSERT_NE(dummy, nullptr);
    EXPECT_FALSE(dummy->GetExists());
    EXPECT_NE(Model(MIX_SAFES)->allNode(), nullptr);
}

TEST_F(cSafesChannelGridsTest, AStereoInputPairHasOneRowOneColumnAndTurnsThePreampIntoLeftAndRight)
{
    const sMixerConfigurationSettings configuration = Counts(2, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LR, true);
    Follow(configuration);
    cSceneSafeHeader* const processing = Child(Columns(INPUT_SAFES), QStringLiteral("Processing"));
    QPointer<cSceneSafeHeader> preamp = processing->GetChildHeaders()[0];
    EXPECT_EQ(preamp->displayName(), QStringLiteral("Preamp"));
    EXPECT_EQ(Safes()->GetCell(INPUT_PREAMP_RIGHT, 0, INPUT_CHANNEL_ROW, 0), nullptr);
    ASSERT_NE(Safes()->GetCell(INPUT_TRIM, 0, INPUT_CHANNEL_ROW, 1), nullptr);

    sInputConfigurationSettings pairs;
    pairs.mIsStereo[0] = true;
    Follow(configuration, pairs);
    // The same leaf, now "Left" under a "Preamp" group beside "Right".
    ASSERT_FALSE(preamp.isNull());
    EXPECT_EQ(preamp->displayName(), QStringLiteral("Left"));
    EXPECT_EQ(preamp->name(), QStringLiteral("Mono/Left Preamp"));
    cSceneSafeHeader* const group = Child(Child(Columns(INPUT_SAFES), QStringLiteral("Processing")),
                                          QStringLiteral("Preamp"));
    EXPECT_EQ(Children(group), Words("Left|Right"));
    EXPECT_NE(Safes()->GetCell(INPUT_PREAMP_RIGHT, 0, INPUT_CHANNEL_ROW, 0), nullptr);
    // Strip 1 is the pair's right leg: no row, no member or routing column, the bank texts unchanged.
    EXPECT_EQ(Safes()->GetCell(INPUT_TRIM, 0, INPUT_CHANNEL_ROW, 1), nullptr);
    EXPECT_NE(Safes()->GetCell(INPUT_TRIM, 0, INPUT_CHANNEL_ROW, 0), nullptr);
    cSceneSafeHeader* const firstRows = Rows(INPUT_SAFES)->GetChildHeaders()[0];
    EXPECT_EQ(firstRows->displayName(), QStringLiteral("Inputs 1-12"));
    EXPECT_EQ(firstRows->GetChildHeaderCount(), 11);
    cSceneSafeHeader* const inputs = Child(Child(Columns(DCA_SAFES), QStringLiteral("Members")),
                                           QStringLiteral("Input"));
    ASSERT_NE(inputs, nullptr);
    EXPECT_EQ(inputs->GetChildHeaders()[0]->displayName(), QStringLiteral("Input 1-12"));
    EXPECT_EQ(inputs->GetChildHeaders()[0]->GetChildHeaderCount(), 11);
    EXPECT_EQ(Safes()->GetCell(DCA_MEMBER_INPUT, 1, DCA_CHANNEL_ROW, 0), nullptr);
    EXPECT_NE(Safes()->GetCell(DCA_MEMBER_INPUT, 0, DCA_CHANNEL_ROW, 0), nullptr);
    EXPECT_EQ(Safes()->GetCell(MIX_INPUT_ONS, 1, MIX_AUX_CHANNEL, 0), nullptr);
    EXPECT_NE(Safes()->GetCell(MIX_INPUT_ONS, 0, MIX_AUX_CHANNEL, 0), nullptr);
}

TEST_F(cSafesChannelGridsTest, ARenameReachesTheDisplayNamesAtOnceAndTheNodeNamesStay)
{
    Follow(Counts(2, 0, 2, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    cChannelProxy* const aux = *mProxies->GetProxies(MONO_AUX_CHANNEL).begin();
    cChannelProxy* const input = *mProxies->GetProxies(INPUT_CHANNEL).begin();
    cChannelProxy* const dca = *mProxies->GetProxies(DCA_CHANNEL).begin();
    ASSERT_NE(aux->GetChannel(), nullptr);
    ASSERT_NE(input->GetChannel(), nullptr);
    ASSERT_NE(dca->GetChannel(), nullptr);
    const cSceneSafeHeader* const auxColumn = Child(Child(Child(Columns(INPUT_SAFES), QStringLiteral("Routing")),
                                                          QStringLiteral("Aux 1-2")),
                                                    aux->name());
    ASSERT_NE(auxColumn, nullptr);
    const cSceneSafeHeader* const inputRow = Rows(INPUT_SAFES)->GetChildHeaders()[0]->GetChildHeaders()[0];
    const cSceneSafeHeader* const dcaRow = Rows(DCA_SAFES)->GetChildHeaders()[0]->GetChildHeaders()[0];
    const cSceneSafeHeader* const auxRow = Rows(MIX_SAFES)->GetChildHeaders()[1]->GetChildHeaders()[0];
    const QString cells = QString::number(Model(INPUT_SAFES)->cells().size());

    // As the channel reports a new name from the console.
    emit aux->GetChannel()->NameChanged(QStringLiteral("Drum Fill"));
    emit input->GetChannel()->NameChanged(QStringLiteral("Kick"));
    emit dca->GetChannel()->NameChanged(QStringLiteral("Band"));
    EXPECT_EQ(auxColumn->displayName(), QStringLiteral("Drum Fill"));
    EXPECT_EQ(auxColumn->name(), QStringLiteral("Mono Aux 0"));
    EXPECT_EQ(auxRow->displayName(), QStringLiteral("Drum Fill"));
    EXPECT_EQ(inputRow->displayName(), QStringLiteral("Kick"));
    EXPECT_EQ(inputRow->name(), QStringLiteral("Input 0"));
    EXPECT_EQ(dcaRow->displayName(), QStringLiteral("Band"));
    EXPECT_EQ(dcaRow->name(), QStringLiteral("DCA 0"));
    EXPECT_EQ(QString::number(Model(INPUT_SAFES)->cells().size()), cells);
}

TEST_F(cSafesChannelGridsTest, AReconfigurationKeepsEverySurvivingHeaderAndCellAndReplacesOnlyChangedBanks)
{
    Follow(Counts(2, 0, 4, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    auto* const input = static_cast<cInputSafesModel*>(Model(INPUT_SAFES));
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
    cSceneSafeCell* const groupOn = Safes()->GetCell(INPUT_GROUP_ONS, 1, INPUT_CHANNEL_ROW, 3);
    cSceneSafeCell* const auxSend = Safes()->GetCell(INPUT_AUX_SENDS, 2, INPUT_CHANNEL_ROW, 5);
    ASSERT_NE(groupOn, nullptr);
    ASSERT_NE(auxSend, nullptr);
    groupOn->setOnGS(cSceneSafeNode::On);
    auxSend->setOnRF(cSceneSafeNode::On);
    QPointer<cSceneSafeHeader> auxBank = Child(Child(Columns(INPUT_SAFES), QStringLiteral("Routing")),
                                               QStringLiteral("Aux 1-4"));
    ASSERT_FALSE(auxBank.isNull());
    const QString auxBankKey = auxBank->Hash();

    Follow(Counts(2, 0, 5, 0, 0, 0, 0, 0, nMixerConfig::LR, true));
    // The aux bank has a fifth member: a new key, so a new header; so have its parents.
    int kept = 0;
    for (const auto& header : headers)
    {
        const cSceneSafeColumnHeader* const now = input->Nodes().GetColumnHeaders().value(header.first, nullptr);
        if (now != nullptr)
        {
            EXPECT_EQ(now, header.second.data()) << header.first.toStdString();
            ++kept;
        }
    }
    EXPECT_EQ(input->Nodes().GetColumnHeaders().value(auxBankKey, nullptr), nullptr);
    EXPECT_TRUE(auxBank.isNull());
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
    EXPECT_EQ(Safes()->GetCell(INPUT_AUX_SENDS, 2, INPUT_CHANNEL_ROW, 5), auxSend);
    EXPECT_EQ(auxSend->onRF(), cSceneSafeNode::On);
    EXPECT_NE(Safes()->GetCell(INPUT_AUX_SENDS, 4, INPUT_CHANNEL_ROW, 5), nullptr);
    EXPECT_EQ(Children(Child(Columns(INPUT_SAFES), QStringLiteral("Routing"))), Words("Grp 1-2|Aux 1-5"));
}

TEST_F(cSafesChannelGridsTest, TheSafesListKeepsItsFourteenRowsAcrossTenReconfigurations)
{
    QAbstractItemModel* const list = Models()->GetSafesModels();
    QAbstractItemModelTester tester(list, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<cSafesModel*> models;
    for (int row = 0; row < list->rowCount(); ++row)
    {
        models.push_back(Models()->GetSafesModels()->at(row));
    }
    ASSERT_EQ(models.size(), 14u);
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
            EXPECT_EQ(Models()->GetSafesModels()->at(row), models[size_t(row)]);
            EXPECT_NE(Models()->GetSafesModels()->at(row)->allNode(), nullptr);
        }
    }
}


TEST_F(cSafesChannelGridsTest, AStereoMixStartingOnAnOddBusHasItsRowAndColumns)
{
    // After one mono group the stereo group takes buses 1 and 2; without it, buses 0 and 1.
    for (UBYTE monoGroups : {1, 0})
    {
        SCOPED_TRACE(int(monoGroups));
        Follow(Counts(monoGroups, 1, 0, 1, 0, 0, 0, 0, nMixerConfig::NONE, false));
        EXPECT_NE(Safes()->GetCell(MIX_GAIN, 0, MIX_STEREO_GROUP_CHANNEL, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(MIX_GAIN, 0, MIX_STEREO_AUX_CHANNEL, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(INPUT_STEREO_GROUP_ONS, 0, INPUT_CHANNEL_ROW, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(INPUT_STEREO_AUX_PANS, 0, INPUT_CHANNEL_ROW, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(DCA_MEMBER_STEREO_GROUP, 0, DCA_CHANNEL_ROW, 0), nullptr);
        EXPECT_NE(Safes()->GetCell(MUTE_GROUP_MEMBER_STEREO_AUX, 0, MUTE_GROUP_CHANNEL_ROW, 0), nullptr);
    }
}
