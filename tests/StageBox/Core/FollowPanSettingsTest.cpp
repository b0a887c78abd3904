// The engine's follow-pan settings: the list per mixer configuration, its
// storage slots across restarts, the messages that set it (good and bad),
// and what its listeners and subscribers are told.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "StageBox/Core/FollowPanSettings.h"
#include "StageBox/Core/FollowPanSettingsListener.h"
#include "tests/Common/StageBox/FollowPanTestSupport.h"
#include "tests/StageBox/Core/ProcessingBlockFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace
{
using namespace nFollowPanTest;

sMixerConfigurationSettings Configuration(UBYTE stereoAuxes, UBYTE stereoFXSends, UBYTE stereoMatrices)
{
    // Value initialisation zeroes every other field, so the list depends only on the three counts
    // given.
    sMixerConfigurationSettings configuration{};
    configuration.mNumberOfStereoAuxes = stereoAuxes;
    configuration.mNumberOfStereoFXSends = stereoFXSends;
    configuration.mNumberOfStereoMatrices = stereoMatrices;
    return configuration;
}

class cCountingListener : public cFollowPanSettingsListener
{
public:
    // Keeps the frame count of each call, so a test can check both how often the listener was
    // called and with what.
    void SyncFollowPans(UWORD frames) override { mCalls.push_back(frames); }
    std::vector<UWORD> mCalls;
};

class cFollowPanSettingsTest : public cProcessingBlockFixture
{
protected:
    // Everything made goes and the storage starts empty, as for the next case of a table.
    void Fresh()
    {
        // The storage file is deleted as part of the restart. A plain Restart keeps it, which the
        // tests of stored lists depend on.
        Restart([this] { QFile::remove(StoragePath()); });
    }
    cFollowPanSettings& MakeSettings(const sMixerConfigurationSettings& configuration)
    {
        // The settings are built on the fixture's storage, so making them again after a restart
        // loads whatever the slots hold.
        return Make<cFollowPanSettings>(*mStorage, configuration);
    }
};

TEST_F(cFollowPanSettingsTest, OneEntryPerStereoAuxFXSendAndMatrixInThatOrder)
{
    cFollowPanSettings& settings = MakeSettings(Configuration(2, 1, 0));
    // An entry is the channel type, the bus number within that type and two flags. Type 5 stands
    // for auxes, 7 for FX sends and 10 for matrices, and numbering starts again at 0 for each
    // type.
    EXPECT_EQ(Entries(settings.GetSettings()),
              (std::vector<sEntry>{{5, 0, false, false}, {5, 1, false, false}, {7, 0, false, false}}));
}

TEST_F(cFollowPanSettingsTest, ReconfigurationKeepsTheFlagsOfBusesThatStillExist)
{
    cFollowPanSettings& settings = MakeSettings(Configuration(4, 0, 1));
    Send(settings, kList,
         Packed({{5, 0, true, false}, {5, 1, true, true}, {5, 2, true, false}, {5, 3, true, false}, {10, 0, true, true}}));
    std::unique_ptr<cRecordingObject> surface = MakeRecorder("Surface Copy", 2);
    Subscribe(settings, kLocalConnection, surface->GetHandle(), kList, kList);
    // Subscribing delivers the current list at once. Taking it here leaves only what the
    // reconfiguration tells.
    TakeParameters(*surface);

    // Going from four auxes to two moves the matrix from the fifth place to the third, yet it
    // keeps its flags: entries are matched by type and number, not by position.
    settings.NewMixerConfiguration(Configuration(2, 0, 1));
    EXPECT_EQ(Entries(settings.GetSettings()),
              (std::vector<sEntry>{{5, 0, true, false}, {5, 1, true, true}, {10, 0, true, true}}));
    EXPECT_EQ(DataOf(TakeParameters(*surface), kList), (std::vector<QByteArray>{Packed(Entries(settings.GetSettings()))}));

    // The flags of auxes 2 and 3 were dropped with their buses, so they come back false although
    // both had been set before.
    settings.NewMixerConfiguration(Configuration(4, 0, 1));
    EXPECT_EQ(Entries(settings.GetSettings()),
              (std::vector<sEntry>{{5, 0, true, false}, {5, 1, true, true}, {5, 2, false, false},
                                   {5, 3, false, false}, {10, 0, true, true}}));
}

TEST_F(cFollowPanSettingsTest, ListSurvivesARestartInItsSlots)
{
    cFollowPanSettings& settings = MakeSettings(Configuration(1, 2, 1));
    // The four entries carry all four combinations of the two flags, so a swapped flag or a
    // mixed-up slot would show after the restart.
    Send(settings, kList, Packed({{5, 0, true, true}, {7, 0, false, false}, {7, 1, true, false}, {10, 0, false, true}}));
    Restart();
    cFollowPanSettings& again = MakeSettings(Configuration(1, 2, 1));
    EXPECT_EQ(Entries(again.GetSettings()),
              (std::vector<sEntry>{{5, 0, true, true}, {7, 0, false, false}, {7, 1, true, false}, {10, 0, false, true}}));
}

TEST_F(cFollowPanSettingsTest, MoreEntriesThanSlotsAreKeptAndToldButNotStored)
{
    cFollowPanSettings& settings = MakeSettings(Configuration(1, 0, 0));
    // This list fits and is stored. Its flags differ from those sent next, which lets the restart
    // show which of the two lists was kept.
    Send(settings, kList, Packed({{5, 0, true, false}}));
    std::vector<sEntry> many;
    for (int i = 0; i < 29; ++i)
    {
        many.push_back({5, i, true, true});
    }
    std::unique_ptr<cRecordingObject> surface = MakeRecorder("Surface Copy", 2);
    Subscribe(settings, kLocalConnection, surface->GetHandle(), kList, kList);
    TakeParameters(*surface);
    const std::string errors = CaptureErrors([&] { Send(settings, kList, Packed(many)); });
    EXPECT_TRUE(Contains(errors, "Too many settings, not syncing to nv")) << errors;
    EXPECT_EQ(Entries(settings.GetSettings()), many);
    EXPECT_EQ(DataOf(TakeParameters(*surface), kList), (std::vector<QByteArray>{Packed(many)}));
    // The oversized list never reached the storage, so the earlier one is loaded. With a single
    // stereo aux configured the length alone would prove nothing; the second flag, false rather
    // than true, does.
    Restart();
    EXPECT_EQ(Entries(MakeSettings(Configuration(1, 0, 0)).GetSettings()),
              (std::vector<sEntry>{{5, 0, true, false}}));
}

struct sMessageCase
{
    const char* mLabel;
    QByteArray mMessage;
    std::vector<sEntry> mList; // what the object holds after it
    // An empty string means that the trace is not checked for that row, not that none is expected.
    const char* mTrace;
    bool mListenersCalled;
};

TEST_F(cFollowPanSettingsTest, MessagesOfBadLengthOrTypeAreRefusedOrDroppedAndTheListIsToldAsItIs)
{
    const std::vector<sEntry> start{{5, 0, false, false}, {5, 1, false, false}};
    // An entry takes four bytes, so six bytes are refused whole, including the valid entry at the
    // front. A bad type costs only its own entry, and the list is not filled up again with the
    // missing buses. An empty message has a valid length and clears the list.
    const sMessageCase cases[] = {
        {"six bytes", Packed({{5, 0, true, true}}) + Bytes({5, 1}), start, "Unexpected message length", false},
        {"type 18", Packed({{18, 0, true, true}, {5, 1, true, false}}), {{5, 1, true, false}}, "Invalid channel type",
         true},
        {"type 0", Packed({{0, 0, true, true}, {5, 0, false, true}}), {{5, 0, false, true}}, "", true},
        {"empty", QByteArray(), {}, "", true},
    };
    for (const sMessageCase& c : cases)
    {
        cFollowPanSettings& settings = MakeSettings(Configuration(2, 0, 0));
        cCountingListener listener;
        settings.RegisterListener(&listener);
        std::unique_ptr<cRecordingObject> surface = MakeRecorder("Surface Copy", 2);
        Subscribe(settings, kLocalConnection, surface->GetHandle(), kList, kList);
        TakeParameters(*surface);
        const std::string errors = CaptureErrors([&] { Send(settings, kList, c.mMessage); });
        EXPECT_EQ(Entries(settings.GetSettings()), c.mList) << c.mLabel;
        if (*c.mTrace != 0)
        {
            EXPECT_TRUE(Contains(errors, c.mTrace)) << c.mLabel << ": " << errors;
        }
        // A refused message calls no listener, while an accepted one calls it once with 0 frames.
        // The subscriber is told the list either way, so a sender whose message was refused still
        // learns what stands.
        EXPECT_EQ(listener.mCalls, c.mListenersCalled ? std::vector<UWORD>{0} : std::vector<UWORD>{}) << c.mLabel;
        EXPECT_EQ(DataOf(TakeParameters(*surface), kList), (std::vector<QByteArray>{Packed(c.mList)})) << c.mLabel;
        surface.reset();
        // The settings go here while the listener registered with them is still in scope, so they
        // never hold a pointer to a destroyed listener.
        Fresh();
    }
}

TEST_F(cFollowPanSettingsTest, ListenersInRegistrationOrderAndANewSubscriberGetsTheList)
{
    cFollowPanSettings& settings = MakeSettings(Configuration(1, 1, 0));
    std::vector<int> order;
    struct cOrdered : cFollowPanSettingsListener
    {
        cOrdered(std::vector<int>& order, int id) : mOrder(order), mId(id) {}
        void SyncFollowPans(UWORD) override { mOrder.push_back(mId); }
        std::vector<int>& mOrder;
        int mId;
    } first(order, 1), second(order, 2);
    settings.RegisterListener(&first);
    // A null listener is traced and skipped, and the one registered after it still gets its place
    // in the order.
    const std::string errors = CaptureErrors([&] { settings.RegisterListener(nullptr); });
    EXPECT_TRUE(Contains(errors, "Listener should not be null")) << errors;
    settings.RegisterListener(&second);
    // The list may be rebuilt here, but the listeners are called only for a list that arrives by
    // message, as the next Send shows.
    settings.NewMixerConfiguration(Configuration(1, 1, 0));
    EXPECT_TRUE(order.empty()) << "a reconfiguration leaves the mixers to themselves";
    Send(settings, kList, Packed({{7, 0, true, false}}));
    EXPECT_EQ(order, (std::vector<int>{1, 2}));

    // The first thing a new subscriber receives is the list as it stands, including the flag set
    // by the message above.
    Watch(settings, kList, true);
    EXPECT_EQ(Packed({{7, 0, true, false}}), Received().at(0).mData);
}
} // namespace
