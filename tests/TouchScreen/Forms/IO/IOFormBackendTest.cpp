// The I/O page's back end beside the in-process engine: what it is made of, its drivers' names and
// their going, the screen states and tab ids it takes or traces, and the holder's relays.
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "QtGUIComponents/Drivers/QtIntegerSwitchDriver.h"
#include "TouchScreen/Forms/IO/AESInSRCBypassController.h"
#include "TouchScreen/Forms/IO/DigitalOutputModeListBoxBackend.h"
#include "TouchScreen/Forms/IO/DigitalOutputSRCListBoxBackend.h"
#include "TouchScreen/Forms/IO/IOFormBackend.h"
#include "TouchScreen/Forms/IO/MicPreController.h"
#include "TouchScreen/Forms/IO/VirtualSoundCheckBackend.h"
#include "TouchScreen/Forms/NameAndColourPopup/NameAndColourPopup.h"
#include "tests/TouchScreen/Forms/IO/IOBackendFixture.h"

#include <QSignalSpy>

#include <memory>

namespace
{
// Tests the I/O page's back end as a whole, from its drivers to the signals it sends the page. The
// fixture builds it on the left screen's control data and waits for the builder before a test
// starts. The tests then look names up in the engine's registry, call the back end's slots and
// count the signals and error traces that follow, or emit the holder's signals and watch them come
// through. Drivers have to be destroyed before the back end itself, and the back end before the
// control data it was built on.
const char* const kDriverNames[] = {
    "Le Input Socket Mic Pre Pad",
    "Le Input Socket Mic Pre Phantom Power",
    "Le Input Socket Mic Pre Safe",
    "Le Input Socket Mic Pre Gain",
    "Le Digital Input Socket SRC Bypass",
    "Le Digital Input Socket Safe",
    "Le Virtual SoundCheck Port Select",
    "Le Virtual SoundCheck Mode Switch",
    "Le Virtual SoundCheck Port Range Select Start",
    "Le Virtual SoundCheck Port Range Select End",
    "Le Digital Out SRC Rate Select",
    "Le Digital Out Mode Select",
};

// Adds a left-screen back end to the engine fixture and takes it down whether or not the test has
// destroyed its drivers.
class cIOFormBackendTest : public cIOBackendFixture
{
protected:
    void SetUp() override
    {
        cIOBackendFixture::SetUp();
        // A fatal assertion in the base set-up returns only from that function, so without this
        // check the back end would be built on a half-made fixture.
        if (HasFatalFailure())
        {
            return;
        }
        mBackend = std::make_unique<cIOFormBackend>(mControlData, nullptr);
        ASSERT_TRUE(Linked());
    }
    void TearDown() override
    {
        // The pointer is null when SetUp stopped early, and a test may have destroyed the drivers
        // itself, as the first one does.
        if (mBackend != nullptr && !mBackend->AreDriversDestroyed())
        {
            mBackend->DestroyDrivers();
        }
        // Goes before the base teardown, which destroys the control data.
        mBackend.reset();
        cIOBackendFixture::TearDown();
    }

    std::unique_ptr<cIOFormBackend> mBackend;
};

TEST_F(cIOFormBackendTest, ItHoldsItsControllersListsAndPopUpBackEndsWithTheScreensDriverNames)
{
    EXPECT_EQ(mBackend->objectName(), QStringLiteral("PatchingMatrixWidget"));
    const char* const properties[] = {"micPreController",          "aesInSRCBypassController",
                                      "soundCheckBackend",         "digitalOutputSRCListBoxBackend",
                                      "digitalOutputModeListBoxBackend", "nameAndColourPopupBackend"};
    for (const char* property : properties)
    {
        // Looks the child up by property name. A missing or misspelt property gives an invalid
        // variant and so a null pointer, which the next line reports with its name.
        QObject* const child = mBackend->property(property).value<QObject*>();
        ASSERT_NE(child, nullptr) << property;
        // Being the Qt parent, the back end deletes these children along with itself.
        EXPECT_EQ(child->parent(), mBackend.get()) << property;
    }
    EXPECT_TRUE(mBackend->GetNameAndColourPopupBackend()->IsPrevNextEnabled());
    EXPECT_TRUE(mBackend->property("tftConnectable").toBool());
    for (const char* name : kDriverNames)
    {
        EXPECT_TRUE(nVXBoxTest::IsRegistered(name)) << name;
    }
    // The names must leave the registry here, while the back end object still exists.
    mBackend->DestroyDrivers();
    EXPECT_TRUE(mBackend->AreDriversDestroyed());
    for (const char* name : kDriverNames)
    {
        EXPECT_FALSE(nVXBoxTest::IsRegistered(name)) << name;
    }
    // The right screen's back end, without the hardware-rotary flag, names its drivers for its screen.
    cIOFormBackend right(mRightControlData, nullptr);
    EXPECT_FALSE(right.IsTFTConnectable());
    EXPECT_TRUE(nVXBoxTest::IsRegistered("Ri Input Socket Mic Pre Pad"));
    // This back end is a local that TearDown does not know, so its drivers are destroyed here
    // before it goes out of scope.
    right.DestroyDrivers();
}

TEST_F(cIOFormBackendTest, ScreenStatesSevenEightAndFourteenAskForTheirTabsAndOthersAreTraced)
{
    QSignalSpy outputs(mBackend.get(), &cIOFormBackend::usbOutputStateRequested);
    QSignalSpy inputs(mBackend.get(), &cIOFormBackend::usbInputStateRequested);
    QSignalSpy soundCheck(mBackend.get(), &cIOFormBackend::virtualSoundCheckStateRequested);
    // A screen state with the number of signals expected from each of the three spies.
    struct sRow
    {
        int mState;
        int mOutputs;
        int mInputs;
        int mSoundCheck;
    };
    // States 7, 8 and 14 raise one signal each. Of the rest, 13 lies right beside a valid state
    // and 99 checks a large number.
    const sRow rows[] = {{7, 1, 0, 0}, {8, 0, 1, 0}, {14, 0, 0, 1}, {0, 0, 0, 0}, {13, 0, 0, 0}, {99, 0, 0, 0}};
    for (const sRow& row : rows)
    {
        outputs.clear();
        inputs.clear();
        soundCheck.clear();
        const std::string trace =
            "SetScreenState(" + std::to_string(row.mState) + ") called on cIOForm. Inappropriate state for this form.";
        // The log keeps earlier entries, so the test compares the count before the call with the
        // count after it.
        const int traced = mLog.CountErrors(trace);
        mBackend->SetScreenState(cScreen::eScreenState(row.mState));
        EXPECT_EQ(outputs.count(), row.mOutputs) << row.mState;
        EXPECT_EQ(inputs.count(), row.mInputs) << row.mState;
        EXPECT_EQ(soundCheck.count(), row.mSoundCheck) << row.mState;
        // A state gives either a signal or a trace, never both: 7 sums to 1 and must add no trace,
        // while 13 sums to 0 and must add exactly one.
        const bool asked = row.mOutputs + row.mInputs + row.mSoundCheck > 0;
        EXPECT_EQ(mLog.CountErrors(trace) - traced, asked ? 0 : 1) << row.mState;
    }
}

TEST_F(cIOFormBackendTest, TabIdsZeroToThreeAreAnnouncedAndOthersAreTraced)
{
    QSignalSpy tabs(mBackend.get(), &cIOFormBackend::InputOutputTabChanged);
    // Covers the valid range 0 to 3 and the first value past either end, 4 and -1.
    for (int id : {0, 1, 2, 3, 4, -1})
    {
        tabs.clear();
        const std::string trace = "Unknown tab id " + std::to_string(id);
        const int traced = mLog.CountErrors(trace);
        mBackend->inputOutputTabChanged(id);
        const bool known = id >= 0 && id <= 3;
        // Fatal on purpose, because reading the first signal below needs one to be there.
        ASSERT_EQ(tabs.count(), known ? 1 : 0) << id;
        if (known)
        {
            EXPECT_EQ(tabs.at(0).at(0).value<cIOFormBackend::eTabType>(), cIOFormBackend::eTabType(id));
        }
        EXPECT_EQ(mLog.CountErrors(trace) - traced, known ? 0 : 1) << id;
    }
}

TEST_F(cIOFormBackendTest, TheHoldersConfigurationChangesReachThePage)
{
    QSignalSpy mixer(mBackend.get(), &cIOFormBackend::mixerConfigurationChanged);
    QSignalSpy inputs(mBackend.get(), &cIOFormBackend::inputConfigurationChanged);
    // Emitted straight from the holder, and the counts are read without waiting, so the relay has
    // to be immediate.
    emit mHolder->mixerConfigurationChanged(true);
    emit mHolder->mixerConfigurationChanged(false);
    emit mHolder->inputConfigurationChanged();
    // Fatal because the next lines index both entries; they show that the flag is passed on
    // unchanged and in order.
    ASSERT_EQ(mixer.count(), 2);
    EXPECT_TRUE(mixer.at(0).at(0).toBool());
    EXPECT_FALSE(mixer.at(1).at(0).toBool());
    EXPECT_EQ(inputs.count(), 1);
    // A mixer configuration the engine runs is relayed too.
    mixer.clear();
    // This change goes through the engine and therefore needs a wait. The spy was cleared so the
    // two signals above cannot satisfy it, and more than one relay is accepted.
    ChannelsFollow(Configuration(4, 0, 2, 0, 1, 0, 1, 0, nMixerConfig::eMainMixMode(0)));
    ASSERT_TRUE(WaitUntil([&] { return mixer.count() >= 1; }));
}

TEST_F(cIOFormBackendTest, TheNameAndColourPopUpKeepsItsChannelAgainstANullOne)
{
    cNameAndColourPopup* const popup = mBackend->GetNameAndColourPopupBackend();
    QSignalSpy changed(popup, &cNameAndColourPopup::channelChanged);
    cChannel* const channel = Input(1);
    ASSERT_NE(channel, nullptr);
    // Sets the channel through the property system, by name and as a variant, instead of calling
    // the setter.
    popup->setProperty("channel", QVariant::fromValue(channel));
    EXPECT_EQ(popup->GetChannel(), channel);
    popup->ChangeChannel(nullptr);
    EXPECT_EQ(popup->GetChannel(), channel);
    // The one signal comes from setting the channel; the null call must neither replace it nor
    // announce a change.
    EXPECT_EQ(changed.count(), 1);
}
} // namespace
