// The ganging page's back end against the engine's own "Channel Ganging" over
// a real registry and system builder: its sixteen drivers carry the screen's
// names and link to their gangs, the engine's gangs read through it, an apply
// reaches the engine on the next tick, and releasing it takes all sixteen off
// the registry.
#include "TouchScreen/Forms/Ganging/GangingFormBackend.h"

#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/InputStereoConfiguration.h"
#include "JVNet/Core/RegistryRouter.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Core/GangDriverQObject.h"
#include "TouchScreen/Forms/Ganging/ChannelGangQObjectWrapper.h"
#include "tests/StageBox/Core/MixerTestSupport.h"
#include "tests/TouchScreen/Core/GangMasterFixture.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <vector>

namespace
{
using nGangTest::Key;
using nGangTest::Keys;
using nGangTest::Settings;

typedef cGangingFormBackend tBackend;

class GangingFormBackendTest : public cGangMasterFixture
{
protected:
    // The base fixture goes first because everything here, mMaster included, rests on it.
    void SetUp() override
    {
        cGangMasterFixture::SetUp();
        DeliverAll();
    }
    // Taken down in reverse of the making: the back end before the control data it was built from,
    // and the base fixture last. Release does nothing if the test has already released the back
    // end.
    void TearDown() override
    {
        Release();
        for (cControlData& data : mControlData)
        {
            data.DestroyControlData();
        }
        cGangMasterFixture::TearDown();
    }

    // As the dialog's holder makes it: under the message-poll lock.
    tBackend& Make(nTouchScreen::ePosition position)
    {
        // Each call adds an element, and a growing vector relocates the earlier ones. A test that
        // makes several back ends therefore releases the old one before it asks for the next.
        mControlData.emplace_back(new cControlData::cControlDataInternal(nullptr, {}, position, nullptr, nullptr));
        {
            cSyscallMessagesPollLocker pollLock;
            mBackend = std::make_unique<tBackend>(mControlData.back(), nullptr);
        }
        // Runs with the lock already given up, and returns once the system builder is idle, so
        // callers get a back end whose drivers are linked.
        Build();
        return *mBackend;
    }
    // As the holder releases it: the drivers go under the lock, the back end after.
    void Release()
    {
        // Reached when a test has released or reset the back end itself and TearDown calls again.
        if (mBackend == nullptr)
        {
            return;
        }
        {
            cSyscallMessagesPollLocker pollLock;
            mBackend->DestroyDrivers();
        }
        mBackend.reset();
    }

    // Delivers messages until the system builder has finished, then lets Qt handle the events this
    // queued. It returns void because a gtest ASSERT needs that; a failing one leaves only this
    // function, not the calling test.
    void Build()
    {
        // At least three rounds are run even if the builder is idle at first, because a delivery
        // may be what gives it work. The limit of 4000 turns a builder that does not finish into a
        // failed assertion instead of a hang.
        for (int i = 0; i < 4000 && (gSystemBuilder->IsBusy() || i < 3); ++i)
        {
            DeliverAll();
        }
        ASSERT_FALSE(gSystemBuilder->IsBusy());
        // Change notices reach the page through the Qt event loop, so without this the edited copy
        // could still be the old one.
        QCoreApplication::processEvents();
    }
    // Runs the given number of ticks back to back and settles only once, after the last.
    void Ticks(int count)
    {
        for (int tick = 0; tick < count; ++tick)
        {
            Tick();
        }
        Build();
    }

    // A vector because a test may make several back ends. The control data outlives them and is
    // destroyed in TearDown.
    std::vector<cControlData> mControlData;
    std::unique_ptr<tBackend> mBackend;
};

TEST_F(GangingFormBackendTest, SixteenDriversNamedAfterTheScreenLinkToTheirGangs)
{
    struct sCase
    {
        nTouchScreen::ePosition mPosition;
        const char* mPrefix;
        const char* mObjectName;
    };
    // The prefix becomes part of each driver's registry name, which keeps the drivers of different
    // screens apart.
    const sCase cases[] = {
        {nTouchScreen::Left, "Le ", "LeftGangingForm"},
        {nTouchScreen::Right, "Ri ", "RightGangingForm"},
        {nTouchScreen::Other, "Ed ", "OstrandGangingForm"},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mPrefix);
        tBackend* made = nullptr;
        // Linking asks nothing of the drivers that they cannot answer.
        EXPECT_EQ(CaptureErrors([&] { made = &Make(c.mPosition); }), "");
        tBackend& backend = *made;
        EXPECT_EQ(backend.objectName().toStdString(), c.mObjectName);
        EXPECT_EQ(backend.GetPosition(), c.mPosition);
        EXPECT_EQ(backend.property("numberOfChannelGangs").toInt(), 16);
        // Gangs are numbered 0 to 15, so 16 is the first number without a driver.
        EXPECT_EQ(backend.GetGangDriver(16), nullptr);
        for (UBYTE gang = 0; gang < tBackend::kNumberOfGangs; ++gang)
        {
            const cGangDriverQObject* const driver = backend.GetGangDriver(gang);
            ASSERT_NE(driver, nullptr) << int(gang);
            // For the left screen and gang 3 this gives "Le Ganging Form Gang Driver 3".
            const std::string name = std::string(c.mPrefix) + "Ganging Form Gang Driver " + std::to_string(gang);
            EXPECT_EQ(std::string(driver->GetName()), name);
            EXPECT_EQ(driver->GetGangNumber(), gang);
            // Not a child: the back end deletes its drivers itself, under the lock.
            EXPECT_EQ(driver->parent(), nullptr);
            EXPECT_EQ(gRegistryRouter->GetNameTable().Find(name.c_str()), driver);
            // Both ways, to this gang's parameter only.
            EXPECT_EQ(mMaster->GetNumberOfInformListItems(UWORD(0x1000 + gang)), 1) << int(gang);
            EXPECT_EQ(driver->GetNumberOfInformListItems(cGangDriverQObject::kSettingsMethod), 1);
        }
        // The engine is the same for all three screens. Links left over from this pass would make
        // its inform lists hold two items in the next, where one is expected; the Build that
        // follows lets the unlinking finish.
        Release();
        Build();
    }
}

TEST_F(GangingFormBackendTest, TheEnginesGangsReadThroughTheBackEnd)
{
    sChannelGang gang;
    gang.mChannelStripType = INPUT_CHANNEL;
    gang.mMembers[0] = 4;
    gang.mMembers[1] = 9;
    gang.mAttributes.gangedGate = true;
    // Stored before the back end exists, so the drivers have to learn this gang by linking and not
    // from a later change.
    ASSERT_TRUE(mMaster->NewChannelGang(5, gang));
    Build();
    tBackend& backend = Make(nTouchScreen::Left);
    cChannelGangQObjectWrapper* const edited = backend.GetCurrentGangSettings();
    ASSERT_NE(edited, nullptr);
    EXPECT_EQ(edited->parent(), &backend);
    EXPECT_EQ(backend.property("currentGangSettings").value<QObject*>(), edited);

    // Only two slots were filled, and the empty ones are left out of the list.
    EXPECT_EQ(backend.GetMemberChannelNumbers(5), QList<UBYTE>({4, 9}));
    EXPECT_TRUE(backend.GetMemberChannelNumbers(4).isEmpty());
    EXPECT_TRUE(backend.GetMemberChannelNumbers(16).isEmpty());
    struct sCase
    {
        sChannelStripKey mKey;
        UBYTE mGang;
    };
    // 16 stands for "in no gang". Input 5 is in none, and aux 9 shares its number with a member of
    // gang 5 but is another kind of strip, so the number alone must not match.
    const sCase cases[] = {
        {Key(INPUT_CHANNEL, 9), 5},
        {Key(INPUT_CHANNEL, 4), 5},
        {Key(INPUT_CHANNEL, 5), 16},
        {Key(MONO_AUX_CHANNEL, 9), 16},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(backend.GangContaining(c.mKey), c.mGang)
            << int(c.mKey.mChannelStripType) << "/" << int(c.mKey.mChannelStripTypeNumber);
    }

    // Choosing the gang loads the engine's settings into the edited copy, told once.
    QSignalSpy loaded(&backend, &tBackend::currentGangSettingsChanged);
    QSignalSpy index(&backend, &tBackend::currentGangIndexChanged);
    // The second, identical call is there for the counts below: choosing the current gang again
    // tells nothing.
    backend.setCurrentGangIndex(5);
    backend.setCurrentGangIndex(5);
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(backend.GetCurrentGangIndex(), 5);
    EXPECT_EQ(edited->GetGangChannelType(), int(INPUT_CHANNEL));
    EXPECT_TRUE(edited->GetGangedGate());
    // Only the gate was set by hand above; main gain is on because a new gang starts with it on.
    EXPECT_TRUE(edited->GetGangedMainGain());
    EXPECT_FALSE(edited->GetGangedPEQ());

    // A change the engine takes from elsewhere replaces the edited copy once it reaches the GUI thread.
    edited->SetGangedDelay(true);
    // The engine's parameter is 0x1000 plus the gang, so 0x1005 is gang 5. The attribute values
    // follow the attribute order: the fifth is gangedPEQ, and those not given are off, main gain
    // included.
    Deliver(kLocalConnection, kRegistryHandle, mMaster->GetHandle(), UWORD(0x1005),
            Settings(INPUT_CHANNEL, {4, 9, 11}, {0, 0, 0, 0, 1}));
    // The engine already has the new settings here, but the edit still stands: the reload waits
    // for the event loop, which runs on the next line.
    EXPECT_TRUE(edited->GetGangedDelay());
    QCoreApplication::processEvents();
    EXPECT_FALSE(edited->GetGangedDelay());
    EXPECT_TRUE(edited->GetGangedPEQ());
    EXPECT_FALSE(edited->GetGangedMainGain());
    EXPECT_EQ(backend.GetMemberChannelNumbers(5), QList<UBYTE>({4, 9, 11}));
    EXPECT_EQ(backend.GangContaining(Key(INPUT_CHANNEL, 11)), 5);

    // Another gang's change leaves the edited copy alone.
    edited->SetGangedDelay(true);
    // 0x1002 is gang 2, while gang 5 is still the one being edited.
    Deliver(kLocalConnection, kRegistryHandle, mMaster->GetHandle(), UWORD(0x1002),
            Settings(MONO_AUX_CHANNEL, {1}, {}));
    QCoreApplication::processEvents();
    EXPECT_TRUE(edited->GetGangedDelay());
    EXPECT_EQ(backend.GangContaining(Key(MONO_AUX_CHANNEL, 1)), 2);

    // There is no seventeenth gang to choose.
    EXPECT_NE(CaptureErrors([&] { backend.setCurrentGangIndex(16); }), "");
    EXPECT_NE(CaptureErrors([&] { backend.setCurrentGangIndex(-1); }), "");
    // Both refused indexes, 16 and -1, are reported as errors and leave the choice as it was.
    EXPECT_EQ(backend.GetCurrentGangIndex(), 5);
}

TEST_F(GangingFormBackendTest, AnApplyReachesTheEngineOnTheNextTick)
{
    tBackend& backend = Make(nTouchScreen::Right);
    backend.setCurrentGangIndex(2);
    cChannelGangQObjectWrapper& edited = *backend.GetCurrentGangSettings();
    edited.SetGangedCompressor(true);
    edited.SetGangedMainGain(false);
    // Edits stay on the page until applied.
    Ticks(2);
    // Ticks alone send nothing: the compressor and main gain edits are held in the wrapper.
    EXPECT_EQ(mMaster->GetGang(2)->mChannelStripType, NO_CHANNEL);

    // The gang's strip type comes from the keys passed in, not from an earlier choice, and the
    // edited copy takes it at once.
    ASSERT_TRUE(backend.ApplyCurrentGang(Keys(MONO_AUX_CHANNEL, {0, 1, 3})));
    EXPECT_EQ(edited.GetGangChannelType(), int(MONO_AUX_CHANNEL));
    DeliverAll();
    // Delivering messages is not enough, since the drivers send on a tick. This check fails if an
    // apply is sent straight away.
    EXPECT_EQ(mMaster->GetGang(2)->mChannelStripType, NO_CHANNEL);
    Ticks(1);
    const sChannelGang& stored = *mMaster->GetGang(2);
    EXPECT_EQ(stored.mChannelStripType, MONO_AUX_CHANNEL);
    // Three members and the slot after them: 255 marks a slot as empty.
    EXPECT_EQ(std::vector<UBYTE>(stored.mMembers, stored.mMembers + 4), std::vector<UBYTE>({0, 1, 3, 255}));
    EXPECT_TRUE(stored.mAttributes.gangedCompressor);
    EXPECT_FALSE(stored.mAttributes.gangedMainGain);
    // Main mute was not edited, so it is compared with what the page holds and not with a fixed
    // value.
    EXPECT_TRUE(stored.mAttributes.gangedMainMute == edited.GetGangedMainMute());
    // Other gangs are untouched.
    EXPECT_EQ(mMaster->GetGang(3)->mChannelStripType, NO_CHANNEL);
    EXPECT_EQ(backend.GangContaining(Key(MONO_AUX_CHANNEL, 3)), 2);

    // No members: the gang is unused.
    ASSERT_TRUE(backend.ApplyCurrentGang({}));
    // The page shows the gang as unused at once; the engine follows after the tick below.
    EXPECT_TRUE(edited.IsTypeUnused());
    Ticks(1);
    EXPECT_EQ(mMaster->GetGang(2)->mChannelStripType, NO_CHANNEL);
    EXPECT_EQ(backend.GangContaining(Key(MONO_AUX_CHANNEL, 3)), 16);
}

TEST_F(GangingFormBackendTest, DestroyDriversTakesAllSixteenOffTheRegistry)
{
    tBackend& backend = Make(nTouchScreen::Left);
    // A QPointer turns null when its object is deleted, which lets the test tell a driver that is
    // only off the registry from one that is gone.
    std::vector<QPointer<cGangDriverQObject>> drivers;
    for (UBYTE gang = 0; gang < tBackend::kNumberOfGangs; ++gang)
    {
        // Collected beforehand, because GetGangDriver gives null once the drivers are destroyed.
        drivers.emplace_back(backend.GetGangDriver(gang));
    }
    {
        cSyscallMessagesPollLocker pollLock;
        backend.DestroyDrivers();
    }
    EXPECT_TRUE(backend.AreDriversDestroyed());
    for (UBYTE gang = 0; gang < tBackend::kNumberOfGangs; ++gang)
    {
        // Destroyed here means unregistered, not deleted. The assertion also guards the
        // dereference on the next line.
        ASSERT_FALSE(drivers[gang].isNull());
        EXPECT_FALSE(drivers[gang]->IsRegistered()) << int(gang);
        const std::string name = "Le Ganging Form Gang Driver " + std::to_string(gang);
        EXPECT_EQ(gRegistryRouter->GetNameTable().Find(name.c_str()), nullptr) << name;
        EXPECT_EQ(backend.GetGangDriver(gang), nullptr);
    }
    // Nothing is left to read or apply; the engine hears nothing more.
    EXPECT_TRUE(backend.GetMemberChannelNumbers(0).isEmpty());
    EXPECT_EQ(backend.GangContaining(Key(INPUT_CHANNEL, 0)), 16);
    // The inner check is that the apply is refused, the outer one that the refusal is reported.
    EXPECT_NE(CaptureErrors([&] { EXPECT_FALSE(backend.ApplyCurrentGang(Keys(INPUT_CHANNEL, {1}))); }), "");
    // An apply reaches the engine on the next tick, so two ticks would let a wrongly accepted one
    // show.
    Ticks(2);
    EXPECT_EQ(mMaster->GetGang(0)->mChannelStripType, NO_CHANNEL);

    // The back end deletes them when it goes.
    mBackend.reset();
    for (const QPointer<cGangDriverQObject>& driver : drivers)
    {
        EXPECT_TRUE(driver.isNull());
    }
}
} // namespace
