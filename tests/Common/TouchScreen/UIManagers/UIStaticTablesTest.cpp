// The touch screen's constant tables row by row, and lupdate over their
// source: every translated text in its context, each with its comment.
#include "Common/TouchScreen/UIManagers/UIStaticTables.h"
#include "tests/Support/Lupdate.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <map>

namespace
{
// The expected rows are written out here again rather than derived from the table, so a change to
// either one shows up as a difference.
TEST(UIStaticTablesTest, RUVModesRowByRowAndTheirLookUp)
{
    struct sRow
    {
        bool mRedundancy;
        int mSplit;
        const char* mName;
        const char* mDescriptionStart;
    };
    const sRow rows[NUMBER_OF_RUV_MODES] = {
        {true, 0, "1- Redundancy On", "Used for two cable redundant backup\nAuto switches"},
        {false, 0, "2- Redundancy Off: In1-64 from Link1", "Link 1 (inputs 1-64) Example:\n- 64 channel split"},
        {false, 1, "3- Redundancy Off: In1-32 Link1, 33-64 Link2", "Link 1 (inputs 1-32):\n- 32 input channels"},
    };
    for (int mode = 0; mode < NUMBER_OF_RUV_MODES; ++mode)
    {
        // The mode doubles as the index into the table, so the rows must stand in the order of the
        // enum.
        const sRUVModeInfo& info = nRUVModes::Table()[size_t(mode)];
        EXPECT_EQ(info.mMode, eRUVMode(mode));
        EXPECT_EQ(info.mRedundancy, rows[mode].mRedundancy) << mode;
        EXPECT_EQ(info.mInputSplit, rows[mode].mSplit) << mode;
        EXPECT_EQ(info.mName, QString::fromUtf8(rows[mode].mName)) << mode;
        EXPECT_TRUE(info.mDescription.startsWith(QString::fromUtf8(rows[mode].mDescriptionStart))) << mode;
        // It starts as a value that is no mode, so the look-up must really write its answer.
        eRUVMode found = NUMBER_OF_RUV_MODES;
        EXPECT_TRUE(nRUVModes::FindMode(rows[mode].mRedundancy, rows[mode].mSplit, found));
        EXPECT_EQ(found, eRUVMode(mode));
    }
    EXPECT_TRUE(nRUVModes::Table()[2].mDescription.endsWith("Plus 64 output channels (same as Link 1)"));
    // Redundancy with a split input matches no row: the card keeps its mode.
    eRUVMode kept = RUV_MODE_SPLIT;
    // A look-up without a match returns false and must leave the output alone, because the
    // caller's present mode is in it.
    EXPECT_FALSE(nRUVModes::FindMode(true, 1, kept));
    EXPECT_EQ(kept, RUV_MODE_SPLIT);
}

TEST(UIStaticTablesTest, PermissionGroupNamesAndTheirRange)
{
    // The order is that of the enum, and some names contain a line break that has to match as
    // well.
    const char* const names[NUMBER_OF_PERMISSION_GROUPS] = {"Setup", "Memories",     "Routing",       "Input/Grp",
                                                            "Mix",   "FX",           "DCA",           "MIDI\nStrip",
                                                            "Mute\nGroup", "IP\nController", "AMM"};
    for (int group = 0; group < NUMBER_OF_PERMISSION_GROUPS; ++group)
    {
        EXPECT_EQ(cUserPermissionGroups::GetPermissionGroupName(eUserPermissionGroups(group)), QString(names[group]));
    }
    cRecordingEventLogger traces;
    cEventLoggerInterface::SetInstance(&traces);
    // The names take the values 0 to 10, so the count, 11, is the first value outside. It must
    // give an empty name and exactly one trace.
    EXPECT_TRUE(cUserPermissionGroups::GetPermissionGroupName(NUMBER_OF_PERMISSION_GROUPS).isEmpty());
    EXPECT_EQ(traces.CountErrors("Invalid pemission 11"), 1);
    // The recorder is a local, so it must be unhooked before it goes out of scope. The checks
    // above are EXPECTs, which do not leave the test early, so this line is reached even when one
    // fails.
    cEventLoggerInterface::SetInstance(nullptr);
}

TEST(UIStaticTablesTest, LupdateFindsEveryGroupNameInItsContextWithItsComment)
{
    // source text -> (context, comment)
    std::map<QString, std::pair<QString, QString>> messages;
    for (const nLupdate::tMessage& message : nLupdate::Run({QStringLiteral(UI_STATIC_TABLES_SOURCE)}))
    {
        // The tuple holds the context, the text and the comment in that order. The text becomes
        // the key, so that each name can be looked up directly.
        messages[std::get<1>(message)] = {std::get<0>(message), std::get<2>(message)};
    }
    // The count must match exactly, so a translated text in this source that is not a group name
    // fails here too.
    EXPECT_EQ(messages.size(), size_t(NUMBER_OF_PERMISSION_GROUPS)) << "no text without its context";
    for (int group = 0; group < NUMBER_OF_PERMISSION_GROUPS; ++group)
    {
        const QString name = cUserPermissionGroups::GetPermissionGroupName(eUserPermissionGroups(group));
        // This is checked first and with an ASSERT, because the index operator below would quietly
        // add an empty entry for a missing name.
        ASSERT_EQ(messages.count(name), 1u) << name.toStdString();
        EXPECT_EQ(messages[name].first, QLatin1String(cUserPermissionGroups::kContext)) << name.toStdString();
        EXPECT_FALSE(messages[name].second.isEmpty()) << name.toStdString();
    }
}
} // namespace
