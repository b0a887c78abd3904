// Highlight widgets in the X server: their layout, colours and press feedback under real mouse and
// touch input, the listen colour read back from a grab, and the copy/paste/reset and listen rules
// over probe channel services.
#include "QtGUIComponents/Widgets/EQUserControlVisibilityManager.h"
#include "QtGUIComponents/Widgets/HighlightChannelServices.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/ImageWidget.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/ValueWidget.h"
#include "tests/QtGUIComponents/FormTestSupport.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "JVNet/Core/EventLoggerInterface.h"
#include "tests/Support/StripKeys.h"

#include <QSignalSpy>

#include <map>
#include <set>

namespace
{
// Channels are only names here: the services answer for them.
struct sProbeChannel
{
    sChannelStripKey mKey;
    std::set<int> mFeatures;
};

// The result is only a handle and must not be used as a real cChannel. It works because the
// widgets' questions about a channel go to the services, which cast it back.
cChannel* AsChannel(sProbeChannel& channel)
{
    return reinterpret_cast<cChannel*>(&channel);
}

// Answers the widgets' questions from plain members that a test changes between steps. One flag
// stands for both kinds of permission, and the selected channel is the same whatever control data
// asks.
class cProbeServices : public cHighlightChannelServices
{
public:
    cChannel* GetSelectedChannel(const cControlData&) const override { return mSelected; }
    cChannel* GetChannel(const sChannelStripKey& key) const override
    {
        for (sProbeChannel* channel : mChannels)
        {
            if (IsSameStripKey(channel->mKey, key))
            {
                return AsChannel(*channel);
            }
        }
        // Only strips on the list are found. A channel passed directly, as ChannelChanged gets one
        // below, need not be on it, since its key and features are read from the channel itself.
        return nullptr;
    }
    sChannelStripKey GetStripKey(const cChannel* channel) const override
    {
        return reinterpret_cast<const sProbeChannel*>(channel)->mKey;
    }
    bool ChannelHas(const cChannel* channel, eChannelFeature feature) const override
    {
        return reinterpret_cast<const sProbeChannel*>(channel)->mFeatures.count(feature) != 0;
    }
    bool UserHasPermissionForTarget(cChannel*, nCopyPasteReset::eTarget) const override { return mPermitted; }
    bool UserHasPermissionsForSourcePoint(cChannel*, nMonitor::eSourcePoint) const override { return mPermitted; }
    sListenSource GetCurrentListenSource() const override { return mListen; }

    cChannel* mSelected = nullptr;
    std::vector<sProbeChannel*> mChannels;
    bool mPermitted = true;
    sListenSource mListen;
};

using nTestStripKeys::Key;

class HighlightWidgetTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        cEventLoggerInterface::SetInstance(&WidgetTestErrors());
        mInput.mKey = Key(MONO_INPUT_CHANNEL_TYPE(), 3);
        // LPF and dynamics insert A are left out on purpose: the visibility cases need a feature
        // the channel lacks, and one of them adds the insert itself.
        mInput.mFeatures = {cHighlightChannelServices::HPF, cHighlightChannelServices::GATE,
                            cHighlightChannelServices::INPUT_OR_MIX};
        mServices.mChannels = {&mInput};
        cHighlightChannelServices::SetInstance(&mServices);
    }
    void TearDown() override
    {
        cWidgetTest::TearDown();
        // The services stay installed until the base has finished. The pointer is cleared here
        // because mServices is a member and goes with the fixture.
        cHighlightChannelServices::SetInstance(nullptr);
    }
    static eChannelStripType MONO_INPUT_CHANNEL_TYPE() { return INPUT_CHANNEL; }

    cControlData mScreen;
    sProbeChannel mInput;
    cProbeServices mServices;
};

TEST_F(HighlightWidgetTest, LayoutColoursAndPressFeedbackUnderRealInput)
{
    ShowWindow(QSize(600, 400));
    auto* const widget =
        new cHighlightWidget(mWindow, QStringLiteral("PEQ"), QStringLiteral("WARNING"), QColor(0, 0, 255, 178), true,
                             true);
    widget->setGeometry(50, 50, 500, 300);
    widget->show();
    RunEvents();
    EXPECT_EQ(widget->objectName(), QStringLiteral("cHighlightWidget T:\"PEQ\" P:\"TestWindow\""));
    // For a widget of 500 by 300 the text, 200 wide, is centred at x 150 and ends at y 150, half
    // the height, where the icon begins. The icon leaves 10 pixels on either side, which makes it
    // 480 wide.
    EXPECT_EQ(widget->GetTextDisplay()->geometry(), QRect(150, 120, 200, 30));
    EXPECT_EQ(widget->GetIconWidget()->geometry(), QRect(10, 150, 480, 80));
    EXPECT_EQ(widget->GetBorderLineWidth(), 4);
    // The border takes the colour but not its alpha: 178 was given, and the border is opaque.
    EXPECT_EQ(widget->GetBorderColour(), QColor(0, 0, 255, 255));
    widget->SetImageOffset(6);
    EXPECT_EQ(widget->GetIconWidget()->y(), 156);

    // One colour sets the others: the highlight has the same red, green and blue at alpha 240, and
    // its border is opaque. Highlighting switches to that colour and back without losing the alpha
    // of 100.
    widget->UpdateColour(QColor(10, 200, 30, 100));
    EXPECT_EQ(widget->GetColour(), QColor(10, 200, 30, 100));
    EXPECT_EQ(widget->GetHighlightColour(), QColor(10, 200, 30, 240));
    EXPECT_EQ(widget->GetBorderHighlightColour(), QColor(10, 200, 30, 255));
    widget->Highlight(true);
    EXPECT_EQ(widget->GetColour(), QColor(10, 200, 30, 240));
    widget->Highlight(false);
    EXPECT_EQ(widget->GetColour(), QColor(10, 200, 30, 100));

    // Press feedback, by mouse and by touch.
    struct sCase
    {
        int mAlpha;
        int mPressed;
        bool mTouch;
    };
    QSignalSpy pressed(widget, &cColouredWidget::Pressed);
    QSignalSpy released(widget, &cColouredWidget::Released);
    // A press adds 65 to the alpha and stops at 255: 178 gives 243, 200 would give 265 and is held
    // at 255, and 100 gives 165.
    for (const sCase& test : {sCase{178, 243, false}, sCase{200, 255, false}, sCase{100, 165, true}})
    {
        SCOPED_TRACE(test.mAlpha);
        widget->SetColour(QColor(0, 0, 255, test.mAlpha));
        if (test.mTouch)
        {
            // The touch sequence is sent when the temporary object is destroyed at the end of the
            // statement.
            QTest::touchEvent(Window(), WidgetTestTouchDevice()).press(0, InWindow(widget, QPoint(20, 20)), Window());
            RunEvents();
            EXPECT_EQ(widget->GetAlpha(), test.mPressed);
            QTest::touchEvent(Window(), WidgetTestTouchDevice()).release(0, InWindow(widget, QPoint(20, 20)), Window());
        }
        else
        {
            MousePress(widget, QPoint(20, 20));
            EXPECT_EQ(widget->GetAlpha(), test.mPressed);
            // Far outside: released all the same, no nearness test.
            MouseRelease(widget, QPoint(20, 20));
        }
        RunEvents();
        // The release does not bring the old alpha back; the SetColour at the start of the next
        // round does.
        EXPECT_EQ(widget->GetAlpha(), test.mPressed);
    }
    EXPECT_EQ(pressed.count(), 3);
    EXPECT_EQ(released.count(), 3);
    // Other buttons and a widget with reporting off are ignored.
    QTest::mousePress(Window(), Qt::RightButton, Qt::NoModifier, InWindow(widget, QPoint(30, 30)));
    QTest::mouseRelease(Window(), Qt::RightButton, Qt::NoModifier, InWindow(widget, QPoint(30, 30)));
    widget->SetMouseReportingEnabled(false);
    MouseClick(widget, QPoint(30, 30));
    RunEvents();
    EXPECT_EQ(pressed.count(), 3);
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(HighlightWidgetTest, BorderAndListenColourAreDrawn)
{
    ShowWindow(QSize(600, 400));
    // No colour is passed in: a listen widget brings its own orange at alpha 178.
    cListenHighlightWidget* const listen =
        new cListenHighlightWidget(mScreen, mWindow, nMonitor::SOURCE_POINT_HPF, QStringLiteral("Listen"));
    listen->setGeometry(20, 20, 400, 300);
    listen->show();
    RunEvents();
    EXPECT_EQ(listen->GetColour(), QColor(255, 150, 0, 178));
    // The grab covers just the widget's rectangle, so pixel positions below are in the widget's
    // own coordinates.
    const QImage plain = mWindow->grab(listen->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(DrawnPixels(plain), 400 * 300 / 2);
    // The listen colour over black at alpha 178 in the middle, the opaque border at the edge.
    const QColor middle = plain.pixelColor(200, 60);
    // Over black a colour is scaled by its alpha: red gives 255 * 178 / 255 = 178 and green 150 *
    // 178 / 255 = 104 in whole numbers. The margin of 6 allows for rounding while drawing.
    EXPECT_NEAR(middle.red(), 255 * 178 / 255, 6);
    EXPECT_NEAR(middle.green(), 150 * 178 / 255, 6);
    EXPECT_LT(middle.blue(), 8);
    // Row 1 lies in the border line, which is opaque and so shows the full 255 and 150.
    const QColor edge = plain.pixelColor(200, 1);
    EXPECT_NEAR(edge.red(), 255, 4);
    EXPECT_NEAR(edge.green(), 150, 4);
    EXPECT_TRUE(listen->GetTextDisplay()->isVisible());

    // Listened to: faint, without text and icon, click-through.
    listen->Highlight(true);
    RunEvents();
    EXPECT_EQ(listen->GetColour(), QColor(255, 150, 0, 40));
    EXPECT_FALSE(listen->GetTextDisplay()->isVisible());
    EXPECT_FALSE(listen->GetIconWidget()->isVisible());
    EXPECT_TRUE(listen->testAttribute(Qt::WA_TransparentForMouseEvents));
    const QImage faint = mWindow->grab(listen->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NEAR(faint.pixelColor(200, 60).red(), 255 * 40 / 255, 6);
    EXPECT_LT(MeanBrightness(faint, QRect(40, 40, 300, 200)), MeanBrightness(plain, QRect(40, 40, 300, 200)));
    // Ending the highlight hides a listen widget altogether, unlike the plain highlight widget.
    // Its alpha of 178 and its mouse handling are restored for the next time it is shown.
    listen->Highlight(false);
    EXPECT_FALSE(listen->isVisible());
    EXPECT_EQ(listen->GetColour(), QColor(255, 150, 0, 178));
    EXPECT_FALSE(listen->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(HighlightWidgetTest, CopyPasteResetVisibilityAndTouches)
{
    using namespace nCopyPasteReset;
    ShowWindow(QSize(400, 300));
    struct sCase
    {
        const char* mWhat;
        eTarget mTarget;
        bool mSelected;
        std::function<void(cCPRHighlightWidget&)> mAction;
        bool mVisible;
    };
    // Each action is run on a new hidden widget over the same input channel, which has HPF but not
    // LPF. The cases differ in the widget's target, the task and the switch that is expected to
    // keep it hidden.
    const std::vector<sCase> cases = {
        {"insert B shows an insert A widget", DYNAMICS_INSERT_A_TARGET, true,
         [this](cCPRHighlightWidget& widget) {
             // The two inserts share one widget, so a match on insert B shows the widget made for
             // insert A, given that the channel has a valid insert A.
             mInput.mFeatures.insert(cHighlightChannelServices::VALID_DYNAMICS_INSERT_A);
             widget.SetVisibleIfMatchingTarget(DYNAMICS_INSERT_B_TARGET);
         },
         true},
        {"another target hides it", HPF_TARGET, true,
         [](cCPRHighlightWidget& widget) { widget.SetVisibleIfMatchingTarget(LPF_TARGET); }, false},
        {"metering ballistics without a channel", METERING_BALLISTICS_TARGET, false,
         [](cCPRHighlightWidget& widget) { widget.SetVisible(true, RESET_TASK); }, true},
        {"a target the channel lacks", LPF_TARGET, true,
         [](cCPRHighlightWidget& widget) { widget.SetVisible(true, COPY_TASK); }, false},
        {"both hide flags: hidden for copy", HPF_TARGET, true,
         [](cCPRHighlightWidget& widget) {
             widget.SetHideOnCopy(true);
             widget.SetHideOnPaste(true);
             widget.SetVisible(true, COPY_TASK);
         },
         false},
        {"both hide flags: hidden for paste", HPF_TARGET, true,
         [](cCPRHighlightWidget& widget) {
             widget.SetHideOnCopy(true);
             widget.SetHideOnPaste(true);
             widget.SetVisible(true, PASTE_TASK);
         },
         false},
        {"both hide flags: shown for reset", HPF_TARGET, true,
         [](cCPRHighlightWidget& widget) {
             // The flags name copy and paste only, so a reset still shows the widget.
             widget.SetHideOnCopy(true);
             widget.SetHideOnPaste(true);
             widget.SetVisible(true, RESET_TASK);
         },
         true},
        {"a disabled widget stays hidden", HPF_TARGET, true,
         [](cCPRHighlightWidget& widget) {
             // Being disabled outweighs a request to show. The equaliser manager tested at the end
             // of this file disables its highlight for band types without gain.
             widget.setEnabled(false);
             widget.SetVisible(true, RESET_TASK);
         },
         false},
        {"without permission", HPF_TARGET, true,
         [this](cCPRHighlightWidget& widget) {
             mServices.mPermitted = false;
             widget.SetVisible(true, RESET_TASK);
         },
         false},
        {"ignoring visibility changes", HPF_TARGET, true,
         [](cCPRHighlightWidget& widget) {
             widget.SetIgnoreVisibilityChanges(true);
             widget.SetVisible(true, RESET_TASK);
         },
         false},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        // The permission case switches this off, so it is switched on again before each case.
        mServices.mPermitted = true;
        mServices.mSelected = test.mSelected ? AsChannel(mInput) : nullptr;
        cCPRHighlightWidget widget(mScreen, mWindow, test.mTarget, QStringLiteral("T"), QString(), Qt::green);
        // Hidden to begin with, so a visible result can only come from the action.
        widget.hide();
        test.mAction(widget);
        EXPECT_EQ(widget.isVisible(), test.mVisible);
    }

    // A real click reports the target and the selected channel; without one it is dropped.
    mServices.mSelected = AsChannel(mInput);
    auto* const widget = new cCPRHighlightWidget(mScreen, mWindow, GATE_TARGET, QStringLiteral("Gate"),
                                                 QString(), QColor(0, 255, 0, 178));
    widget->setGeometry(0, 0, 300, 200);
    widget->show();
    RunEvents();
    std::vector<std::pair<eTarget, sChannelStripKey>> targeted;
    QObject::connect(widget, &cCPRHighlightWidget::MousePressed,
                     [&](eTarget target, sChannelStripKey key) { targeted.emplace_back(target, key); });
    QSignalSpy pressed(widget, &cColouredWidget::Pressed);
    MouseClick(widget, QPoint(100, 100));
    RunEvents();
    ASSERT_EQ(targeted.size(), 1u);
    // The target is the widget's own, while the strip is that of the channel selected at the time
    // of the touch.
    EXPECT_EQ(targeted[0].first, GATE_TARGET);
    EXPECT_TRUE(IsSameStripKey(targeted[0].second, mInput.mKey));
    EXPECT_EQ(pressed.count(), 1);
    mServices.mSelected = nullptr;
    MouseClick(widget, QPoint(100, 100));
    RunEvents();
    EXPECT_EQ(targeted.size(), 1u);
    // With no channel to report, the general Pressed signal is held back as well, not just the one
    // with the target.
    EXPECT_EQ(pressed.count(), 1);
    // Highlighted for its own target on the selected strip; a locked widget for its strip.
    mServices.mSelected = AsChannel(mInput);
    widget->UpdateColour(QColor(0, 255, 0, 100));
    widget->HighlightIfMatchingTargetAndChannel(GATE_TARGET, mInput.mKey);
    EXPECT_TRUE(widget->IsHighlighted());
    // The right target on strip 4 while strip 3 is selected: both have to match, so the highlight
    // goes.
    widget->HighlightIfMatchingTargetAndChannel(GATE_TARGET, Key(INPUT_CHANNEL, 4));
    EXPECT_FALSE(widget->IsHighlighted());
    // Strip 3 is still selected and strip 9 is not even known to the services, so the match can
    // only come from the locked key.
    widget->SetChannelLocked(Key(INPUT_CHANNEL, 9));
    widget->HighlightIfMatchingTargetAndChannel(GATE_TARGET, Key(INPUT_CHANNEL, 9));
    EXPECT_TRUE(widget->IsHighlighted());
    EXPECT_EQ(TakeErrors(), "");
}

TEST_F(HighlightWidgetTest, ListenPointsHighlightAndReportByTheirClass)
{
    ShowWindow(QSize(400, 300));
    mServices.mSelected = AsChannel(mInput);
    // An FX point never reports a touch and every listen report hides it.
    auto* const fx = new cListenHighlightWidget(mScreen, mWindow, nMonitor::SOURCE_POINT_PT_1, QStringLiteral("FX"));
    fx->setGeometry(0, 0, 200, 150);
    fx->show();
    RunEvents();
    QSignalSpy fxPressed(fx, &cColouredWidget::Pressed);
    MouseClick(fx, QPoint(50, 50));
    RunEvents();
    EXPECT_EQ(fxPressed.count(), 0);
    // Even a report of its own point hides the widget, so it is shown again at the start of each
    // round.
    for (nMonitor::eSourcePoint point : {nMonitor::SOURCE_POINT_PT_1, nMonitor::SOURCE_POINT_NONE})
    {
        fx->show();
        fx->HighlightIfMatchingSourceAndChannel(point, mInput.mKey, 0);
        EXPECT_FALSE(fx->isVisible());
    }
    delete fx;

    // A dynamics band point: the point and the unit must match, the strip does not count.
    cListenHighlightWidget band(mScreen, mWindow, nMonitor::SOURCE_POINT_MBC_BAND_2, QStringLiteral("Band"));
    band.SetDynamicsUnit(3, true);
    // The listen source is still the default one, so setting the unit finds nothing to match.
    EXPECT_FALSE(band.IsHighlighted());
    // Strip 40 is not the selected one, yet unit 3 matches. The next report has the selected strip
    // but unit 2, and that ends the highlight.
    band.HighlightIfMatchingSourceAndChannel(nMonitor::SOURCE_POINT_MBC_BAND_2, Key(INPUT_CHANNEL, 40), 3);
    EXPECT_TRUE(band.IsHighlighted());
    band.HighlightIfMatchingSourceAndChannel(nMonitor::SOURCE_POINT_MBC_BAND_2, mInput.mKey, 2);
    EXPECT_FALSE(band.IsHighlighted());
    // No listen report follows here. Setting the unit has to make the widget look up the current
    // listen source, which is now this band on unit 4.
    mServices.mListen = {nMonitor::SOURCE_POINT_MBC_BAND_2, mInput.mKey, 4};
    band.SetDynamicsUnit(4, false);
    EXPECT_TRUE(band.IsHighlighted());

    // A touch on an unlocked channel-point widget keeps the strip without locking.
    auto* const hpf = new cListenHighlightWidget(mScreen, mWindow, nMonitor::SOURCE_POINT_HPF, QStringLiteral("HPF"));
    hpf->setGeometry(0, 0, 200, 150);
    hpf->show();
    RunEvents();
    std::vector<nMonitor::eSourcePoint> listened;
    QObject::connect(hpf, &cListenHighlightWidget::ChannelMonitorSourcePressed,
                     [&](nMonitor::eSourcePoint point, sChannelStripKey) { listened.push_back(point); });
    MouseClick(hpf, QPoint(60, 60));
    RunEvents();
    ASSERT_EQ(listened, (std::vector<nMonitor::eSourcePoint>{nMonitor::SOURCE_POINT_HPF}));
    // GetLockedChannel gives the strip kept from the touch even though the widget is not locked,
    // so IsChannelLocked has to be asked separately.
    EXPECT_TRUE(IsSameStripKey(hpf->GetLockedChannel(), mInput.mKey));
    EXPECT_FALSE(hpf->IsChannelLocked());
    // Without a selected channel and a lock, touches are dropped.
    mServices.mSelected = nullptr;
    // The strip kept from the earlier touch does not stand in for a selected channel, so nothing
    // is reported.
    MouseClick(hpf, QPoint(60, 60));
    RunEvents();
    EXPECT_EQ(listened.size(), 1u);
    // The listened point on the selected strip shows it; another strip or OFF hides it.
    mServices.mSelected = AsChannel(mInput);
    QSignalSpy visible(hpf, &cListenHighlightWidget::Visible);
    hpf->hide();
    hpf->HighlightIfMatchingSourceAndChannel(nMonitor::SOURCE_POINT_HPF, mInput.mKey, 0);
    EXPECT_TRUE(hpf->isVisible());
    // The widget was hidden before the report, so becoming visible is announced once.
    EXPECT_EQ(visible.count(), 1);
    hpf->ListenSwitchStatusChanged(true);
    EXPECT_TRUE(hpf->isVisible());
    hpf->HighlightIfMatchingSourceAndChannel(nMonitor::SOURCE_POINT_NONE, mInput.mKey, 0);
    EXPECT_FALSE(hpf->isVisible());
    EXPECT_FALSE(hpf->IsHighlighted());
    // A channel lacking the point hides it on a channel change.
    sProbeChannel bare;
    bare.mKey = Key(INPUT_CHANNEL, 7);
    hpf->show();
    hpf->ChannelChanged(AsChannel(bare));
    EXPECT_FALSE(hpf->isVisible());
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace

namespace
{
TEST_F(HighlightWidgetTest, EQBandTypesShowAndHideTheBandsWidgets)
{
    ShowWindow(QSize(400, 300));
    cProbeExternalManager manager;
    auto* const frequency = new cValueWidget(cControlData::tControlFlags(), mWindow);
    auto* const width = new cValueWidget(cControlData::tControlFlags(), mWindow);
    auto* const gain = new cValueWidget(cControlData::tControlFlags(), mWindow);
    auto* const highlight = new cCPRHighlightWidget(mScreen, mWindow, nCopyPasteReset::CHANNEL_PEQ_TARGET,
                                                    QStringLiteral("PEQ"), QString(), Qt::green);
    cEQUserControlVisibilityManager visibility(&manager, nullptr);
    // Before Init nothing changes.
    visibility.SetState(3);
    RunEvents();
    visibility.Init(frequency, width, gain, highlight);
    struct sCase
    {
        UBYTE mType;
        bool mWidth;
        bool mGain;
    };
    // Types 0, 5 and 6 use both width and gain, 1 and 2 have gain without width, and 3 and 4 have
    // neither. The same widgets go through all rounds, so the step from 4 to 5 also proves that
    // hidden ones come back. The highlight is enabled exactly when gain is shown.
    for (const sCase& test : {sCase{0, true, true}, sCase{1, false, true}, sCase{2, false, true},
                              sCase{3, false, false}, sCase{4, false, false}, sCase{5, true, true},
                              sCase{6, true, true}})
    {
        SCOPED_TRACE(int(test.mType));
        visibility.SetState(test.mType);
        RunEvents();
        EXPECT_TRUE(frequency->isVisible());
        EXPECT_EQ(width->isVisible(), test.mWidth);
        EXPECT_EQ(gain->isVisible(), test.mGain);
        EXPECT_EQ(highlight->isEnabled(), test.mGain);
    }
    // A hidden control bound to the hardware control is let go, queued.
    QMetaObject::invokeMethod(gain, "ConnectedToExternalControl");
    visibility.SetState(3);
    // Nothing is let go during SetState itself; the disconnect waits in the event queue until
    // RunEvents.
    EXPECT_TRUE(manager.mDisconnected.empty());
    RunEvents();
    EXPECT_EQ(manager.mDisconnected, (std::vector<QObject*>{gain}));
    EXPECT_EQ(TakeErrors(), "");
}
} // namespace
