#include "JVNet/QT/UnitFinderInterface.h"

#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/ClientConnectionThreadController.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <chrono>
#include <future>
#include <memory>
#include <mutex>

namespace
{
// Knows no unit, and keeps each look-up inside it until the gate opens; notes the names it was asked.
class cHeldUnitFinder : public cUnitFinderInterface
{
public:
    explicit cHeldUnitFinder(cHoldGate& gate) : mGate(gate) {}
    bool FindUnitAddress(const QString& unitName, QHostAddress&) override
    {
        mGate.Pass();
        std::lock_guard<std::mutex> guard(mLock);
        mAsked.append(unitName);
        return false;
    }
    QStringList Asked()
    {
        std::lock_guard<std::mutex> guard(mLock);
        return mAsked;
    }

private:
    cHoldGate& mGate;
    std::mutex mLock;
    QStringList mAsked;
};

// The finder's owner deletes it as soon as SetInstance(nullptr) returns: that must wait for a
// connection thread still resolving a unit name through it.
TEST(cUnitFinderInterfaceTest, ClearingWaitsForAConnectionThreadResolvingThroughTheFinder)
{
    nSyscallTest::EnsureQtApplication();
    InitialiseSyscall();
    cHoldGate gate;
    auto finder = std::make_unique<cHeldUnitFinder>(gate);
    cUnitFinderInterface::SetInstance(finder.get());
    auto client = std::make_unique<cClientConnectionThreadController>(1, "Held Unit");
    client->DontRegisterForLostComms();
    client->Start();
    ASSERT_TRUE(gate.WaitForHeld(1));

    std::future<void> cleared = std::async(std::launch::async, [] { cUnitFinderInterface::SetInstance(nullptr); });
    EXPECT_EQ(cleared.wait_for(std::chrono::milliseconds(200)), std::future_status::timeout);
    EXPECT_EQ(cUnitFinderInterface::Instance(), nullptr);
    gate.Open();
    ASSERT_EQ(cleared.wait_for(cHoldGate::kHoldLimit), std::future_status::ready);
    EXPECT_EQ(finder->Asked(), QStringList{QStringLiteral("Held Unit")});
    finder.reset();

    // The attempt ends as for any unit that discovery does not know.
    client->WaitForSocketAttemptingConnection();
    EXPECT_FALSE(client->DidHostNameResolve());
    EXPECT_FALSE(client->IsSocketConnected());
    client.reset();
    UninitialiseSyscall();
}
} // namespace
