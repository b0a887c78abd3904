// The scene-safe overlay's back end on the UI manager holder's real safes
// grids, safe switch and user profiles beside the in-process engine: the cell
// of a section for each tab, the common column parent of several cells, the
// node followed and looked up again when the grid is rebuilt under it, the
// overlays shown by the safe switch, and a touch toggling the node for a user
// with the global scene-safe right only.
#include "Common/TouchScreen/UIManagers/NotificationPopupProxy.h"
#include "Common/TouchScreen/UIManagers/SafeSwitchManager.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "QtGUIComponents/qml/SafeHighlightBackEnd.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCellImpl.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/QtGUIComponents/qml/HighlightFixture.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesGridsShown.h"

#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
using tBackEnd = cSafeHighlightBackEnd;
using namespace nSafeTypes;

class cSafeHighlightBackEndTest : public cHighlightFixture<tBackEnd>
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        qRegisterMetaType<cSceneSafeNode::eSceneSafeOn>("cSceneSafeNode::eSceneSafeOn");
        // The grids are laid out for the engine's configuration, which the holder reports.
        ASSERT_NO_FATAL_FAILURE(SetUpHighlights(true));
        cSafesModelManager* const models = mHolder->GetSafesModelManager();
        ASSERT_NE(models, nullptr);
        // The grids are looked at without the overlays up, which would lay them all out.
        ShowSafesGrids(mHolder);
        mSafes = models->GetSceneSafeManager();
        ASSERT_NE(mSafes, nullptr);
        // The holder's change is rebuilt from the GUI queue, after its call.
        ASSERT_TRUE(WaitUntil([&] {
            return mSafes->GetMixerConfiguration() == cProjectUIUtility::GetCurrentMixerConfiguration() &&
                   Cell(INPUT_SAFES, 10, 3) != nullptr;
        }));
        mUsers->SetCurrentUserPermission(nPermissions::GLOBAL_SCENE_SAFES_PERMISSION, true);
        mSwitch = mHolder->GetSafeSwitchManager();
        ASSERT_NE(mSwitch, nullptr);
    }
    // A leaf of a family's grid at index 0 of its column, with the input grid's rows of twelve.
    cSceneSafeCell* Cell(eSafeFamily family, UBYTE column, UBYTE rowIndex, UBYTE row = 0) const
    {
        if (family == INPUT_SAFES)
        {
            row = cUISceneSafeManager::GetInputRowGrouping(rowIndex);
        }
        return mSafes->GetCell(family, column, 0, row, rowIndex);
    }
    tBackEnd* Overlay(eSceneSafeTab tab, cChannel* channel, QVariantList columns, QVariantList rows)
    {
        tBackEnd* const backEnd = NewBackEnd();
        backEnd->setSceneSafeTab(tab);
        backEnd->setSceneSafeColumns(columns);
        backEnd->setSceneSafeRows(rows);
        backEnd->setChannel(channel);
        backEnd->connectToSceneSafeManager();
        return backEnd;
    }
    // As the surface's safe key shows and hides the overlays.
    bool SafeSwitch(bool held)
    {
        mSwitch->GetDriver()->setValue(held);
        return WaitUntil([&] { return mSwitch->overlaysVisible() == held; });
    }

    cUISceneSafeManager* mSafes = nullptr;
    cSafeSwitchManager* mSwitch = nullptr;
};

TEST_F(cSafeHighlightBackEndTest, EachTabFindsTheCellOfTheChannel)
{
    cChannel* const input3 = Channel(INPUT_CHANNEL, 3);
    cChannel* const input13 = Channel(INPUT_CHANNEL, 13);
    cChannel* const group = Channel(MONO_GROUP_CHANNEL, 1);
    cChannel* const fxSend = Channel(MONO_FX_SEND_CHANNEL, 1);
    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 2);
    cChannel* const dca = Channel(DCA_CHANNEL, 4);
    ASSERT_TRUE(input3 && input13 && group && fxSend && fxReturn && dca);
    struct sCase
    {
        eSceneSafeTab mTab;
        cChannel* mChannel;
        UBYTE mColumn;
        UBYTE mRow;
        cSceneSafeCell* mCell;
    };
    const sCase cases[] = {
        // The input grid's row is the channel's group of twelve, whatever the section gives.
        {Inputs, input3, 10, 0, Cell(INPUT_SAFES, 10, 3)},
        {Inputs, input3, 11, 7, Cell(INPUT_SAFES, 11, 3)},
        {Inputs, input13, 10, 0, Cell(INPUT_SAFES, 10, 13)},
        {Mix, group, 2, MIX_GROUP_CHANNEL, mSafes->GetCell(MIX_SAFES, 2, 0, MIX_GROUP_CHANNEL, 1)},
        {FXSend, fxSend, 0, FX_SEND_CHANNEL, mSafes->GetCell(FX_SEND_SAFES, 0, 0, FX_SEND_CHANNEL, 1)},
        {FXRet, fxReturn, 1, 0, mSafes->GetCell(FX_RETURN_SAFES, 1, 0, 0, 2)},
        {DCA, dca, 11, 0, mSafes->GetCell(DCA_SAFES, 11, 0, 0, 4)},
        // The FX grid is the units': an FX send's or return's own unit, nothing for other channels.
        {FX, fxSend, 1, 0, mSafes->GetCell(FX_UNIT_SAFES, 1, 0, 0, fxSend->GetFXUnitNumber())},
        {FX, fxReturn, 0, 0, mSafes->GetCell(FX_UNIT_SAFES, 0, 0, 0, fxReturn->GetFXUnitNumber())},
        {FX, input3, 0, 0, nullptr},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(tBackEnd::GetSafe(c.mTab, c.mChannel, c.mColumn, c.mRow), c.mCell)
            << int(c.mTab) << " column " << int(c.mColumn) << " row " << int(c.mRow);
    }
    for (const sCase& c : cases)
    {
        if (c.mTab != FX && c.mTab != Mix)
        {
            EXPECT_NE(c.mCell, nullptr) << "the grid has the cell of tab " << int(c.mTab);
        }
    }
    // The typed form puts the input grid's row group in; there is no grid past the last tab.
    EXPECT_EQ(tBackEnd::GetSafe(Inputs, 10, 0, 5, 13), Cell(INPUT_SAFES, 10, 13));
    EXPECT_EQ(tBackEnd::GetSafe(eSceneSafeTab(11), 0, 0, 0, 0), nullptr);
    EXPECT_EQ(tBackEnd::GetSafe(Inputs, nullptr, 10, 0), nullptr);

    mLog.Clear();
    for (eSceneSafeTab tab : {MuteGroup, SoftKeys, IPControllers, Others})
    {
        EXPECT_EQ(tBackEnd::GetSafe(tab, input3, 0, 0), nullptr) << int(tab);
    }
    EXPECT_EQ(mLog.CountErrors("Safe Type NYI"), 4);
}

TEST(cSafeHighlightCommonParentTest, TheNearestCommonColumnParentOrNone)
{
    // root above columns a and b; a over a1 and a2, b over b1; x stands alone.
    typedef cSceneSafeColumnHeaderImpl<UBYTE> tHeader;
    typedef cSceneSafeCellImpl<UBYTE, UBYTE> tCell;
    tHeader root(QString(), QString(), nullptr);
    tHeader a(QString(), QString(), nullptr);
    tHeader b(QString(), QString(), nullptr);
    tCell a1(nullptr, nullptr, true, nullptr);
    tCell a2(nullptr, nullptr, true, nullptr);
    tCell b1(nullptr, nullptr, true, nullptr);
    tCell x(nullptr, nullptr, true, nullptr);
    a.setColumnParentNode(&root);
    b.setColumnParentNode(&root);
    a1.setColumnParentNode(&a);
    a2.setColumnParentNode(&a);
    b1.setColumnParentNode(&b);
    struct sCase
    {
        cSceneSafeNode* mP;
        cSceneSafeNode* mQ;
        cSceneSafeNode* mParent;
    };
    const sCase cases[] = {
        {nullptr, &a1, &a1}, {&a1, &a1, &a1}, {&a1, &a2, &a}, {&a2, &a1, &a},   {&a1, &b1, &root},
        {&a, &a2, &a},       {&a2, &a, &a},   {&root, &b1, &root}, {&a1, &x, nullptr}, {&x, &b1, nullptr},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(tBackEnd::FindCommonParent(c.mP, c.mQ), c.mParent);
    }
    // Folded over a section's cells: two without a common parent give none, a third starts again.
    cSceneSafeNode* node = nullptr;
    for (cSceneSafeNode* cell : std::vector<cSceneSafeNode*>{&a1, &x})
    {
        node = tBackEnd::FindCommonParent(node, cell);
    }
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(tBackEnd::FindCommonParent(node, &b1), &b1);

    // A column parent that is gone ends the walk.
    auto column = std::make_unique<tHeader>(QString(), QString(), nullptr);
    tCell c1(nullptr, nullptr, true, nullptr);
    tCell c2(nullptr, nullptr, true, nullptr);
    c1.setColumnParentNode(column.get());
    c2.setColumnParentNode(column.get());
    ASSERT_EQ(tBackEnd::FindCommonParent(&c1, &c2), column.get());
    column.reset();
    EXPECT_EQ(c1.GetColumnParent(), nullptr);
    EXPECT_EQ(tBackEnd::FindCommonParent(&c1, &c2), nullptr);
}

TEST_F(cSafeHighlightBackEndTest, TheNodeIsTheSectionsCommonParentChosenOnConnectionAndChannelChanges)
{
    cChannel* const input3 = Channel(INPUT_CHANNEL, 3);
    cChannel* const input4 = Channel(INPUT_CHANNEL, 4);
    ASSERT_TRUE(input3 && input4);
    tBackEnd* const one = Overlay(Inputs, input3, {10}, {0});
    EXPECT_EQ(one->GetNode(), Cell(INPUT_SAFES, 10, 3));

    // Two columns: their cells' common parent, the cell of the column root on the channel's row.
    tBackEnd* const two = Overlay(Inputs, input3, {10, 11}, {0});
    cSceneSafeNode* const parent = Cell(INPUT_SAFES, 10, 3)->GetColumnParent();
    ASSERT_NE(parent, nullptr);
    EXPECT_EQ(two->GetNode(), parent);
    EXPECT_EQ(Cell(INPUT_SAFES, 11, 3)->GetColumnParent(), parent);

    // Only the channel looks the node up again.
    QSignalSpy columns(one, &tBackEnd::sceneSafeColumnsChanged);
    one->setSceneSafeColumns({11});
    one->setSceneSafeColumns({11});
    EXPECT_EQ(columns.count(), 1);
    EXPECT_EQ(one->GetNode(), Cell(INPUT_SAFES, 10, 3));
    one->setChannel(input4);
    EXPECT_EQ(one->GetNode(), Cell(INPUT_SAFES, 11, 4));

    // No rows: no node, and the overlay reads off.
    tBackEnd* const none = Overlay(Inputs, input3, {10}, {});
    EXPECT_EQ(none->GetNode(), nullptr);
    EXPECT_EQ(none->text(), "Off");
    EXPECT_EQ(none->safeState(), cSceneSafeNode::Off);

    mLog.Clear();
    tBackEnd* const unbound = Overlay(Inputs, nullptr, {10}, {0});
    EXPECT_EQ(unbound->GetNode(), nullptr);
    EXPECT_EQ(mLog.CountErrors("scene safe params but no channel"), 1);
}

TEST_F(cSafeHighlightBackEndTest, TheSafeSwitchShowsTheOverlayAndATouchTogglesTheNode)
{
    ASSERT_TRUE(SafeSwitch(false));
    cChannel* const input = Channel(INPUT_CHANNEL, 5);
    ASSERT_NE(input, nullptr);
    tBackEnd* const overlay = Overlay(Inputs, input, {12}, {0});
    cSceneSafeCell* const cell = Cell(INPUT_SAFES, 12, 5);
    ASSERT_EQ(overlay->GetNode(), cell);
    cell->setOnGSO(cSceneSafeNode::Off);
    EXPECT_FALSE(overlay->visible()) << "the overlays are off";
    EXPECT_TRUE(overlay->globalSceneSafePermission());

    QSignalSpy shown(overlay, &tBackEnd::visibleChanged);
    ASSERT_TRUE(SafeSwitch(true));
    ASSERT_TRUE(WaitUntil([&] { return overlay->visible(); }));
    EXPECT_GE(shown.count(), 1);

    QSignalSpy texts(overlay, &tBackEnd::textChanged);
    overlay->mousePressed();
    EXPECT_EQ(overlay->safeState(), cSceneSafeNode::On);
    EXPECT_EQ(overlay->text(), "On");
    ASSERT_GE(texts.count(), 1);
    EXPECT_EQ(texts.last().at(0).toString(), "On");

    cell->setOnGSO(cSceneSafeNode::Partial);
    EXPECT_EQ(overlay->text(), "Partial");
    overlay->mousePressed();
    EXPECT_EQ(overlay->safeState(), cSceneSafeNode::On) << "a partial node is made safe";
    overlay->mousePressed();
    EXPECT_EQ(overlay->safeState(), cSceneSafeNode::Off);
    overlay->setSafeState(cSceneSafeNode::On);
    EXPECT_EQ(overlay->safeState(), cSceneSafeNode::Off) << "only a touch changes it";

    // A cell the grid hides takes its overlay with it.
    shown.clear();
    cell->setExists(false);
    EXPECT_FALSE(overlay->visible());
    ASSERT_EQ(shown.count(), 1);
    EXPECT_FALSE(shown.at(0).at(0).toBool());
    cell->setExists(true);
    EXPECT_TRUE(overlay->visible());

    ASSERT_TRUE(SafeSwitch(false));
    ASSERT_TRUE(WaitUntil([&] { return !overlay->visible(); }));
}

TEST_F(cSafeHighlightBackEndTest, AUserWithoutTheGlobalSafeRightIsToldNo)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 6);
    ASSERT_NE(input, nullptr);
    tBackEnd* const overlay = Overlay(Inputs, input, {10}, {0});
    cSceneSafeCell* const cell = Cell(INPUT_SAFES, 10, 6);
    ASSERT_EQ(overlay->GetNode(), cell);
    cell->setOnGSO(cSceneSafeNode::Off);
    QSignalSpy permission(overlay, &tBackEnd::globalSceneSafePermissionChanged);
    QSignalSpy popups(mHolder->GetNotificationProxy(), &cNotificationPopupProxy::newTimedPopup);

    mUsers->SetCurrentUserPermission(nPermissions::GLOBAL_SCENE_SAFES_PERMISSION, false);
    ASSERT_TRUE(WaitUntil([&] { return permission.count() >= 1; }));
    EXPECT_FALSE(overlay->globalSceneSafePermission());
    overlay->mousePressed();
    EXPECT_EQ(overlay->safeState(), cSceneSafeNode::Off);
    ASSERT_EQ(popups.count(), 1);
    EXPECT_EQ(popups.at(0).at(0).toString(), "Permission Denied.");
    EXPECT_EQ(popups.at(0).at(1).toInt(), 2000);
    EXPECT_EQ(popups.at(0).at(2).toInt(), 0);
    EXPECT_EQ(popups.at(0).at(3).toInt(), int(cNotificationPopupProxy::Both));

    mUsers->SetCurrentUserPermission(nPermissions::GLOBAL_SCENE_SAFES_PERMISSION, true);
    ASSERT_TRUE(WaitUntil([&] { return overlay->globalSceneSafePermission(); }));
    overlay->mousePressed();
    EXPECT_EQ(overlay->safeState(), cSceneSafeNode::On);
}

TEST_F(cSafeHighlightBackEndTest, ARebuiltGridGivesTheOverlayItsNewNode)
{
    ASSERT_TRUE(SafeSwitch(true));
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    ASSERT_NE(input, nullptr);
    // The input's routing to the first mono group: a cell only while the configuration has one.
    tBackEnd* const overlay = Overlay(Inputs, input, {13}, {0});
    ASSERT_TRUE(WaitUntil([&] { return overlay->visible(); }));
    ASSERT_NE(overlay->GetNode(), nullptr);
    overlay->GetNode()->setOnGSO(cSceneSafeNode::On);
    QSignalSpy shown(overlay, &tBackEnd::visibleChanged);
    QSignalSpy states(overlay, &tBackEnd::safeStateChanged);

    // Without mono groups the grid drops the cell, and the overlay lets it go.
    ChannelsFollow(Configuration(0, 0, 2, 0, 2, 0, 2, 0, nMixerConfig::LR));
    ASSERT_TRUE(WaitUntil([&] { return Cell(INPUT_SAFES, 13, 2) == nullptr && overlay->GetNode() == nullptr; }));
    // Told at once that the old node went.
    ASSERT_GE(shown.count(), 1);
    EXPECT_FALSE(shown.at(0).at(0).toBool());
    ASSERT_GE(states.count(), 1);
    EXPECT_EQ(states.at(0).at(0).value<cSceneSafeNode::eSceneSafeOn>(), cSceneSafeNode::Off);

    // Groups again: a new cell, which the overlay shows.
    ChannelsFollow(Configuration(4, 0, 2, 0, 2, 0, 2, 0, nMixerConfig::LR));
    ASSERT_TRUE(WaitUntil([&] { return Cell(INPUT_SAFES, 13, 2) != nullptr; }));
    ASSERT_TRUE(WaitUntil([&] { return overlay->GetNode() == Cell(INPUT_SAFES, 13, 2); }));
    EXPECT_TRUE(overlay->visible());
    EXPECT_TRUE(shown.last().at(0).toBool());
}
} // namespace
