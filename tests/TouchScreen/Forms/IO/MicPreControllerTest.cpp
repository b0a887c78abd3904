// The input-socket controllers of the socket pop-ups on the in-process engine's preamps, digital
// inputs and scene-safe manager: what each link and unlink leaves subscribed there, the safe
// condition, relinking and values passing through the engine.
#include "Common/AnalogueInput.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "TouchScreen/Forms/IO/AESInSRCBypassController.h"
#include "TouchScreen/Forms/IO/MicPreController.h"
#include "tests/TouchScreen/Forms/IO/IOBackendFixture.h"

#include <QSignalSpy>

#include <memory>
#include <vector>

namespace
{
// One engine parameter a controller links, and its subscribers before the link.
struct sTarget
{
    std::string mObject;
    UWORD mParameter;
    // A negative count means that the engine has no object of this name, which several tests rule
    // out before they link.
    int mBefore;
};

// Keeps every controller a test makes and destroys them before the engine side is taken down, so a
// test can stop at a failed ASSERT without cleaning up.
class cSocketControllersTest : public cIOBackendFixture
{
protected:
    void TearDown() override
    {
        // The list holds plain QObjects, so the casts find the type whose DestroyDrivers has to
        // run before the delete.
        for (QObject* controller : mMade)
        {
            if (auto* micPre = qobject_cast<cMicPreController*>(controller))
            {
                micPre->DestroyDrivers();
            }
            else if (auto* aes = qobject_cast<cAESInSRCBypassController*>(controller))
            {
                aes->DestroyDrivers();
            }
            delete controller;
        }
        // The base goes last, because the controllers' links reach into the engine that it looks
        // after.
        cIOBackendFixture::TearDown();
    }

    // On the right screen for a second one beside the left's.
    cMicPreController* MicPre(bool right = false)
    {
        // Made without a parent, so that mMade is the one owner and TearDown the one place that
        // deletes it.
        auto* const made = new cMicPreController(right ? mRightControlData : mControlData, nullptr);
        mMade.push_back(made);
        return made;
    }
    cAESInSRCBypassController* AESIn(bool right = false)
    {
        auto* const made = new cAESInSRCBypassController(right ? mRightControlData : mControlData, nullptr);
        mMade.push_back(made);
        return made;
    }

    // Pad, phantom power, safe, gain of a socket, counted now.
    static std::vector<sTarget> MicPreTargets(const cSocket& socket)
    {
        // The order of the entries matters: Held returns its counts in the same order, and the
        // tests compare them by position. It must be called before the link, or mBefore would
        // already include the controller's own subscription.
        const std::string preamp = socket.GetPreampName();
        return {{preamp, cMicPreController::kPadParameter, Subscribers(preamp, cMicPreController::kPadParameter)},
                {preamp, cMicPreController::kPhantomPowerParameter,
                 Subscribers(preamp, cMicPreController::kPhantomPowerParameter)},
                {socket.GetSceneSafeManagerName(), socket.GetSceneSafeParam(),
                 Subscribers(socket.GetSceneSafeManagerName(), socket.GetSceneSafeParam())},
                {preamp, cMicPreController::kGainParameter, Subscribers(preamp, cMicPreController::kGainParameter)}};
    }
    static std::vector<sTarget> AESTargets(const cSocket& socket)
    {
        // Two targets, the bypass first and the safe second. The bypass parameter is asked of the
        // socket, where the preamp parameters are constants of the controller.
        const std::string input = socket.GetDigitalInputName();
        const UWORD bypass = socket.GetDigitalInputSRCBypassParameter();
        return {{input, bypass, Subscribers(input, bypass)},
                {socket.GetSceneSafeManagerName(), socket.GetSceneSafeParam(),
                 Subscribers(socket.GetSceneSafeManagerName(), socket.GetSceneSafeParam())}};
    }
    // Each target's subscribers now less before: the links this test holds there.
    static std::vector<int> Held(const std::vector<sTarget>& targets)
    {
        std::vector<int> held;
        for (const sTarget& target : targets)
        {
            // Only the difference counts, so subscribers from elsewhere do no harm: 3 before and 4
            // now gives 1 held link.
            held.push_back(Subscribers(target.mObject, target.mParameter) - target.mBefore);
        }
        return held;
    }

    std::vector<QObject*> mMade;
};

TEST_F(cSocketControllersTest, TheMicPreLinksFollowTheSocketAndTheSafeOnlyWhereItApplies)
{
    struct sRow
    {
        cSocket::eSocketLocation mLocation;
        int mRow;
        bool mSafe;
        const char* mWhy;
    };
    const sRow rows[] = {
        {cSocket::LOC_LOCAL, 0, true, "a local preamp"},
        {cSocket::LOC_IO_PORT_1, 2, false, "a card input with no preamp of its own and no expander"},
        {cSocket::LOC_PZ, 1, true, "an expander input"},
    };
    // One controller serves all three sockets, so each pass also shows that the pass before left
    // it fit to link again.
    cMicPreController* const controller = MicPre();
    for (const sRow& row : rows)
    {
        cSocket* const socket = Socket(row.mLocation, cSocket::Input, row.mRow);
        ASSERT_NE(socket, nullptr) << row.mWhy;
        // Checks the controller's own condition first, so a wrong rule is told apart from a wrong
        // link.
        ASSERT_EQ(cMicPreController::SafeApplies(*socket), row.mSafe) << row.mWhy;
        const std::vector<sTarget> targets = MicPreTargets(*socket);
        for (const sTarget& target : targets)
        {
            ASSERT_GE(target.mBefore, 0) << row.mWhy << ": no engine object " << target.mObject;
        }
        controller->link(socket);
        // Counts are read only after Linked() has succeeded, here and after every later link or
        // unlink whose counts are compared.
        ASSERT_TRUE(Linked());
        EXPECT_TRUE(controller->IsLinked());
        EXPECT_EQ(controller->GetSocket(), socket);
        const int safe = row.mSafe ? 1 : 0;
        // In the order pad, phantom power, safe, gain. The card input gives {1, 1, 0, 1}: its
        // preamp parameters are linked even though the safe is not.
        EXPECT_EQ(Held(targets), (std::vector<int>{1, 1, safe, 1})) << row.mWhy;
        controller->unlink();
        ASSERT_TRUE(Linked());
        EXPECT_FALSE(controller->IsLinked());
        EXPECT_EQ(Held(targets), (std::vector<int>{0, 0, 0, 0})) << row.mWhy;
        // The socket stays remembered; a second removal finds nothing more to remove.
        controller->unlink();
        ASSERT_TRUE(Linked());
        EXPECT_EQ(Held(targets), (std::vector<int>{0, 0, 0, 0})) << row.mWhy;
    }
}

TEST_F(cSocketControllersTest, RelinkingRemovesTheFirstSocketsLinksAndANullSocketLinksNothing)
{
    cSocket* const first = Socket(cSocket::LOC_LOCAL, cSocket::Input, 0);
    cSocket* const second = Socket(cSocket::LOC_IO_PORT_1, cSocket::Input, 3);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<sTarget> firstTargets = MicPreTargets(*first);
    const std::vector<sTarget> secondTargets = MicPreTargets(*second);
    cMicPreController* const controller = MicPre();
    controller->link(first);
    ASSERT_TRUE(Linked());
    // There is no unlink in between, so link itself has to remove the first socket's
    // subscriptions.
    controller->link(second);
    ASSERT_TRUE(Linked());
    EXPECT_EQ(Held(firstTargets), (std::vector<int>{0, 0, 0, 0}));
    // The third entry is 0 because the safe does not apply to an input on this card.
    EXPECT_EQ(Held(secondTargets), (std::vector<int>{1, 1, 0, 1}));
    // Back to the first, whose safe is linked again: the second's links are all gone.
    controller->link(first);
    ASSERT_TRUE(Linked());
    EXPECT_EQ(Held(firstTargets), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_EQ(Held(secondTargets), (std::vector<int>{0, 0, 0, 0}));
    // Linking null removes the links like unlink, but it also forgets the socket, which unlink
    // keeps.
    controller->link(nullptr);
    ASSERT_TRUE(Linked());
    EXPECT_FALSE(controller->IsLinked());
    EXPECT_EQ(controller->GetSocket(), nullptr);
    EXPECT_EQ(Held(firstTargets), (std::vector<int>{0, 0, 0, 0}));
    // With no socket remembered, unlink must still be allowed and must leave the counts as they
    // are.
    controller->unlink();
    ASSERT_TRUE(Linked());
    EXPECT_EQ(Held(firstTargets), (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(cSocketControllersTest, APadSetOnOneControllerReachesAnotherOnTheSamePreampThroughTheEngine)
{
    cSocket* const socket = Socket(cSocket::LOC_LOCAL, cSocket::Input, 2);
    ASSERT_NE(socket, nullptr);
    cMicPreController* const setter = MicPre();
    cMicPreController* const follower = MicPre(true);
    setter->link(socket);
    follower->link(socket);
    ASSERT_TRUE(Linked());
    // The opposite of the present value is used, so the set is a real change whatever state the
    // preamp starts in.
    const bool pad = !follower->GetPad();
    QSignalSpy padChanged(follower, &cMicPreController::padChanged);
    setter->setPad(pad);
    // The setter shows its own new value at once, without waiting for the engine to send it back.
    EXPECT_EQ(setter->GetPad(), pad);
    // The value is stored on the message thread and announced on this one.
    ASSERT_TRUE(WaitUntil([&] {
        return follower->GetPad() == pad && !padChanged.isEmpty() && padChanged.last().at(0).toBool() == pad;
    }));
    // Unlinked, the follower hears no more, once the engine's input holds the setter's next value.
    follower->unlink();
    // The removal must be complete before the next value is set, or the follower could still
    // rightly receive it.
    ASSERT_TRUE(Linked());
    const int changes = padChanged.count();
    setter->setPad(!pad);
    const std::string preamp = socket->GetPreampName();
    // Waiting until the engine holds the new value gives the checks below their meaning. Without
    // it, the follower could look unchanged simply because nothing had arrived yet.
    ASSERT_TRUE(WaitUntil([&] {
        // The lock covers one try, in which the engine's object is found and read, and is released
        // before the next, so message handling can go on between tries.
        cSyscallMessagesPollLocker pollLock;
        const auto* const input = dynamic_cast<const cAnalogueInput*>(nVXBoxTest::FindLocal(preamp));
        return input != nullptr && input->GetPad() == !pad;
    }));
    // Delivers what is still queued for this thread, so a late padChanged would be counted before
    // the comparison.
    QCoreApplication::processEvents();
    EXPECT_EQ(follower->GetPad(), pad);
    EXPECT_EQ(padChanged.count(), changes);
    EXPECT_NE(setter->GetGainBackend(), nullptr);
}

TEST_F(cSocketControllersTest, TheDigitalInputLinksFollowTheSocketAndTheSafeCondition)
{
    cSocket* const expander = Socket(cSocket::LOC_PZ, cSocket::Input, 0);
    cSocket* const other = Socket(cSocket::LOC_PZ, cSocket::Input, 2);
    ASSERT_NE(expander, nullptr);
    ASSERT_NE(other, nullptr);
    const std::vector<sTarget> targets = AESTargets(*expander);
    const std::vector<sTarget> otherTargets = AESTargets(*other);
    for (const sTarget& target : targets)
    {
        ASSERT_GE(target.mBefore, 0) << "no engine object " << target.mObject;
    }
    cAESInSRCBypassController* const controller = AESIn();
    controller->link(expander);
    ASSERT_TRUE(Linked());
    EXPECT_TRUE(controller->IsSafeLinked());
    EXPECT_EQ(Held(targets), (std::vector<int>{1, 1}));
    // Linked directly over the first socket, so both of its subscriptions must go without an
    // unlink.
    controller->link(other);
    ASSERT_TRUE(Linked());
    EXPECT_EQ(Held(targets), (std::vector<int>{0, 0}));
    EXPECT_EQ(Held(otherTargets), (std::vector<int>{1, 1}));
    controller->unlink();
    ASSERT_TRUE(Linked());
    EXPECT_FALSE(controller->IsLinked());
    EXPECT_EQ(Held(otherTargets), (std::vector<int>{0, 0}));
    // A null socket after an unlink must neither fail nor remove anything a second time.
    controller->link(nullptr);
    ASSERT_TRUE(Linked());
    EXPECT_EQ(Held(otherTargets), (std::vector<int>{0, 0}));

    // A card input with neither preamp nor expander links its bypass only.
    cSocket* const card = Socket(cSocket::LOC_IO_PORT_2, cSocket::Input, 0);
    ASSERT_NE(card, nullptr);
    const std::string safeName = card->GetSceneSafeManagerName();
    // Counted before the link, so the later comparison shows that no safe subscription was added
    // for the card input.
    const int safeBefore = Subscribers(safeName, card->GetSceneSafeParam());
    controller->link(card);
    ASSERT_TRUE(Linked());
    EXPECT_FALSE(controller->IsSafeLinked());
    EXPECT_EQ(Subscribers(safeName, card->GetSceneSafeParam()), safeBefore);
    controller->unlink();
}

TEST_F(cSocketControllersTest, ASafeSetOnADigitalInputReachesTheSceneSafeManager)
{
    cSocket* const socket = Socket(cSocket::LOC_PZ, cSocket::Input, 4);
    ASSERT_NE(socket, nullptr);
    // Two different kinds of controller meet on one socket's scene-safe parameter, so the value
    // can reach the follower only through the engine's manager.
    cAESInSRCBypassController* const setter = AESIn();
    cMicPreController* const follower = MicPre(true);
    setter->link(socket);
    follower->link(socket);
    ASSERT_TRUE(Linked());
    const bool safe = !follower->GetSafe();
    QSignalSpy safeChanged(follower, &cMicPreController::safeChanged);
    setter->setSafe(safe);
    // Waits for both the stored value and the signal, as the value can be there before the signal
    // is delivered; last() below also needs a signal in the spy.
    ASSERT_TRUE(WaitUntil([&] { return follower->GetSafe() == safe && !safeChanged.isEmpty(); }));
    EXPECT_EQ(safeChanged.last().at(0).toBool(), safe);
}
} // namespace
