// The touch screen's answers to the QWidget highlight widgets, on the holder's real channels
// beside the in-process engine: the holder installs them while it lives, channels come by their
// strip keys, what each kind of channel carries, a screen's selected channel from its owner, and
// real copy/paste/reset and listen widgets shown, hidden and touched by those answers.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIHighlightChannelServices.h"
#include "Common/TouchScreen/UIManagers/UIListenManager.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/qml/TargetHighlightBackEnd.h"
#include "tests/QtGUIComponents/qml/HighlightFixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <memory>

namespace
{
using namespace nCopyPasteReset;
using tServices = cHighlightChannelServices;

class cUIHighlightChannelServicesTest : public cHighlightFixture<cTargetHighlightBackEnd>
{
protected:
    void SetUp() override
    {
        // The widgets' signals, as a spy reads them.
        qRegisterMetaType<eTarget>();
        qRegisterMetaType<nMonitor::eSourcePoint>();
        qRegisterMetaType<sChannelStripKey>();
        cHolderChannelsFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(SetUpHighlights(false));
        ASSERT_NO_FATAL_FAILURE(GrantEveryPermission());
        mServices = tServices::Instance();
        ASSERT_NE(mServices, nullptr);
        // A screen whose dialog is this object: it says which channel it shows, as a dialog does.
        mScreen = cControlData(
            new cControlData::cControlDataInternal(nullptr, {}, nTouchScreen::Left, nullptr, &mDialog));
        mWindow.resize(300, 200);
    }
    void TearDown() override
    {
        mWindow.hide();
        qDeleteAll(mWindow.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly));
        mScreen.DestroyControlData();
        cHighlightFixture<cTargetHighlightBackEnd>::TearDown();
    }
    void Select(cChannel* channel) { mDialog.setProperty("selectedChannel", QVariant::fromValue(channel)); }

    tServices* mServices = nullptr;
    QObject mDialog;
    cControlData mScreen;
    QWidget mWindow;
};

TEST_F(cUIHighlightChannelServicesTest, TheHolderAnswersWhileItLives)
{
    EXPECT_NE(dynamic_cast<cUIHighlightChannelServices*>(mServices), nullptr);
    // A probe a test installs stays when the holder's would go.
    struct cProbe : cUIHighlightChannelServices
    {
    } probe;
    tServices::SetInstance(&probe);
    cUIHighlightChannelServices::Uninstall();
    EXPECT_EQ(tServices::Instance(), &probe);
    cUIHighlightChannelServices::Install();
    EXPECT_EQ(tServices::Instance(), mServices);
}

TEST_F(cUIHighlightChannelServicesTest, ChannelsComeFromTheHoldersManagerByTheirStripKeys)
{
    for (cChannel* const channel : {Channel(INPUT_CHANNEL, 5), Channel(MONO_GROUP_CHANNEL, 1),
                                    Channel(MAIN_CHANNEL, 0), Channel(FX_RETURN_CHANNEL, 0), Channel(DCA_CHANNEL, 2)})
    {
        ASSERT_NE(channel, nullptr);
        const sChannelStripKey key = mServices->GetStripKey(channel);
        EXPECT_TRUE(IsSameStripKey(key, channel->GetKey())) << channel->GetChannelStripType();
        EXPECT_EQ(mServices->GetChannel(key), channel) << channel->GetChannelStripType();
    }
    EXPECT_TRUE(IsSameStripKey(mServices->GetStripKey(nullptr), sChannelStripKey()));
    sChannelStripKey none;
    none.mChannelStripType = INPUT_CHANNEL;
    none.mChannelStripTypeNumber = 250;
    EXPECT_EQ(mServices->GetChannel(none), nullptr) << "an input the configuration has not";
}

TEST_F(cUIHighlightChannelServicesTest, WhatEachKindOfChannelCarries)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 2);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 1);
    cChannel* const fxReturn = Channel(FX_RETURN_CHANNEL, 0);
    cChannel* const dca = Channel(DCA_CHANNEL, 0);
    ASSERT_TRUE(input && aux && fxReturn && dca);
    const struct
    {
        cChannel* mChannel;
        tServices::eChannelFeature mFeature;
        bool mHas;
    } cases[] = {
        {input, tServices::GATE, true},         {input, tServices::HPF, true},
        {input, tServices::COMP, true},         {input, tServices::INPUT_OR_MIX, true},
        {input, tServices::PREAMP_MODEL, true}, {input, tServices::FX_UNIT_PEQ, false},
        {aux, tServices::GATE, false},          {aux, tServices::HPF, false},
        {aux, tServices::PEQ, true},            {aux, tServices::COMP, true},
        {aux, tServices::INPUT_OR_MIX, true},   {fxReturn, tServices::INPUT_OR_MIX, false},
        {fxReturn, tServices::FX_UNIT_PEQ, true}, {dca, tServices::COMP, false},
        {dca, tServices::SOCKET_PREAMP, false}, {nullptr, tServices::GATE, false},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(mServices->ChannelHas(c.mChannel, c.mFeature), c.mHas)
            << (c.mChannel != nullptr ? c.mChannel->GetChannelStripType() : NO_CHANNEL) << " feature "
            << int(c.mFeature);
    }
    // Nothing is listened to before the engine says so.
    EXPECT_EQ(mServices->GetCurrentListenSource().mPoint, nMonitor::SOURCE_POINT_NONE);
}

TEST_F(cUIHighlightChannelServicesTest, AScreensSelectedChannelIsItsDialogs)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 3);
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(mServices->GetSelectedChannel(mScreen), nullptr) << "none selected yet";
    Select(input);
    EXPECT_EQ(mServices->GetSelectedChannel(mScreen), input);
    EXPECT_EQ(mServices->GetSelectedChannel(cControlData()), nullptr) << "outside any screen";
}

// A gate target widget over the selected channel: shown for a copy where the channel has a gate
// and the user may copy it, and its touch names the gate of that channel.
TEST_F(cUIHighlightChannelServicesTest, ACopyTargetWidgetFollowsTheSelectedChannelAndTheUsersRight)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 1);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 0);
    ASSERT_TRUE(input && aux);
    mWindow.show();
    auto* const widget = new cCPRHighlightWidget(mScreen, &mWindow, GATE_TARGET, QStringLiteral("Gate"),
                                                 QString(), QColor(119, 219, 108, 178));
    widget->setGeometry(10, 10, 200, 120);
    const struct
    {
        const char* mWhat;
        cChannel* mSelected;
        bool mDynamicsRight;
        bool mShown;
    } cases[] = {
        {"an input", input, true, true},
        {"an aux has no gate", aux, true, false},
        {"without the dynamics right", input, false, false},
        {"nothing selected", nullptr, true, false},
        {"the input again", input, true, true},
    };
    for (const auto& c : cases)
    {
        Select(c.mSelected);
        mUsers->SetCurrentUserPermission(nPermissions::INPUT_DYNAMICS, c.mDynamicsRight);
        widget->SetVisible(true, COPY_TASK);
        EXPECT_EQ(widget->isVisible(), c.mShown) << c.mWhat;
    }
    mUsers->SetCurrentUserPermission(nPermissions::INPUT_DYNAMICS, true);
    QSignalSpy pressed(widget, &cCPRHighlightWidget::MousePressed);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<eTarget>(), GATE_TARGET);
    EXPECT_TRUE(IsSameStripKey(pressed.at(0).at(1).value<sChannelStripKey>(), input->GetKey()));
}

// A listen widget at the gate: shown while the switch is on on a channel with a gate, hidden on
// an aux, and its touch names the gate of the selected channel.
TEST_F(cUIHighlightChannelServicesTest, AListenWidgetFollowsTheSelectedChannel)
{
    cChannel* const input = Channel(INPUT_CHANNEL, 4);
    cChannel* const aux = Channel(MONO_AUX_CHANNEL, 1);
    ASSERT_TRUE(input && aux);
    mWindow.show();
    auto* const widget =
        new cListenHighlightWidget(mScreen, &mWindow, nMonitor::SOURCE_POINT_GATE, QStringLiteral("Listen"));
    widget->setGeometry(10, 10, 200, 120);
    widget->show();
    Select(input);
    widget->ListenSwitchStatusChanged(true);
    EXPECT_FALSE(widget->isVisible()) << "the switch alone shows no point that is not listened to";
    widget->ChannelChanged(aux);
    EXPECT_FALSE(widget->isVisible()) << "an aux has no gate";
    widget->show();
    QSignalSpy pressed(widget, &cListenHighlightWidget::ChannelMonitorSourcePressed);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, QPoint(100, 60));
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed.at(0).at(0).value<nMonitor::eSourcePoint>(), nMonitor::SOURCE_POINT_GATE);
    EXPECT_TRUE(IsSameStripKey(pressed.at(0).at(1).value<sChannelStripKey>(), input->GetKey()));
    // Listening there lights it faint, over the selected channel only.
    widget->HighlightIfMatchingSourceAndChannel(nMonitor::SOURCE_POINT_GATE, input->GetKey(), 0);
    EXPECT_TRUE(widget->IsHighlighted());
    Select(aux);
    widget->HighlightIfMatchingSourceAndChannel(nMonitor::SOURCE_POINT_GATE, input->GetKey(), 0);
    EXPECT_FALSE(widget->IsHighlighted());
}
} // namespace
