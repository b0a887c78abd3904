// The unit side of the controller screens: the screen object's driver calls
// for each parameter, messages that end early or name unknown widgets, the
// brightness object, and a mixer-side manager drawing on a real unit screen
// through the registry and system builder.
#include "Common/SoftControls/IPCtlrLCDScreenBrightness.h"
#include "Common/SoftControls/IPCtlrLCDScreenNetObject.h"
#include "tests/Common/SoftControls/IPCtlrLCDScreenTestSupport.h"

#include <cstdio>

using namespace nLCDScreenTest;

namespace
{
// Writes each drawing call as one line of text.
class cRecordingScreenDriver : public cLCDScreenDriverBase
{
public:
    using cLCDScreenDriverBase::cLCDScreenDriverBase;

    // Enum values are recorded as plain numbers, so the expected lines can be compared as text:
    // colour 5 becomes "border 5".
    void SetBorderColour(eIPCtlrLCDBacklightColours colour) override { Call("border", int(colour)); }
    void SetMixSendColour(eIPCtlrLCDBacklightColours colour) override { Call("mix send", int(colour)); }
    void SetNorthWidgetType(eLCDNorthWidgetType type) override { Call("north type", int(type)); }
    // The off image comes first, in the same order as in the message, so "north images 0 3" means
    // 0 when off and 3 when on.
    void SetNorthButtonImages(eLCDButtonImages off, eLCDButtonImages on) override
    {
        Call("north images", int(off), int(on));
    }
    void SetNorthButtonText(const char* text) override { Call("north button text", text); }
    void SetNorthButtonWidgetState(bool state) override { Call("north state", int(state)); }
    void SetNorthTextWidgetText(const char* text) override { Call("north text", text); }
    void SetMidAreaText1(const char* text) override { Call("mid 1", text); }
    void SetMidAreaText2(const char* text) override { Call("mid 2", text); }
    void SetEastWidgetType(eLCDEastWidgetType type) override { Call("east type", int(type)); }
    void SetEastFaderWidgetValue(UBYTE value) override { Call("fader", int(value)); }
    void SetEastMeterWidgetValue(UBYTE value) override { Call("meter", int(value)); }
    void SetSouthWidgetType(eLCDSouthWidgetType type) override { Call("south type", int(type)); }
    void SetSouthButtonImages(eLCDButtonImages off, eLCDButtonImages on) override
    {
        Call("south images", int(off), int(on));
    }
    void SetSouthButtonText(const char* text) override { Call("south button text", text); }
    void SetSouthButtonWidgetState(bool state) override { Call("south state", int(state)); }
    void SetSouthGainWidgetValue(UBYTE value) override { Call("gain", int(value)); }
    // The value is signed, so a pan to the negative side is recorded with its minus sign.
    void SetSouthPanWidgetValue(SBYTE value) override { Call("pan", int(value)); }
    void SetSouthTextWidgetTextAlign(eTextHAlign align) override { Call("south align", int(align)); }
    void SetSouthTextWidgetText(const char* text) override { Call("south text", text); }

    // Swapping hands over the recorded calls in the order they came and leaves the list empty, so
    // the next Take returns only later calls.
    std::vector<std::string> Take()
    {
        std::vector<std::string> calls;
        calls.swap(mCalls);
        return calls;
    }

private:
    void Call(const char* what, int value) { mCalls.push_back(std::string(what) + " " + std::to_string(value)); }
    void Call(const char* what, int first, int second)
    {
        mCalls.push_back(std::string(what) + " " + std::to_string(first) + " " + std::to_string(second));
    }
    // The quotes make an empty text visible, as in mid 1 "", and show leading or trailing spaces.
    void Call(const char* what, const char* text) { mCalls.push_back(std::string(what) + " \"" + text + "\""); }

    std::vector<std::string> mCalls;
};

// Keeps the three words of each call as one row, so a test can check both the values and how many
// calls were made.
class cRecordingBrightnessDriver : public cIPCtlrBrightnessDriverBase
{
public:
    using cIPCtlrBrightnessDriverBase::cIPCtlrBrightnessDriverBase;
    void SetBrightnessValue(UWORD first, UWORD second, UWORD third) override
    {
        mCalls.push_back({first, second, third});
    }
    std::vector<std::vector<UWORD>> mCalls;
};

class cIPCtlrLCDScreenUnitTest : public cRegistryWithBuilderFixture
{
protected:
    // The base fixture is set up first and torn down last, so the driver lives entirely within its
    // registry. The name ends in 03, which is what UnitScreenName(2) must yield for the manager
    // test to link.
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mDriver = std::make_unique<cRecordingScreenDriver>("IP Controller LCD Screen 03");
    }
    void TearDown() override
    {
        mDriver.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // Sends one parameter message to the screen object and returns the driver calls it caused.
    // Earlier calls are dropped first, so rows of a table do not affect each other.
    std::vector<std::string> Draw(UWORD parameter, const tBytes& data)
    {
        mDriver->Take();
        // The length is passed explicitly because texts carry a zero byte at their end, and one
        // row has data after it.
        Deliver(kLocalConnection, kRegistryHandle, mDriver->GetNetObject()->GetHandle(),
                nIPCtlrLCDScreen::Method(parameter),
                QByteArray(reinterpret_cast<const char*>(data.data()), int(data.size())));
        return mDriver->Take();
    }

    std::unique_ptr<cRecordingScreenDriver> mDriver;
};

// Sends well-formed messages and compares the complete list of calls, so a missing, additional or
// reordered call fails.
TEST_F(cIPCtlrLCDScreenUnitTest, EachParameterDrawsItsArea)
{
    struct sCase
    {
        UWORD parameter;
        tBytes data;
        std::vector<std::string> calls;
    };
    // For parameter 2, the data 1, 0, 3, 1, "Mute" is read as type 1, off image 0, on image 3,
    // state 1 and then the text. A text widget, type 0, has its text right after the type in the
    // north but an alignment byte before it in the south. State 7 is recorded as 1 because it
    // becomes a bool, and 0x81 is read as signed, 129 - 256 = -127. South type 3 takes no more
    // data, so the 99 is ignored.
    const std::vector<sCase> cases = {
        {0, {5}, {"border 5"}},
        {1, {2}, {"mix send 2"}},
        {2, Concat({0}, Text("Kick")), {"north type 0", "north text \"Kick\""}},
        {2, Concat({1, 0, 3, 1}, Text("Mute")),
         {"north type 1", "north images 0 3", "north state 1", "north button text \"Mute\""}},
        {3, {7}, {"north state 1"}},
        {4, Text("Aux"), {"mid 1 \"Aux\""}},
        {5, Text("-Inf "), {"mid 2 \"-Inf \""}},
        {6, {3}, {"east type 3"}},
        {7, {255}, {"fader 255"}},
        {8, {17}, {"meter 17"}},
        {9, {2}, {"south type 2"}},
        {9, {3, 99}, {"south type 3"}},
        {9, Concat({0, 1}, Text("Scene 4")), {"south type 0", "south align 1", "south text \"Scene 4\""}},
        {9, Concat({1, 0, 2, 0}, Text("On")),
         {"south type 1", "south images 0 2", "south state 0", "south button text \"On\""}},
        {10, {1}, {"south state 1"}},
        {11, {128}, {"gain 128"}},
        {12, {0x81}, {"pan -127"}},
        // Trailing bytes after a text's end are not read.
        {4, {'A', 0, 'B'}, {"mid 1 \"A\""}},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.parameter);
        EXPECT_EQ(Draw(c.parameter, c.data), c.calls);
    }
}

// The type reaches the driver before the rest is looked at, so an unknown type is still set and
// only then traced. North type 2 and south type 4 are used, one above the highest types drawn
// without a trace in the area test.
TEST_F(cIPCtlrLCDScreenUnitTest, UnknownWidgetTypesAreTracedAfterTheType)
{
    std::vector<std::string> calls;
    std::string errors = CaptureErrors([&] { calls = Draw(2, {2, 0, 0}); });
    EXPECT_EQ(calls, (std::vector<std::string>{"north type 2"}));
    EXPECT_TRUE(Contains(errors, "Unknown North widget type"));
    errors = CaptureErrors([&] { calls = Draw(9, {4}); });
    EXPECT_EQ(calls, (std::vector<std::string>{"south type 4"}));
    EXPECT_TRUE(Contains(errors, "Unknown South widget type"));
}

// A message has to be read in full before the first driver call. With 1, 0, 3, 1 the type, images
// and state are all present, but the text is missing and not even the type may be drawn.
TEST_F(cIPCtlrLCDScreenUnitTest, MessagesThatEndEarlyAreTracedAndDrawNothing)
{
    struct sCase
    {
        UWORD parameter;
        tBytes data;
    };
    // The rows cut each layout at different points. A text without its closing zero byte also
    // counts as ended early, as with 'a', 'b' for parameter 5.
    const sCase cases[] = {
        {0, {}},
        {7, {}},
        {12, {}},
        {2, {}},
        {2, {0}},
        {2, {0, 'K'}},
        {2, {1, 0, 3}},
        {2, {1, 0, 3, 1}},
        {4, {}},
        {5, {'a', 'b'}},
        {9, {}},
        {9, {0}},
        {9, {0, 1}},
        {9, {0, 1, 'x'}},
        {9, {1, 0, 2, 0, 'O', 'n'}},
    };
    for (const sCase& c : cases)
    {
        // Several rows share a parameter, so the byte count is added to tell them apart in a
        // failure.
        SCOPED_TRACE(testing::Message() << c.parameter << " with " << c.data.size() << " bytes");
        std::vector<std::string> calls;
        const std::string errors = CaptureErrors([&] { calls = Draw(c.parameter, c.data); });
        EXPECT_TRUE(calls.empty());
        EXPECT_FALSE(errors.empty());
    }
}

TEST_F(cIPCtlrLCDScreenUnitTest, AManagerDrawsOnTheUnitScreenThroughTheRegistry)
{
    // Declared before the manager, which holds a pointer to it, so it is destroyed after the
    // manager.
    cOwner owner;
    // Makes channel 0 of type 4 exist, the one the manager is given below.
    owner.mExisting.insert({4, 0});
    cIPCtlrLCDScreenManager manager(cIPCtlrLCDScreenManager::ManagerName("Surface CY8 - 02", 2).c_str(), &owner);
    EXPECT_STREQ(manager.GetName(), "Surface CY8 - 02 LCD Screen Manager 03");
    // Linking goes by name and is finished by the system builder, so nothing can be expected on
    // the screen until the loop below has run.
    manager.LinkToLCDScreen(cIPCtlrLCDScreenManager::UnitScreenName(2).c_str());
    // Delivering messages can give the builder more work, so this repeats until it is idle and its
    // queue is empty. The upper bound lets a builder that never finishes fail the checks below
    // instead of hanging the test.
    for (int i = 0; i < 100000 && (gSystemBuilder->IsBusy() || gSystemBuilder->GetQueued() != 0); ++i)
    {
        DeliverAll();
    }
    DeliverAll();
    // The links that want a value draw the empty screen once.
    std::vector<std::string> linked = mDriver->Take();
    // The order in which the links deliver their first values is not part of the check, so both
    // lists are sorted before they are compared.
    std::sort(linked.begin(), linked.end());
    // Ten parameters produce these 13 calls, because the north message draws a type and a text and
    // the south one a type, an alignment and a text. Neither button state nor the meter is among
    // them.
    const std::vector<std::string> empty = {
        "border 0",       "east type 0",   "fader 0",        "gain 0",       "mid 1 \"\"",       "mid 2 \"\"",
        "mix send 0",     "north text \"\"", "north type 0", "pan 0",        "south align 0",    "south text \"\"",
        "south type 0",
    };
    std::vector<std::string> expected = empty;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(linked, expected);

    manager.ContinuousControllerFunctionChanged(CC(nIPCtlrContinuousController::AUX_SEND_LEVEL, Key(4, 0)), false);
    manager.SetChannelName("Wedge");
    // The value is shown in two places: as " 10.0" in the second text, where it replaces the
    // channel name for a while, and as 255 on the fader.
    manager.ContinuousControllerValueChanged(0x8A00, true, false);
    DeliverAll();
    EXPECT_EQ(mDriver->Take(),
              (std::vector<std::string>{"east type 3", "mid 2 \"Wedge\"", "mid 2 \" 10.0\"", "fader 255"}));
    // After kRestoreTicks ticks the channel name returns to the second text, and nothing else is
    // drawn again.
    for (int i = 0; i < nIPCtlrLCDScreen::kRestoreTicks; ++i)
    {
        Tick();
    }
    EXPECT_EQ(mDriver->Take(), (std::vector<std::string>{"mid 2 \"Wedge\""}));
    manager.CurrentViewChanged(1);
    DeliverAll();
    // A change of view redraws the areas in this exact order. The channel is now named by type and
    // number, with Key(4, 0) giving "Aux" and "1", and the fader value is not sent again.
    EXPECT_EQ(mDriver->Take(), (std::vector<std::string>{"border 0", "mid 1 \"Aux\"", "mid 2 \"1\"", "north type 0",
                                                         "north text \"\"", "south type 0", "south align 0",
                                                         "south text \"\"", "east type 3"}));
}

TEST_F(cIPCtlrLCDScreenUnitTest, BrightnessTakesThreeWordsAndRefusesFewer)
{
    cRecordingBrightnessDriver driver(cIPCtlrBrightnessNetObject::kName);
    // The handle is copied now because the net object is gone after DestroyDriver, and the last
    // message still has to be addressed to it.
    const UWORD handle = driver.GetNetObject()->GetHandle();
    // Each word is sent high byte first, so 0x03, 0x00 arrives as 0x300.
    Deliver(kLocalConnection, kRegistryHandle, handle, 0x1000, Bytes({0x03, 0x00, 0x03, 0x00, 0x03, 0x00}));
    EXPECT_EQ(driver.mCalls, (std::vector<std::vector<UWORD>>{{0x300, 0x300, 0x300}}));
    // Five bytes hold two words and half of the third. The message is refused as a whole, so the
    // count of calls stays at 1.
    const std::string errors =
        CaptureErrors([&] { Deliver(kLocalConnection, kRegistryHandle, handle, 0x1000, Bytes({1, 2, 3, 4, 5})); });
    EXPECT_FALSE(errors.empty());
    EXPECT_EQ(driver.mCalls.size(), 1u);

    // Destroyed once, by DestroyDriver; the destructor then has nothing left to delete.
    driver.DestroyDriver();
    EXPECT_EQ(driver.GetNetObject(), nullptr);
    // A repeated call must do nothing, as the net object is already null.
    driver.DestroyDriver();
    // A complete message to the old handle must no longer reach the driver, which is why the count
    // is checked once more.
    Deliver(kLocalConnection, kRegistryHandle, handle, 0x1000, Bytes({0, 1, 0, 1, 0, 1}));
    EXPECT_EQ(driver.mCalls.size(), 1u);
}
} // namespace
