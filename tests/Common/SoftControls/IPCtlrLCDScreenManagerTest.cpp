// The mixer side of an IP controller's channel screen, as the unit sees it:
// the bytes of each of its 13 parameters for keys, LEDs, views, controller
// functions and values, the 75-tick restores, the clamped value bytes, and
// the channel inputs, bad ones included.
#include "tests/Common/SoftControls/IPCtlrLCDScreenTestSupport.h"

using namespace nLCDScreenTest;
using namespace nIPCtlrContinuousController;

namespace
{
class cIPCtlrLCDScreenManagerTest : public cLCDScreenFixture
{
protected:
    void Send(UWORD parameter, const QByteArray& data)
    {
        Deliver(kLocalConnection, mUnit->GetHandle(), mManager->GetHandle(), nIPCtlrLCDScreen::Method(parameter),
                data);
    }
    static QByteArray Chars(const std::string& text) { return QByteArray(text.c_str(), int(text.size()) + 1); }
    static std::vector<tSent> Only(const std::vector<tSent>& sent, UWORD parameter)
    {
        std::vector<tSent> only;
        for (const tSent& one : sent)
        {
            if (one.first == parameter)
            {
                only.push_back(one);
            }
        }
        return only;
    }
    // A level controller on input 5, which exists.
    void InputLevel()
    {
        mOwner.mExisting.insert({1, 4});
        mManager->ContinuousControllerFunctionChanged(CC(INPUT_LEVEL, Key(1, 4)), false);
    }
};

TEST_F(cIPCtlrLCDScreenManagerTest, LinkingSendsThePresentAreasButNotTheStates)
{
    std::vector<tSent> sent = mUnit->Take();
    std::sort(sent.begin(), sent.end());
    const std::vector<tSent> expected = {
        {0, {0}}, {1, {0}}, {2, {0, 0}}, {4, {0}}, {5, {0}}, {6, {0}}, {7, {0}}, {9, {0, 0, 0}}, {11, {0}}, {12, {0}},
    };
    EXPECT_EQ(sent, expected);
}

TEST_F(cIPCtlrLCDScreenManagerTest, AScreenLinkedLaterGetsTheWidgetsAsTheyStand)
{
    mManager->UpperSwitchSoftControlFunctionChanged(Mute(RGB_LED_YELLOW));
    mManager->UpperLEDStateChanged(RGB_LED_YELLOW);
    mManager->LowerSwitchSoftControlFunctionChanged(Mute(RGB_LED_CYAN));
    mManager->ContinuousControllerFunctionChanged(CC(GAIN_LEVEL), false);
    mManager->ContinuousControllerValueChanged(0xBC00, true, false);
    Send(13, Bytes({4}));
    Send(15, Chars("Kick"));
    DeliverAll();

    cScreenRecorder second("IP Controller LCD Screen 02");
    mManager->LinkToLCDScreen(second.GetName());
    MakeLinks();
    std::vector<tSent> sent = second.Take();
    std::sort(sent.begin(), sent.end());
    const std::vector<tSent> expected = {
        {0, {4}},
        {1, {0}},
        {2, Concat({1, 0, 3, 1}, Text("Mute"))},
        {4, {0}},
        {5, Text("Kick")},
        {6, {0}},
        {7, {0}},
        // The view's south widget, not the gain widget that interrupts it.
        {9, Concat({1, 0, 2, 0}, Text("Mute"))},
        {11, {255}},
        {12, {0}},
    };
    EXPECT_EQ(sent, expected);
}

TEST_F(cIPCtlrLCDScreenManagerTest, KeyColoursPickTheButtonImageAndLEDsTheState)
{
    struct sCase
    {
        eRGBLEDColours colour;
        UBYTE image;
    };
    const sCase cases[] = {
        {RGB_LED_OFF, 0},     {RGB_LED_RED, 1},  {RGB_LED_GREEN, 2}, {RGB_LED_YELLOW, 3},
        {RGB_LED_BLUE, 4},    {RGB_LED_MAGENTA, 2}, {RGB_LED_CYAN, 2}, {RGB_LED_WHITE, 2},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.colour));
        const cSoftControl* key = Mute(c.colour);
        EXPECT_EQ(Sent([&] { mManager->LowerSwitchSoftControlFunctionChanged(key); }),
                  (std::vector<tSent>{{9, Concat({1, 0, c.image, 0}, Text("Mute"))}}));
        // The LED starts off: reporting off again changes nothing.
        const std::vector<tSent> lit = c.colour == RGB_LED_OFF ? std::vector<tSent>{}
                                                                : std::vector<tSent>{{10, {1}}};
        EXPECT_EQ(Sent([&] { mManager->LowerLEDStateChanged(c.colour); }), lit);
        EXPECT_TRUE(Sent([&] { mManager->LowerLEDStateChanged(c.colour); }).empty());
        EXPECT_EQ(Sent([&] { mManager->SendSouthWidgetDataForCurrentView(); }),
                  (std::vector<tSent>{{9, Concat({1, 0, c.image, UBYTE(c.colour != RGB_LED_OFF)}, Text("Mute"))}}));
    }
}

TEST_F(cIPCtlrLCDScreenManagerTest, AKeyLitWhileTheOtherViewShowsIsDrawnLitWhenItsViewReturns)
{
    mManager->UpperSwitchSoftControlFunctionChanged(Mute(RGB_LED_RED));
    mManager->LowerSwitchSoftControlFunctionChanged(Mute(RGB_LED_BLUE));
    mManager->CurrentViewChanged(1);
    // View 1 has no buttons: nothing to draw now.
    EXPECT_TRUE(Sent([&] {
                    mManager->UpperLEDStateChanged(RGB_LED_RED);
                    mManager->LowerLEDStateChanged(RGB_LED_BLUE);
                }).empty());
    const std::vector<tSent> view0 = Sent([&] { mManager->CurrentViewChanged(0); });
    EXPECT_EQ(Only(view0, 2), (std::vector<tSent>{{2, Concat({1, 0, 1, 1}, Text("Mute"))}}));
    EXPECT_EQ(Only(view0, 9), (std::vector<tSent>{{9, Concat({1, 0, 4, 1}, Text("Mute"))}}));
    EXPECT_EQ(Sent([&] { mManager->UpperLEDStateChanged(RGB_LED_OFF); }), (std::vector<tSent>{{3, {0}}}));
}

TEST_F(cIPCtlrLCDScreenManagerTest, KeysWithoutAFunctionGiveAnEmptyTextWidget)
{
    const cSoftControl* unused = MakeKey(cUnusedSoftSetting(RGB_LED_GREEN));
    EXPECT_EQ(Sent([&] { mManager->UpperSwitchSoftControlFunctionChanged(unused); }),
              (std::vector<tSent>{{2, {0, 0}}}));
    EXPECT_EQ(Sent([&] { mManager->LowerSwitchSoftControlFunctionChanged(nullptr); }),
              (std::vector<tSent>{{9, {0, 0, 0}}}));
    // A text widget has no LED to show.
    EXPECT_TRUE(Sent([&] { mManager->UpperLEDStateChanged(RGB_LED_GREEN); }).empty());
}

TEST_F(cIPCtlrLCDScreenManagerTest, AViewChangeSendsTheWholeViewInOrder)
{
    mOwner.mExisting.insert({4, 2});
    mManager->ContinuousControllerFunctionChanged(CC(AUX_SEND_LEVEL, Key(4, 2)), false);
    mManager->UpperSwitchSoftControlFunctionChanged(Mute());
    Send(13, Bytes({6}));
    Send(15, Chars("Kick"));
    const std::vector<tSent> view1 = {
        {0, {6}}, {4, Text("Aux")}, {5, Text("3")}, {2, {0, 0}}, {9, {0, 0, 0}}, {6, {3}},
    };
    EXPECT_EQ(Sent([&] { mManager->CurrentViewChanged(1); }), view1);
    const std::vector<tSent> view0 = {
        {0, {6}}, {4, {0}}, {5, Text("Kick")}, {2, Concat({1, 0, 1, 0}, Text("Mute"))}, {9, {0, 0, 0}}, {6, {3}},
    };
    EXPECT_EQ(Sent([&] { mManager->CurrentViewChanged(0); }), view0);

    std::vector<tSent> sent;
    const std::string errors = CaptureErrors([&] { sent = Sent([&] { mManager->CurrentViewChanged(2); }); });
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Contains(errors, "View type 2 is not valid"));
    EXPECT_EQ(mManager->GetCurrentView(), LCD_VIEW_0);
}

TEST_F(cIPCtlrLCDScreenManagerTest, ControllerFunctionsSetTheEastWidgetAndTheChannelLines)
{
    struct sCase
    {
        const char* name;
        eFunction function;
        sChannelStripKey key;
        bool exists;
        UBYTE view;
        std::vector<tSent> sent;
        eLCDEastWidgetType east;
    };
    const sCase cases[] = {
        {"input", INPUT_LEVEL, Key(1, 4), true, 1, {{4, {0}}, {5, Text("5")}, {6, {3}}}, LCD_EAST_FADER_AND_METER},
        {"aux", AUX_SEND_LEVEL, Key(4, 1), true, 1, {{4, Text("Aux")}, {5, Text("2")}, {6, {3}}},
         LCD_EAST_FADER_AND_METER},
        {"fx", FX_SEND_LEVEL, Key(6, 0), true, 1, {{4, Text("Fx")}, {5, Text("1")}, {6, {3}}},
         LCD_EAST_FADER_AND_METER},
        {"matrix", MATRIX_SEND_LEVEL, Key(9, 1), true, 1, {{4, Text("Mtx")}, {5, Text("2")}, {6, {3}}},
         LCD_EAST_FADER_AND_METER},
        {"mix", MIX_LEVEL, Key(2, 0), true, 0, {{6, {3}}}, LCD_EAST_FADER_AND_METER},
        {"dca", DCA_LEVEL, Key(12, 7), true, 1, {{4, {0}}, {5, Text("8")}, {6, {2}}}, LCD_EAST_FADER},
        {"gone, view 1", INPUT_LEVEL, Key(1, 90), false, 1, {{0, {0}}, {4, {0}}, {6, {0}}}, LCD_EAST_NONE},
        {"gone, view 0", INPUT_LEVEL, Key(1, 90), false, 0, {{5, {0}}, {0, {0}}, {6, {0}}}, LCD_EAST_NONE},
        // A controller that does not move a level keeps view 1's type word.
        {"pan", CHANNEL_PAN, Key(1, 4), true, 1, {{0, {0}}, {6, {0}}}, LCD_EAST_NONE},
        {"gain", GAIN_LEVEL, Key(1, 4), true, 0, {{5, {0}}, {0, {0}}, {6, {0}}}, LCD_EAST_NONE},
        {"zone level", ZONE_CONTROL_LEVEL, Key(0, 0), false, 1, {{4, {0}}, {6, {3}}}, LCD_EAST_FADER_AND_METER},
        {"zone source", ZONE_CONTROL_SOURCE, Key(0, 0), false, 0, {{6, {3}}}, LCD_EAST_FADER_AND_METER},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        mOwner.mExisting.clear();
        if (c.exists)
        {
            mOwner.mExisting.insert({int(c.key.mChannelStripType), int(c.key.mChannelStripTypeNumber)});
        }
        // Each case starts from a view 1 that says "Aux 9" over a view 0 that says "Kick".
        mManager->ContinuousControllerFunctionChanged(CC(UNUSED), false);
        mManager->SetChannelName("Kick");
        mManager->SetChannelTypeName("Aux");
        mManager->SetChannelTypeNumber(8);
        mManager->CurrentViewChanged(c.view);
        DeliverAll();
        EXPECT_EQ(Sent([&] { mManager->ContinuousControllerFunctionChanged(CC(c.function, c.key), false); }),
                  c.sent);
        EXPECT_EQ(mManager->GetView(LCD_VIEW_0).GetEastWidgetType(), c.east);
        EXPECT_EQ(mManager->GetView(LCD_VIEW_1).GetEastWidgetType(), c.east);
        EXPECT_EQ(mManager->GetUpperControllerFunction(), c.function);
    }
}

TEST_F(cIPCtlrLCDScreenManagerTest, AGoneChannelClearsViewOnesNumberWithoutSendingIt)
{
    mManager->SetChannelTypeNumber(4);
    mManager->ContinuousControllerFunctionChanged(CC(INPUT_LEVEL, Key(1, 90)), false);
    EXPECT_STREQ(mManager->GetView(LCD_VIEW_1).GetMidAreaText2(), "");
}

TEST_F(cIPCtlrLCDScreenManagerTest, ALowerControllersFunctionIsOnlyRecorded)
{
    InputLevel();
    mManager->SetChannelName("Kick");
    EXPECT_TRUE(Sent([&] { mManager->ContinuousControllerFunctionChanged(CC(CHANNEL_PAN, Key(1, 90)), true); })
                    .empty());
    EXPECT_EQ(mManager->GetLowerControllerFunction(), CHANNEL_PAN);
    EXPECT_EQ(mManager->GetUpperControllerFunction(), INPUT_LEVEL);
    EXPECT_STREQ(mManager->GetView(LCD_VIEW_0).GetMidAreaText2(), "Kick");
    EXPECT_EQ(mManager->GetView(LCD_VIEW_0).GetEastWidgetType(), LCD_EAST_FADER_AND_METER);
}

TEST_F(cIPCtlrLCDScreenManagerTest, LevelsShowTheirTextAndFaderByteClampedAtTheTop)
{
    struct sCase
    {
        UWORD level;
        const char* text;
        UBYTE fader;
    };
    const sCase cases[] = {
        {0, "-Inf ", 0},       {0x8000, "  0.0", 218}, {0x8A00, " 10.0", 255}, {0x4500, "-59.0", 0},
        {0x7FE6, "  0.0", 217}, {0x801A, "  0.1", 218}, {0x7FCC, " -0.2", 217}, {0x44FF, "-59.0", 0},
        // Above +10 dB the fader stays at its top.
        {0x8B00, " 11.0", 255}, {0xFFFF, "127.9", 255},
    };
    InputLevel();
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Sent([&] { mManager->ContinuousControllerValueChanged(c.level, true, false); }),
                  (std::vector<tSent>{{5, Text(c.text)}, {7, {c.fader}}}));
        EXPECT_EQ(Sent([&] { mManager->ContinuousControllerValueChanged(c.level, false, false); }),
                  (std::vector<tSent>{{7, {c.fader}}}));
    }
}

TEST_F(cIPCtlrLCDScreenManagerTest, TheChannelNameComesBackExactly75TicksAfterTheLastMove)
{
    InputLevel();
    mManager->SetChannelName("Vox");
    mManager->ContinuousControllerValueChanged(0x8000, true, false);
    DeliverAll();
    EXPECT_TRUE(Sent([&] { Ticks(50); }).empty());
    mManager->ContinuousControllerValueChanged(0x8100, true, false);
    EXPECT_TRUE(Sent([&] { Ticks(74); }).empty());
    EXPECT_EQ(Sent([&] { Tick(); }), (std::vector<tSent>{{5, Text("Vox")}}));
    EXPECT_TRUE(Sent([&] { Ticks(200); }).empty());
    // A move the unit did not make shows no text and starts no countdown.
    mManager->ContinuousControllerValueChanged(0x8000, false, false);
    EXPECT_TRUE(Sent([&] { Ticks(100); }).empty());
}

TEST_F(cIPCtlrLCDScreenManagerTest, PansShowTheirSideAndByte)
{
    struct sCase
    {
        UWORD pan;
        const char* text;
        SBYTE value;
    };
    const sCase cases[] = {
        {37, "     0", 0},   {38, "R    1", 3},    {36, "L    1", -3}, {74, "R   37", 127},
        {0, "L   37", -127}, {40, "R    3", 10}, {80, "R   43", 127},
    };
    mOwner.mExisting.insert({1, 4});
    mManager->ContinuousControllerFunctionChanged(CC(CHANNEL_PAN, Key(1, 4)), false);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.pan);
        const std::vector<tSent> sent = Sent([&] { mManager->ContinuousControllerValueChanged(c.pan, true, false); });
        EXPECT_EQ(Only(sent, 5), (std::vector<tSent>{{5, Text(c.text)}}));
        EXPECT_EQ(Only(sent, 12), (std::vector<tSent>{{12, {UBYTE(c.value)}}}));
        // Not from the unit: only the pan byte.
        EXPECT_EQ(Sent([&] { mManager->ContinuousControllerValueChanged(c.pan, false, false); }),
                  (std::vector<tSent>{{12, {UBYTE(c.value)}}}));
    }
}

TEST_F(cIPCtlrLCDScreenManagerTest, APanFromTheUnitSwitchesTheSouthWidgetOnceThenRestoresIt)
{
    mManager->LowerSwitchSoftControlFunctionChanged(Mute());
    mManager->ContinuousControllerFunctionChanged(CC(CHANNEL_PAN, Key(1, 4)), false);
    EXPECT_EQ(Sent([&] { mManager->ContinuousControllerValueChanged(38, true, false); }),
              (std::vector<tSent>{{5, Text("R    1")}, {12, {3}}, {9, {3}}}));
    EXPECT_EQ(Sent([&] { mManager->ContinuousControllerValueChanged(39, true, false); }),
              (std::vector<tSent>{{5, Text("R    2")}, {12, {6}}}));
    EXPECT_TRUE(Sent([&] { Ticks(74); }).empty());
    EXPECT_EQ(Sent([&] { Tick(); }), (std::vector<tSent>{{5, {0}}, {9, Concat({1, 0, 1, 0}, Text("Mute"))}}));
    // Restored: the next pan switches it again.
    EXPECT_EQ(Only(Sent([&] { mManager->ContinuousControllerValueChanged(37, true, false); }), 9),
              (std::vector<tSent>{{9, {3}}}));
}

TEST_F(cIPCtlrLCDScreenManagerTest, GainSwitchesTheSouthWidgetOnceAndClampsItsByte)
{
    mManager->LowerSwitchSoftControlFunctionChanged(Mute());
    mManager->SetChannelName("Kick");
    mManager->ContinuousControllerFunctionChanged(CC(GAIN_LEVEL), false);
    mManager->SetChannelName("Kick");
    EXPECT_EQ(Sent([&] { mManager->ContinuousControllerValueChanged(0x8500, true, false); }),
              (std::vector<tSent>{{11, {0}}, {9, {2}}}));
    struct sCase
    {
        UWORD gain;
        UBYTE value;
    };
    const sCase cases[] = {{0xBC00, 255}, {0xA080, 127}, {0xFFFF, 255}, {0x84FF, 0}, {0x1000, 0}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.gain);
        EXPECT_EQ(Sent([&] { mManager->ContinuousControllerValueChanged(c.gain, true, false); }),
                  (std::vector<tSent>{{11, {c.value}}}));
    }
    EXPECT_TRUE(Sent([&] { Ticks(74); }).empty());
    EXPECT_EQ(Sent([&] { Tick(); }),
              (std::vector<tSent>{{5, Text("Kick")}, {9, Concat({1, 0, 1, 0}, Text("Mute"))}}));
}

TEST_F(cIPCtlrLCDScreenManagerTest, TheRotaryPushShowsTheLowerPanAndItsReleaseTheView)
{
    mManager->ContinuousControllerFunctionChanged(CC(INPUT_LEVEL, Key(1, 4)), false);
    mManager->ContinuousControllerFunctionChanged(CC(CHANNEL_PAN), true);
    mManager->ContinuousControllerValueChanged(74, false, true);
    EXPECT_EQ(Sent([&] { mManager->RotarySwitchStateChanged(true); }),
              (std::vector<tSent>{{9, {3}}, {12, {127}}}));
    EXPECT_EQ(Sent([&] { mManager->RotarySwitchStateChanged(false); }), (std::vector<tSent>{{9, {0, 0, 0}}}));

    // Without a lower pan a press does nothing; a release still sends the view's south widget.
    mManager->ContinuousControllerFunctionChanged(CC(GAIN_LEVEL), true);
    EXPECT_TRUE(Sent([&] { mManager->RotarySwitchStateChanged(true); }).empty());
    EXPECT_EQ(Sent([&] { mManager->RotarySwitchStateChanged(false); }), (std::vector<tSent>{{9, {0, 0, 0}}}));
}

TEST_F(cIPCtlrLCDScreenManagerTest, ZoneControllersHoldViewAndKeyChangesBack)
{
    mManager->ContinuousControllerFunctionChanged(CC(ZONE_CONTROL_SOURCE), false);
    const cSoftControl* key = Mute();
    EXPECT_TRUE(Sent([&] {
                    mManager->CurrentViewChanged(1);
                    mManager->CurrentViewChanged(0);
                    mManager->UpperSwitchSoftControlFunctionChanged(key);
                    mManager->LowerSwitchSoftControlFunctionChanged(key);
                }).empty());
    EXPECT_EQ(mManager->GetView(LCD_VIEW_0).GetNorthWidgetType(), LCD_NORTH_BUTTON);
    EXPECT_STREQ(mManager->GetView(LCD_VIEW_0).GetNorthText(), "Mute");
    EXPECT_EQ(mManager->GetView(LCD_VIEW_0).GetSouthWidgetType(), LCD_SOUTH_BUTTON);
}

TEST_F(cIPCtlrLCDScreenManagerTest, ValuesOfOtherFunctionsShowNothing)
{
    struct sCase
    {
        eFunction function;
        std::vector<tSent> sent;
        bool traced;
    };
    const sCase cases[] = {
        {UNUSED, {}, false},
        {ZONE_CONTROL_LEVEL, {{7, {255}}}, false},
        {ZONE_CONTROL_SOURCE, {}, true},
        {SCENE_SELECT, {}, true},
        {eFunction(40), {}, true},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(int(c.function));
        mManager->ContinuousControllerFunctionChanged(CC(c.function), false);
        DeliverAll();
        std::vector<tSent> sent;
        const std::string errors = CaptureErrors(
            [&] { sent = Sent([&] { mManager->ContinuousControllerValueChanged(0x8A00, true, false); }); });
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(Contains(errors, "Invalid CC function type"), c.traced);
    }
}

TEST_F(cIPCtlrLCDScreenManagerTest, ChannelColourNameAndMeterComeInOnTheirParameters)
{
    EXPECT_EQ(Sent([&] { Send(13, Bytes({5})); }), (std::vector<tSent>{{0, {5}}}));
    EXPECT_EQ(mManager->GetLCDChannelColour(), 5);
    // View 0 holds nine characters of a name.
    EXPECT_EQ(Sent([&] { Send(15, Chars("LongChannelName")); }), (std::vector<tSent>{{5, Text("LongChann")}}));
    EXPECT_TRUE(Sent([&] { Send(14, Bytes({1, 2, 3})); }).empty());

    struct sCase
    {
        SWORD level;
        UBYTE meter;
    };
    const sCase cases[] = {{-20481, 0}, {-20480, 0}, {-10240, 127}, {-32768, 0}, {0, 255}, {100, 255}, {32767, 255}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.level);
        EXPECT_EQ(Sent([&] { Send(16, Word(UWORD(c.level))); }), (std::vector<tSent>{{8, {c.meter}}}));
    }
    // A name while view 1 shows is kept for view 0 and not sent.
    mManager->CurrentViewChanged(1);
    EXPECT_TRUE(Sent([&] { Send(15, Chars("Snare")); }).empty());
    EXPECT_STREQ(mManager->GetView(LCD_VIEW_0).GetMidAreaText2(), "Snare");
}

TEST_F(cIPCtlrLCDScreenManagerTest, ShortChannelInputsAreTracedAndChangeNothing)
{
    Send(13, Bytes({3}));
    Send(15, Chars("Kick"));
    struct sCase
    {
        UWORD parameter;
        QByteArray data;
    };
    const sCase cases[] = {{13, QByteArray()}, {15, QByteArray()}, {15, QByteArray("Snare", 5)}, {16, Bytes({0x80})}};
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        std::vector<tSent> sent;
        const std::string errors = CaptureErrors([&] { sent = Sent([&] { Send(c.parameter, c.data); }); });
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(errors.empty());
    }
    EXPECT_EQ(mManager->GetLCDChannelColour(), 3);
    EXPECT_STREQ(mManager->GetView(LCD_VIEW_0).GetMidAreaText2(), "Kick");
}

TEST_F(cIPCtlrLCDScreenManagerTest, UnknownWidgetTypesAreTracedAndNotSent)
{
    std::vector<tSent> sent;
    const std::string errors = CaptureErrors([&] {
        sent = Sent([&] {
            mManager->SetNorthWidget(eLCDNorthWidgetType(2), "x");
            mManager->SetSouthWidget(eLCDSouthWidgetType(4));
        });
    });
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(Contains(errors, "Unknown LCD North Widget Type"));
    EXPECT_TRUE(Contains(errors, "Unknown LCD South Widget Type"));
}

TEST_F(cIPCtlrLCDScreenManagerTest, TheMixNameShowsOnViewOnesSouthText)
{
    EXPECT_TRUE(Sent([&] { mManager->SetMixChannelName("Aux 1"); }).empty());
    EXPECT_EQ(Only(Sent([&] { mManager->CurrentViewChanged(1); }), 9),
              (std::vector<tSent>{{9, Concat({0, 0}, Text("Aux 1"))}}));
    EXPECT_EQ(Sent([&] { mManager->SetMixChannelName("Monitor Mix 12"); }),
              (std::vector<tSent>{{9, Concat({0, 0}, Text("Monitor Mi"))}}));
}
} // namespace
