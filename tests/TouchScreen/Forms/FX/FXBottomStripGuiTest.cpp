// The FX rack's bottom strip in a real X server beside the in-process engine and the holder's real FX
// rack and patching: the send side laid out per kind of source a unit is patched from, with its links
// at the engine objects; the insert control form in place of the four panels while an insert send
// feeds the unit, with its meters linked and moving; the direct-output texts from the form's driver;
// the PEQ popup opened and closed by the PEQ button and closed by a change of unit; the PEQ in
// indicator's static link and the copy/paste/reset highlight of the PEQ panel; the current-mix panel
// and its send-level links as the current mix changes.
#include "Common/MeteringUtility.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/FXUnits/TransparentMouseWidget.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UINameColourManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UICopyPasteResetManager.h"
#include "JVNet/Core/SwitchObject.h"
#include "JVNet/Core/Syscall.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/HighlightWidget.h"
#include "QtGUIComponents/Widgets/LabeledComponent.h"
#include "QtGUIComponents/Widgets/MeterWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterDriverWrapper.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/SwitchWidgetDriver.h"
#include "QtGUIComponents/Widgets/SwitchableColouredPanel.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/TrelonStyledPanel.h"
#include "TouchScreen/Forms/FX/FXBottomPanel.h"
#include "TouchScreen/Forms/FX/FXForm.h"
#include "TouchScreen/Forms/FX/FXInsertControlForm.h"
#include "TouchScreen/Forms/FX/FXPEQObject.h"
#include "TouchScreen/Forms/FX/FXRackLinks.h"
#include "TouchScreen/Forms/FX/FXUnitButton.h"
#include "tests/QtGUIComponents/HolderEngineBeside.h"
#include "tests/QtGUIComponents/WidgetTestSupport.h"
#include "tests/StageBox/Core/VXBoxTestSupport.h"
#include "tests/TouchScreen/Forms/FX/FXFormTestSupport.h"

#include <QCoreApplication>

namespace
{
using namespace nFXFormTest;

// Each test changes something at the engine or the patching, waits until the form has followed,
// and then reads the panel of one unit through its getters. Links are checked from both ends: the
// list the form keeps per unit, and the number of subscribers at the engine object. Changes arrive
// through messages and the event loop, so most checks after one sit in WaitEvents. The unit is
// zero-based and appears as 04 in engine names; it must not be 0, which is selected when the form
// opens and serves as the other unit to switch to.
constexpr UBYTE kUnit = 3;

// Builds the form inside its holder with kUnit selected and puts the unit's patching back
// afterwards. The rack and the patching belong to the holder of UI managers and not to the
// fixture, so whatever a test leaves patched would be there for the next one.
class cFXBottomStripTest : public cWidgetTest
{
protected:
    void SetUp() override
    {
        cWidgetTest::SetUp();
        // The tests compare pixel positions such as 110 and 191, which hold only at a scaling of
        // one.
        cScreenScaling::SetScalingFactor(1.0);
        ASSERT_NE(Rack(), nullptr);
        mPatching = cUIManagerHolder::Instance()->GetAudioSendReceivePointManager();
        ASSERT_NE(mPatching, nullptr);
        // Remembers where both inputs are and what feeds them before anything is patched. Patch
        // needs the targets and TearDown the sources.
        for (UBYTE input = 0; input < 2; ++input)
        {
            const cAudioReceivePoint* const point = Unit()->GetAudioReceivePoint(input);
            ASSERT_NE(point, nullptr);
            mTargets[input] = point->GetTarget();
            const cAudioSendPoint* const source = point->GetSendPoint();
            // An input with nothing patched to it is kept as a default-constructed source, which
            // TearDown then patches back like any other.
            mSources[input] = source != nullptr ? source->GetSource() : sAudioSource();
        }
        nHolderEngineBeside::Settle();
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        TakeErrors();
        mForm = new cFXForm(cControlData(&mRecord), nullptr);
        mHolder = new cFormHolder(cControlData(&mRecord), mForm, QSize(1160, 892));
        // The form is handed to its holder here, and TearDown deletes only the holder.
        mHolder->setParent(mWindow);
        // setParent hides a widget, so it has to be shown again afterwards.
        mHolder->show();
        ShowWindow(QSize(1160, 892));
        mHolder->AboutToShowForm();
        RunEvents();
        // Selects the unit by its button, as a user would. The tests rely on kUnit being the
        // selected unit from here on, because the panels of unselected units stay hidden.
        MouseClick(mForm->GetUnitButton(kUnit), mForm->GetUnitButton(kUnit)->rect().center());
        ASSERT_EQ(mForm->GetSelectedUnit(), kUnit);
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        RunEvents();
    }
    void TearDown() override
    {
        // The form goes first, so that it no longer follows the patching while the old sources are
        // put back.
        delete mHolder;
        mHolder = nullptr;
        Patch(mSources[0], mSources[1]);
        nHolderEngineBeside::Settle();
        cWidgetTest::TearDown();
    }
    static cFXUnit* Unit() { return Rack()->GetFXUnit(kUnit); }
    cFXBottomPanel* Panel() const { return mForm->GetBottomPanel(kUnit); }
    // Both inputs of the unit fed as a patch on the rack's back panel feeds them.
    void Patch(const sAudioSource& left, const sAudioSource& right)
    {
        // Both tasks go into one call, so the two inputs change as a single patch and not one
        // after the other.
        mPatching->PerformTasks(
            {mPatching->CreateTaskSetTargetToHaveSource(mTargets[0].mTargetType, mTargets[0].mTargetNumber,
                                                        left.mSourceType, left.mSourceNumber),
             mPatching->CreateTaskSetTargetToHaveSource(mTargets[1].mTargetType, mTargets[1].mTargetNumber,
                                                        right.mSourceType, right.mSourceNumber)});
        nHolderEngineBeside::Settle();
    }
    static sAudioSource Source(UBYTE type, UWORD number)
    {
        // Fields other than the type and number keep their defaults.
        sAudioSource source;
        source.mSourceType = type;
        source.mSourceNumber = number;
        return source;
    }
    static bool FedFrom(UBYTE type)
    {
        // Looks at the first input only and compares just the type. It therefore cannot tell two
        // inputs of the same kind apart, and a wait on it passes at once if the unit was already
        // fed from that kind. An unfed unit gives false.
        const cAudioSendPoint* const source = Unit()->GetSendPointForFirstAudioReceivePoint();
        return source != nullptr && source->GetSource().mSourceType == type;
    }

    // Its address goes into the control data of both the form and the holder. As a member it lives
    // until after TearDown has deleted them.
    cControlData::cControlDataInternal mRecord{nullptr, {}, nTouchScreen::Left, nullptr, nullptr};
    cAudioSendReceivePointManager* mPatching = nullptr;
    sAudioTarget mTargets[2];
    sAudioSource mSources[2];
    cFormHolder* mHolder = nullptr;
    cFXForm* mForm = nullptr;
};

TEST_F(cFXBottomStripTest, TheSendSideFollowsTheKindOfSourceFeedingTheSelectedUnit)
{
    struct sCase
    {
        const char* mWhat;
        UBYTE mType;
        UWORD mNumber;
        bool mPAFLAndMute;
        bool mMeter;
        int mMeterLeft;
        bool mDirectOutTexts;
        bool mFader;
        const char* mFaderLabel;
        // Send links at the engine: fader, PAFL, mute.
        int mSendLinks;
    };
    // The mix output has to stay last: its links must still be in place when the engine's
    // subscribers are counted after the loop.
    const sCase cases[] = {
        {"local input", SOURCE_LOCAL_INPUT, 0, false, false, 110, false, false, " ", 0},
        {"FX unit output", SOURCE_FX_RETURN, 0, false, true, 110, false, false, " ", 0},
        {"direct output", SOURCE_INPUT_DIRECT_OUT, 2, false, true, 191, true, true, "Trim", 1},
        {"mix output", SOURCE_MONO_AUX, 1, true, true, 110, false, true, " ", 3},
    };

    const sMixerConfigurationSettings mixer = cUIManagerHolder::Instance()->GetChannelManager()->GetMixerConfiguration();
    // The engine addresses its mixes by one running number, so the aux's number within its type is
    // converted first.
    const UWORD mix = mixer.GetNumberOfMixChannel(MONO_AUX_CHANNEL, 1);
    // The first two parameters advance by one per mix, the third by two, with the surface's PAFL
    // number added. For mix number 1 they are 0x1C41, 0x1C79 and 0x8072 plus that number.
    const UWORD parameters[] = {UWORD(0x1C40 + mix), UWORD(0x1C78 + mix), UWORD(0x8070 + 2 * mix + mForm->GetSurfacePAFL())};
    UWORD before[3];
    for (int i = 0; i < 3; ++i)
    {
        // Others may subscribe to the same parameters, so the counts are taken beforehand and only
        // the difference is checked later.
        before[i] = Subscribers("Mix Mixer", parameters[i]);
    }
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        Patch(Source(c.mType, c.mNumber), Source(c.mType, c.mNumber));
        // Waits for the patching and the panel together, since the source can change before the
        // form has laid out its strip.
        ASSERT_TRUE(WaitEvents([&] { return FedFrom(c.mType) && Panel()->GetSendPanel()->isVisible(); }));
        RunEvents();
        EXPECT_TRUE(Panel()->GetPEQPanel()->isVisible());
        EXPECT_TRUE(Panel()->GetReturnPanel()->isVisible());
        EXPECT_TRUE(Panel()->GetCurrentMixPanel()->isVisible());
        EXPECT_FALSE(Panel()->GetInsertControlForm()->isVisible());
        EXPECT_EQ(Panel()->GetSendPAFL()->isVisible(), c.mPAFLAndMute);
        EXPECT_EQ(Panel()->GetSendMute()->isVisible(), c.mPAFLAndMute);
        EXPECT_EQ(Panel()->GetSendMeter()->isVisible(), c.mMeter);
        EXPECT_EQ(Panel()->GetSendMeter()->x(), c.mMeterLeft);
        for (int text = 0; text < 3; ++text)
        {
            EXPECT_EQ(Panel()->GetDirectOutText(text)->isVisible(), c.mDirectOutTexts) << text;
        }
        EXPECT_EQ(Panel()->GetSendFader()->isVisible(), c.mFader);
        EXPECT_EQ(Panel()->GetSendFaderLabel()->GetText(), QString::fromLatin1(c.mFaderLabel));
        // The count follows the controls that have something to drive: none for an input or an FX
        // unit output, one for the direct output's trim, and three for a mix.
        EXPECT_EQ(mForm->GetLinks()->GetSendLinks(kUnit).size(), c.mSendLinks);
        // The panels of other units stay hidden.
        EXPECT_FALSE(mForm->GetBottomPanel(0)->GetSendPanel()->isVisible());
    }
    // The aux's links reach the engine's mix mixer at its mix number's parameters.
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    // Exactly one more subscriber each: a second one would mean that relinking had left an old
    // link behind.
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_TRUE(WaitEvents([&] { return Subscribers("Mix Mixer", parameters[i]) == before[i] + 1; })) << i;
    }

    // An FX send the configuration has no channel for is no source: neither the panels nor the
    // insert form show, though the FX send's links are made.
    Patch(Source(SOURCE_FX_SEND, kUnit), Source(SOURCE_FX_SEND, kUnit));
    // The case depends on this: with FX send channels configured, the source would be a real one
    // and the panels would show.
    ASSERT_EQ(mixer.mNumberOfMonoFXSends + mixer.mNumberOfStereoFXSends, 0);
    ASSERT_TRUE(WaitEvents([&] { return FedFrom(SOURCE_FX_SEND) && !Panel()->GetSendPanel()->isVisible(); }));
    EXPECT_FALSE(Panel()->GetInsertControlForm()->isVisible());
    EXPECT_EQ(mForm->GetLinks()->GetSendLinks(kUnit).size(), 3);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    for (int i = 0; i < 3; ++i)
    {
        // Back to the counts from before the loop, which shows that the aux's links were released
        // and that the FX send's three links go elsewhere.
        EXPECT_TRUE(WaitEvents([&] { return Subscribers("Mix Mixer", parameters[i]) == before[i]; })) << i;
    }

    // Another unit selected: this unit's panels hide.
    Patch(Source(SOURCE_LOCAL_INPUT, 1), Source(SOURCE_LOCAL_INPUT, 1));
    // The panels were hidden by the FX send. They have to be seen again first, or the check that
    // selecting another unit hides them would prove nothing.
    ASSERT_TRUE(WaitEvents([&] { return Panel()->GetSendPanel()->isVisible(); }));
    MouseClick(mForm->GetUnitButton(0), mForm->GetUnitButton(0)->rect().center());
    // Checked straight after the click without a wait, so the hiding has to happen as part of the
    // selection.
    EXPECT_FALSE(Panel()->GetSendPanel()->isVisible());
    EXPECT_FALSE(Panel()->GetPEQPanel()->isVisible());
}

TEST_F(cFXBottomStripTest, AnInsertSendFeedingTheUnitShowsItsInsertControlFormWithMetersThatMove)
{
    // Zero-based, hence "Input Channel 05" in the engine's object names below.
    constexpr UWORD kInput = 4;
    const UWORD inBefore = Subscribers("Insert 1, Input Channel 05 - Intermediate", 0x1001);
    Patch(Source(SOURCE_INPUT_INSERT_SEND_1, kInput), Source(SOURCE_INPUT_INSERT_SEND_1, kInput));
    cFXInsertControlForm* const insert = Panel()->GetInsertControlForm();
    ASSERT_TRUE(WaitEvents([&] { return FedFrom(SOURCE_INPUT_INSERT_SEND_1) && insert->isVisible(); }));
    // The panels are of different classes, and a braced list needs one common type, hence the
    // casts.
    for (QWidget* const panel : {static_cast<QWidget*>(Panel()->GetSendPanel()), static_cast<QWidget*>(Panel()->GetPEQPanel()),
                                 static_cast<QWidget*>(Panel()->GetReturnPanel()),
                                 static_cast<QWidget*>(Panel()->GetCurrentMixPanel())})
    {
        EXPECT_FALSE(panel->isVisible()) << qPrintable(panel->objectName());
    }
    // Position and size are those inside the form, at the scaling of one set in SetUp.
    EXPECT_EQ(insert->geometry(), QRect(209, 629, 939, 251));
    // Its in switch is linked to the input's insert, its send meter to the unit's FX send meters.
    ASSERT_EQ(mForm->GetLinks()->GetInsertInLinks(kUnit).size(), 1);
    // STREQ compares the characters; the path is a C string, and comparing pointers would say
    // nothing about the name.
    EXPECT_STREQ(mForm->GetLinks()->GetInsertInLinks(kUnit).front().mSourcePath,
                 "Insert 1, Input Channel 05 - Intermediate");
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    EXPECT_TRUE(WaitEvents(
        [&] { return Subscribers("Insert 1, Input Channel 05 - Intermediate", 0x1001) == inBefore + 1; }));
    // Asked for with the same argument as the meter further down, so that the level sent to this
    // driver is looked for on the matching meter.
    cStereoReadyMeterDriverWrapper* const send = insert->GetSendMeterDriver(false);
    ASSERT_TRUE(send->IsLeftLinked());
    // A stereo unit has its own metering point for the left side, a mono unit a single one, so the
    // parameter to look for depends on how the driver is set up at present.
    const UWORD meterParameter = cMeteringUtility::GetParamPoint(
        {send->IsStereo() ? METER_FX_SEND_LEFT : METER_FX_SEND_MONO, kUnit});
    // At least one and not an exact number, because other meters may listen to the same point.
    EXPECT_GE(Subscribers("Metering Repeater", meterParameter), 1);

    // A level the repeater would pass on reaches the meter through its driver.
    cMeterWidget* const meter = insert->GetSendMeter(false)->GetLeftMeter();
    const int before = meter->GetMeterLevelProperty();
    cJVNetMessage level;
    // The level is signed but travels as an unsigned word: -1536 is sent as 0xFA00 in sixteen
    // bits. The byte after it is the flag that goes with each level.
    level.AppendDataBufferUWORD(UWORD(-1536));
    level.AppendDataBufferUBYTE(1);
    {
        // The lock covers finding the driver and reading its handle; its scope ends before the
        // message is sent.
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const driver = nVXBoxTest::FindLocal(send->GetLeftAudioObjectName());
        ASSERT_NE(driver, nullptr) << send->GetLeftAudioObjectName();
        level.mDestination = driver->GetHandle();
    }
    level.mConnectionId = kLocalConnection;
    level.mSource = kNoHandle;
    level.mMethod = 0x1000;
    SyscallSendMessage(level);
    // Any change from the earlier level will do, as the point is that the message gets through and
    // not how the meter scales it.
    EXPECT_TRUE(WaitEvents([&] { return meter->GetMeterLevelProperty() != before; }));

    // Back to the FX send: the four panels return and the insert link goes.
    Patch(Source(SOURCE_LOCAL_INPUT, 1), Source(SOURCE_LOCAL_INPUT, 1));
    ASSERT_TRUE(WaitEvents([&] { return FedFrom(SOURCE_LOCAL_INPUT) && Panel()->GetSendPanel()->isVisible(); }));
    EXPECT_FALSE(insert->isVisible());
    EXPECT_TRUE(mForm->GetLinks()->GetInsertInLinks(kUnit).isEmpty());
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    // The input's insert is back at its earlier number of subscribers, so the link is gone at the
    // engine as well as from the form's list.
    EXPECT_TRUE(
        WaitEvents([&] { return Subscribers("Insert 1, Input Channel 05 - Intermediate", 0x1001) == inBefore; }));
}

TEST_F(cFXBottomStripTest, DirectOutputTextsFollowTheFormsDriver)
{
    cSwitchWidgetDriver* const source = mForm->GetFormDriver(cFXForm::DIRECT_OUT_SOURCE);
    cSwitchWidgetDriver* const follow = mForm->GetFormDriver(cFXForm::DIRECT_OUT_FOLLOW_FADER);
    cSwitchWidgetDriver* const mute = mForm->GetFormDriver(cFXForm::DIRECT_OUT_FOLLOW_MUTE);
    ASSERT_NE(source, nullptr);
    ASSERT_NE(mForm->GetFormDriver(cFXForm::SURFACE_PAFL), nullptr);
    struct sCase
    {
        cSwitchWidgetDriver* mDriver;
        UBYTE mValue;
        int mText;
        const char* mExpected;
    };
    // Successive rows for one driver expect different texts, so the text left by one row cannot
    // satisfy the wait of the next. Keep that when adding rows.
    const sCase cases[] = {
        {source, 4, 0, "Source: Post PEQ"},
        {source, 0, 0, "Source: Post Preamp"},
        // Past the last pick-off point: no name.
        {source, 9, 0, "Source: "},
        {follow, 1, 1, "Follow Fader: ON"},
        {follow, 0, 1, "Follow Fader: OFF"},
        {mute, 1, 2, "Follow Mute: ON"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mExpected);
        // As the engine's value arrives at the driver.
        ASSERT_NO_FATAL_FAILURE(SendByte(c.mDriver->GetSwitchObject()->GetName(), 0x1000, c.mValue));
        // The drivers belong to the form and not to a unit, so one value has to reach the text in
        // every unit's panel, including those that are hidden. The wait goes on until the last of
        // them has changed.
        EXPECT_TRUE(WaitEvents([&] {
            for (UBYTE unit = 0; unit < cFXForm::kNumberOfUnits; ++unit)
            {
                if (mForm->GetBottomPanel(unit)->GetDirectOutText(c.mText)->GetText() != QString::fromLatin1(c.mExpected))
                {
                    return false;
                }
            }
            return true;
        })) << qPrintable(Panel()->GetDirectOutText(c.mText)->GetText());
    }
}

TEST_F(cFXBottomStripTest, ThePEQButtonOpensThePopupAndEveryCloseLeavesThePEQSwitchesOff)
{
    Patch(Source(SOURCE_LOCAL_INPUT, 1), Source(SOURCE_LOCAL_INPUT, 1));
    ASSERT_TRUE(WaitEvents([&] { return Panel()->GetPEQPanel()->isVisible(); }));
    cSwitchWidget* const button = Panel()->GetPEQButton();
    // No unit's popup is made before it is first opened.
    for (UBYTE unit = 0; unit < cFXForm::kNumberOfUnits; ++unit)
    {
        EXPECT_EQ(mForm->GetBottomPanel(unit)->GetPEQPopup(), nullptr) << int(unit);
    }
    // A close before the first opening has nothing to hide and still turns the switches off.
    Panel()->GetInsertControlForm()->SetPEQSwitchState(1);
    // The insert form's switch was just set to 1, so there is a switch to turn off although no
    // popup exists yet.
    Panel()->ClosePEQPopup();
    EXPECT_EQ(Panel()->GetInsertControlForm()->GetPEQSwitchState(), 0);
    // Stays null until the first opening. The lambda below captures it by reference and so sees
    // the pointer assigned later.
    cFXPEQObject* popup = nullptr;
    auto inLayer = [&] {
        // Tells whether the popup is registered in the form's local layer, which is separate from
        // being visible: opening must add it and closing must take it out again.
        for (const auto& layered : mForm->GetLocalLayer())
        {
            if (layered.mWidget == popup)
            {
                return true;
            }
        }
        return false;
    };
    MouseClick(button, button->rect().center());
    RunEvents();
    EXPECT_TRUE(Panel()->IsPEQPopupOpen());
    // Closing hides the popup and does not delete it, so this pointer is used for the rest of the
    // test, after closings too.
    popup = Panel()->GetPEQPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());
    // Made at its opening, it links to the unit's return EQ then: the engine's In/Out reaches it.
    {
        char name[64];
        // Engine names count from one with two digits: unit 3 is "FX Return 04".
        std::snprintf(name, sizeof(name), "Parametric EQ, FX Return %02d - Intermediate", int(kUnit) + 1);
        cSwitchWidget* const inOut = popup->GetInOutSwitch();
        // A fatal assertion inside a helper returns from the helper alone; this macro makes it end
        // the test as well.
        ASSERT_NO_FATAL_FAILURE(SendByte(name, 0x1000, 1));
        EXPECT_TRUE(WaitEvents([&] { return Panel()->GetPEQInIndicator()->GetCurrentColour() == QColor(180, 180, 180); }));
        // Taken once the indicator has turned grey, so it is the switch's state for a value of 1.
        // The test then needs a different state for 0 and this one again for 1, without fixing
        // which number either has.
        const int out = inOut->GetCurrentState();
        ASSERT_NO_FATAL_FAILURE(SendByte(name, 0x1000, 0));
        EXPECT_TRUE(WaitEvents([&] { return inOut->GetCurrentState() != out; }));
        ASSERT_NO_FATAL_FAILURE(SendByte(name, 0x1000, 1));
        EXPECT_TRUE(WaitEvents([&] { return inOut->GetCurrentState() == out; }));
    }
    EXPECT_TRUE(inLayer());
    EXPECT_EQ(popup->geometry(), QRect(65, 236, 1029, 362));
    MouseClick(button, button->rect().center());
    RunEvents();
    EXPECT_FALSE(Panel()->IsPEQPopupOpen());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_FALSE(inLayer());
    // The second click has to leave the button itself off too, or it would stay lit with no popup
    // open.
    EXPECT_EQ(button->GetCurrentState(), 0);

    // Open, then another unit: closed, both PEQ switches off.
    MouseClick(button, button->rect().center());
    RunEvents();
    ASSERT_TRUE(Panel()->IsPEQPopupOpen());
    // Opening by the panel's button is not relied on to set the insert form's switch. It is set by
    // hand so that the close has both switches to turn off.
    Panel()->GetInsertControlForm()->SetPEQSwitchState(1);
    MouseClick(mForm->GetUnitButton(0), mForm->GetUnitButton(0)->rect().center());
    EXPECT_FALSE(Panel()->IsPEQPopupOpen());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(button->GetCurrentState(), 0);
    EXPECT_EQ(Panel()->GetInsertControlForm()->GetPEQSwitchState(), 0);

    // The back panel tab closes it too; an unselected unit's request does nothing.
    MouseClick(mForm->GetUnitButton(kUnit), mForm->GetUnitButton(kUnit)->rect().center());
    MouseClick(button, button->rect().center());
    RunEvents();
    ASSERT_TRUE(Panel()->IsPEQPopupOpen());
    // Unit 0 is not selected at this point, so its request must not close the popup that is open
    // for kUnit.
    mForm->PEQButtonPressedRequested(0);
    EXPECT_TRUE(Panel()->IsPEQPopupOpen());
    // Leaving for the back panel is a third way to close, after the button and a change of unit,
    // and has to reset the switches in the same manner.
    MouseClick(mForm->GetBackOverlay(), mForm->GetBackOverlay()->rect().center());
    RunEvents();
    EXPECT_FALSE(Panel()->IsPEQPopupOpen());
    EXPECT_EQ(Panel()->GetInsertControlForm()->GetPEQSwitchState(), 0);
}

TEST_F(cFXBottomStripTest, ThePEQInIndicatorFollowsTheReturnEQAndThePanelHasItsHighlight)
{
    char name[64];
    std::snprintf(name, sizeof(name), "Parametric EQ, FX Return %02d - Intermediate", int(kUnit) + 1);
    // The indicator is yellow while the EQ's value is 0 and grey while it is 1.
    const QColor yellow(255, 255, 0);
    const QColor grey(180, 180, 180);
    ASSERT_NO_FATAL_FAILURE(SendByte(name, 0x1000, 1));
    EXPECT_TRUE(WaitEvents([&] { return Panel()->GetPEQInIndicator()->GetCurrentColour() == grey; }));
    // Sending 1 first and then 0 forces a change of colour, whatever the EQ was set to when the
    // test began.
    ASSERT_NO_FATAL_FAILURE(SendByte(name, 0x1000, 0));
    EXPECT_TRUE(WaitEvents([&] { return Panel()->GetPEQInIndicator()->GetCurrentColour() == yellow; }));

    cCPRHighlightWidget* const highlight = Panel()->GetPEQHighlight();
    // The object name carries the zero-based unit, 3 here, unlike the engine's name for the same
    // EQ, which has 04.
    EXPECT_EQ(highlight->objectName(), QStringLiteral("CPRFXUnitPEQHighlightWidget[%1]").arg(int(kUnit)));
    EXPECT_EQ(highlight->GetTarget(), nCopyPasteReset::FX_UNIT_PEQ_TARGET);
    // Locked to the unit's own FX return, so a copy, paste or reset started here names this unit's
    // channel. Type and number are both checked, since either alone could belong to another strip.
    EXPECT_TRUE(highlight->IsChannelLocked());
    EXPECT_EQ(highlight->GetLockedChannel().mChannelStripType, FX_RETURN_CHANNEL);
    EXPECT_EQ(highlight->GetLockedChannel().mChannelStripTypeNumber, kUnit);
    EXPECT_EQ(highlight->size(), QSize(110, 251));
}
TEST_F(cFXBottomStripTest, TheCurrentMixPanelFollowsAnAuxAsCurrentMixAndHidesForAGroup)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    // The current mix belongs to the holder and outlives the test, so it is kept here and set
    // again at the end.
    cChannel* const before = holder->GetCurrentMix();
    cChannelManager* const channels = holder->GetChannelManager();
    cChannel* const aux = channels->GetChannel(MONO_AUX_CHANNEL, 1);
    cChannel* const group = channels->GetChannel(MONO_GROUP_CHANNEL, 0);
    ASSERT_NE(aux, nullptr);
    ASSERT_NE(group, nullptr);
    Patch(Source(SOURCE_LOCAL_INPUT, 1), Source(SOURCE_LOCAL_INPUT, 1));
    ASSERT_TRUE(WaitEvents([&] { return Panel()->GetCurrentMixPanel()->isVisible(); }));
    // The current-mix controls depend on where the unit returns to and not on what feeds it, so
    // the target is checked before the mixes are tried.
    const cAudioReceivePoint* const target = Unit()->GetPrimaryReceivePointForFirstAudioSendPoint();
    ASSERT_NE(target, nullptr);
    // The unit returns into its FX return: a send level into an aux applies.
    ASSERT_EQ(target->GetTarget().mTargetType, 9);

    holder->SetCurrentMixChannel(aux);
    // The holder's change reaches the form through an event. Checks made before the form has the
    // new mix would read the old layout.
    ASSERT_TRUE(WaitEvents([&] { return mForm->GetCurrentMixChannel() == aux; }));
    EXPECT_TRUE(Panel()->GetCurrentMixSendLevel()->isVisible());
    EXPECT_TRUE(Panel()->GetCurrentMixType()->isVisible());
    // The aux was fetched as number 1, counting from zero, and is shown as 2.
    EXPECT_TRUE(Panel()->GetCurrentMixType()->GetText().endsWith(QStringLiteral(" 2")))
        << qPrintable(Panel()->GetCurrentMixType()->GetText());
    EXPECT_EQ(Panel()->GetCurrentMixName()->GetText(),
              holder->GetUINameColourManager()->GetName(aux->GetKey()));
    // Each unit has its own send level into the mix, so a change of mix must relink all of them
    // and not just the selected unit.
    for (UBYTE unit = 0; unit < cFXForm::kNumberOfUnits; ++unit)
    {
        EXPECT_EQ(mForm->GetLinks()->GetCurrentMixLinks(unit).size(), 1) << int(unit);
    }
    EXPECT_STREQ(mForm->GetLinks()->GetCurrentMixLinks(kUnit).front().mSourcePath, "FX Return Mixer");

    // A group as current mix: no send level links, the components hidden.
    holder->SetCurrentMixChannel(group);
    ASSERT_TRUE(WaitEvents([&] { return mForm->GetCurrentMixChannel() == group; }));
    EXPECT_FALSE(Panel()->GetCurrentMixSendLevel()->isVisible());
    EXPECT_FALSE(Panel()->GetCurrentMixType()->isVisible());
    // Hiding the controls is not enough: the aux's links have to be released for every unit, or
    // hidden faders would still follow it.
    for (UBYTE unit = 0; unit < cFXForm::kNumberOfUnits; ++unit)
    {
        EXPECT_TRUE(mForm->GetLinks()->GetCurrentMixLinks(unit).isEmpty()) << int(unit);
    }
    holder->SetCurrentMixChannel(before);
    nHolderEngineBeside::Settle();
}
// The insert control forms are made on first need: the selected unit's, and an inserted unit's for
// its links and meters; one made late starts as the one made with the rack would be by then.
class cFXBottomStripLateTest : public cFXBottomStripTest
{
protected:
    // Neither this nor kPlain may be 0 or kUnit: those two have been selected by the time SetUp
    // ends and so already own an insert form.
    static constexpr UBYTE kInserted = 5;
    static constexpr UBYTE kPlain = 7;

    void SetUp() override
    {
        // A fatal failure in the base SetUp would otherwise return only from there, and this one
        // would go on without a form.
        ASSERT_NO_FATAL_FAILURE(cFXBottomStripTest::SetUp());
        // Remembers targets and sources for the two extra units in the same way as the base does
        // for kUnit.
        for (int which = 0; which < 2; ++which)
        {
            for (UBYTE input = 0; input < 2; ++input)
            {
                const cAudioReceivePoint* const point = Rack()->GetFXUnit(kUnits[which])->GetAudioReceivePoint(input);
                ASSERT_NE(point, nullptr);
                mOwnTargets[which][input] = point->GetTarget();
                const cAudioSendPoint* const source = point->GetSendPoint();
                mOwnSources[which][input] = source != nullptr ? source->GetSource() : sAudioSource();
            }
        }
    }
    void TearDown() override
    {
        // Everything set at the engine is undone while the form still exists: patching first, then
        // the EQ values and the pending task. The base TearDown comes last because it deletes the
        // form and restores kUnit.
        PatchBoth(0, mOwnSources[0][0], mOwnSources[0][1]);
        PatchBoth(1, mOwnSources[1][0], mOwnSources[1][1]);
        SendByte(PEQName(kInserted).c_str(), 0x1000, 0);
        SendByte(PEQName(kPlain).c_str(), 0x1000, 0);
        // A reset left pending would keep the highlights up over the PEQ panels in later tests.
        SendByte(CPRName().c_str(), cUICopyPasteResetManager::PENDING_TASK_PARAMETER, nCopyPasteReset::NO_TASK);
        nHolderEngineBeside::Settle();
        cFXBottomStripTest::TearDown();
    }
    // Both inputs of kUnits[which] fed.
    void PatchBoth(int which, const sAudioSource& left, const sAudioSource& right)
    {
        // The index selects a row and is not a unit number: 0 is unit 5 and 1 is unit 7, in the
        // order of kUnits.
        const sAudioTarget* const targets = mOwnTargets[which];
        mPatching->PerformTasks(
            {mPatching->CreateTaskSetTargetToHaveSource(targets[0].mTargetType, targets[0].mTargetNumber,
                                                        left.mSourceType, left.mSourceNumber),
             mPatching->CreateTaskSetTargetToHaveSource(targets[1].mTargetType, targets[1].mTargetNumber,
                                                        right.mSourceType, right.mSourceNumber)});
        nHolderEngineBeside::Settle();
    }
    // Returns a string and not the local buffer, so callers can take c_str() within the same
    // expression. Unit 5 gives "FX Return 06".
    static std::string PEQName(UBYTE unit)
    {
        char name[64];
        std::snprintf(name, sizeof(name), "Parametric EQ, FX Return %02d - Intermediate", int(unit) + 1);
        return name;
    }
    static std::string CPRName() { return cUIManagerHolder::Instance()->copyPasteResetManager()->GetName(); }
    // findChildren searches the whole tree below the form, so a form made twice or no longer known
    // to its panel is counted as well.
    int InsertFormsMade() const { return mForm->findChildren<cFXInsertControlForm*>().size(); }

    static constexpr UBYTE kUnits[2] = {kInserted, kPlain};
    sAudioTarget mOwnTargets[2][2];
    sAudioSource mOwnSources[2][2];
};

TEST_F(cFXBottomStripLateTest, OnlyTheUnitsSelectedOrInsertedHaveAnInsertForm)
{
    // Unit 0 was selected at the start, then unit 3; no unit is inserted.
    for (UBYTE unit = 0; unit < cFXForm::kNumberOfUnits; ++unit)
    {
        // The counts below hold only while no unit is inserted, because an inserted unit gets a
        // form without being selected.
        ASSERT_FALSE(Rack()->GetFXUnit(unit)->IsFXInserted()) << int(unit);
        cFXInsertControlForm* const insert = mForm->GetBottomPanel(unit)->GetInsertControlForm();
        EXPECT_EQ(insert != nullptr, unit == 0 || unit == kUnit) << int(unit);
        // For a unit without a form the left side stops at the null check and both sides are
        // false; for the others the form must also be registered among the child forms.
        EXPECT_EQ(insert != nullptr && mForm->GetChildForms().contains(insert), insert != nullptr) << int(unit);
    }
    EXPECT_EQ(InsertFormsMade(), 2);
    // Patch and configuration changes relink every unit without making the others' forms.
    Patch(Source(SOURCE_LOCAL_INPUT, 2), Source(SOURCE_LOCAL_INPUT, 2));
    mForm->MixerConfigurationChanged(false);
    mForm->InputConfigurationChanged();
    RunEvents();
    // Still only units 0 and 3, which shows that relinking did not create forms along the way.
    EXPECT_EQ(InsertFormsMade(), 2);
    EXPECT_EQ(mForm->GetBottomPanel(kPlain)->GetInsertControlForm(), nullptr);

    // An insert send feeding an unselected unit makes its form for its in-switch link, hidden.
    PatchBoth(0, Source(SOURCE_INPUT_INSERT_SEND_1, 4), Source(SOURCE_INPUT_INSERT_SEND_1, 4));
    ASSERT_TRUE(WaitEvents([&] { return mForm->GetBottomPanel(kInserted)->GetInsertControlForm() != nullptr; }));
    // The two from before plus the one for unit 5.
    EXPECT_EQ(InsertFormsMade(), 3);
    EXPECT_FALSE(mForm->GetBottomPanel(kInserted)->GetInsertControlForm()->isVisible());
    ASSERT_EQ(mForm->GetLinks()->GetInsertInLinks(kInserted).size(), 1);
    // Wrapping the path in a QByteArray compares contents. The link needs a real destination name,
    // which is why the form has to exist before the link is made.
    EXPECT_NE(QByteArray(mForm->GetLinks()->GetInsertInLinks(kInserted).front().mDestinationPath),
              QByteArray());
}

// Sets up state while the two units are unselected, then selects each and expects the same as if
// its form had been there throughout. Unit 5 already has its form because it is inserted; unit 7
// gets one only on selection and so has to catch up with everything set before.
TEST_F(cFXBottomStripLateTest, AUnitSelectedLaterShowsWhatItsPanelsWouldHaveShown)
{
    // While unselected, one unit is inserted, the other fed by an input, and their return EQs go out
    // at the engine.
    PatchBoth(0, Source(SOURCE_INPUT_INSERT_SEND_1, 4), Source(SOURCE_INPUT_INSERT_SEND_1, 4));
    PatchBoth(1, Source(SOURCE_LOCAL_INPUT, 3), Source(SOURCE_LOCAL_INPUT, 3));
    ASSERT_TRUE(WaitEvents([&] { return Rack()->GetFXUnit(kInserted)->IsFXInserted(); }));
    ASSERT_NO_FATAL_FAILURE(SendByte(PEQName(kInserted).c_str(), 0x1000, 1));
    ASSERT_NO_FATAL_FAILURE(SendByte(PEQName(kPlain).c_str(), 0x1000, 1));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    RunEvents();
    // Neither a patch from an input nor a change of the return EQ is a reason to make the form.
    EXPECT_EQ(mForm->GetBottomPanel(kPlain)->GetInsertControlForm(), nullptr);
    // A reset pending: the PEQ highlights of every unit show, made or not.
    ASSERT_NO_FATAL_FAILURE(
        SendByte(CPRName().c_str(), cUICopyPasteResetManager::PENDING_TASK_PARAMETER, nCopyPasteReset::RESET_TASK));
    // isHidden reads the widget's own flag. isVisible would be false here in any case, because the
    // panel around the highlight is hidden while its unit is unselected.
    ASSERT_TRUE(WaitEvents([&] { return !mForm->GetBottomPanel(kPlain)->GetPEQHighlight()->isHidden(); }));

    const QColor grey(180, 180, 180);
    struct sCase
    {
        UBYTE mUnit;
        bool mInsertShown;
    };
    for (const sCase& c : {sCase{kInserted, true}, sCase{kPlain, false}})
    {
        SCOPED_TRACE(int(c.mUnit));
        cFXUnit* const unit = Rack()->GetFXUnit(c.mUnit);
        cFXBottomPanel* const panel = mForm->GetBottomPanel(c.mUnit);
        MouseClick(mForm->GetUnitButton(c.mUnit), mForm->GetUnitButton(c.mUnit)->rect().center());
        ASSERT_EQ(mForm->GetSelectedUnit(), c.mUnit);
        cFXInsertControlForm* const insert = panel->GetInsertControlForm();
        // Checked right after the click, without a wait, so selection itself has to provide the
        // form.
        ASSERT_NE(insert, nullptr);
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        RunEvents();
        EXPECT_EQ(insert->isVisible(), c.mInsertShown);
        // Exactly one of the two shows: the insert form for unit 5, the send panel for unit 7.
        EXPECT_EQ(panel->GetSendPanel()->isVisible(), !c.mInsertShown);
        EXPECT_EQ(insert->geometry(), QRect(209, 629, 939, 251));
        EXPECT_EQ(insert->objectName(), QStringLiteral("FXInsertControlForm[%1]").arg(int(c.mUnit)));
        // Stacked just above the unit's current-mix panel, as when made with the panels.
        const QObjectList children = mForm->children();
        // Among sibling widgets Qt stacks in the order of the children list, later ones on top. A
        // form made late would by default end up above everything, popups included, so its place
        // in the list is checked.
        EXPECT_EQ(children.indexOf(insert), children.indexOf(panel->GetCurrentMixPanel()) + 1);
        // The engine's value set before it was made reaches it through its link.
        EXPECT_TRUE(WaitEvents([&] { return insert->GetPEQFrame()->GetCurrentColour() == grey; }));
        EXPECT_FALSE(insert->GetPEQHighlight()->isHidden());
        EXPECT_EQ(insert->GetPEQHighlight()->GetLockedChannel().mChannelStripTypeNumber, c.mUnit);
        // Shown counting from one: unit 5 reads "FX Unit: 6".
        EXPECT_EQ(insert->GetUnitNumberDisplay()->GetText(), QStringLiteral("FX Unit: %1").arg(int(c.mUnit) + 1));
        // The present name of what feeds the unit, on the panel and the insert form alike.
        EXPECT_EQ(insert->GetInsertNameDisplay()->GetText(), unit->GetFirstReceivePointName());
        EXPECT_EQ(panel->GetSendName()->GetText(), unit->GetFirstReceivePointName());
        if (c.mInsertShown)
        {
            // Two empty texts would also pass the comparisons above, so the inserted unit's name
            // must hold something.
            EXPECT_FALSE(insert->GetInsertNameDisplay()->GetText().isEmpty());
            // Its PEQ button opens the popup as the panel's does, once no highlight covers it.
            ASSERT_NO_FATAL_FAILURE(SendByte(CPRName().c_str(), cUICopyPasteResetManager::PENDING_TASK_PARAMETER,
                                             nCopyPasteReset::NO_TASK));
            // The highlight lies over the button and would take the click, so the test waits until
            // it has gone.
            ASSERT_TRUE(WaitEvents([&] { return insert->GetPEQHighlight()->isHidden(); }));
            MouseClick(insert->GetPEQButton(), insert->GetPEQButton()->rect().center());
            RunEvents();
            EXPECT_TRUE(panel->IsPEQPopupOpen());
            panel->ClosePEQPopup();
            EXPECT_EQ(insert->GetPEQSwitchState(), 0);
            ASSERT_NO_FATAL_FAILURE(SendByte(CPRName().c_str(), cUICopyPasteResetManager::PENDING_TASK_PARAMETER,
                                             nCopyPasteReset::RESET_TASK));
            // The reset is made pending again for the second row, which expects unit 7's highlight
            // to show as soon as its form is made.
            ASSERT_TRUE(WaitEvents([&] { return !mForm->GetBottomPanel(kPlain)->GetPEQHighlight()->isHidden(); }));
        }
    }
}
} // namespace
