// The process's holder of the one stage-box discovery object.
#include "Common/Discovery.h"

#include "Common/StageBoxDiscoveryObject.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/RegistryRouter.h"
#include "tests/Support/DiscoveryTestHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace
{
constexpr const char* kObjectName = cStageBoxDiscoveryObject::kObjectName;

// A stage-box discovery object that waits to be told to start.
cDiscoveryObjectBase* MakeQuietDiscoveryObject()
{
    return new cStageBoxDiscoveryObject(ENABLE_LOCAL_OBJECTS, DONT_FORCE_LOCAL_CONNECTION, kObjectName, "", false,
                                        cStageBoxDiscoveryObjectBase::DEFAULT_MAX_NUMBER_OF_DISCOVERY_RETRIES, false,
                                        nullptr);
}

class cDiscoveryHolderTest : public cDiscoveryFixture
{
protected:
    void TearDown() override
    {
        cDiscovery::DeleteInstance();
        cDiscoveryFixture::TearDown();
    }
};

TEST_F(cDiscoveryHolderTest, EveryThreadGetsTheOneInstance)
{
    constexpr int kThreads = 8;
    std::vector<cDiscovery*> seen(kThreads, nullptr);
    std::atomic<int> ready{0};
    std::vector<std::thread> threads;
    for (int thread = 0; thread < kThreads; ++thread)
    {
        threads.emplace_back(
            [&, thread]
            {
                ++ready;
                while (ready.load() < kThreads)
                {
                    std::this_thread::yield();
                }
                seen[thread] = cDiscovery::Instance();
            });
    }
    for (std::thread& thread : threads)
    {
        thread.join();
    }
    for (cDiscovery* instance : seen)
    {
        EXPECT_EQ(instance, cDiscovery::Instance());
    }
    EXPECT_EQ(cDiscovery::Instance()->GetStageBoxDiscoveryObject(), nullptr);
}

TEST_F(cDiscoveryHolderTest, ReplacingDeletesTheOldObjectBeforeTheNewOneRegisters)
{
    cDiscovery* holder = cDiscovery::Instance();
    holder->ReplaceStageBoxDiscoveryObject(MakeQuietDiscoveryObject);
    cDiscoveryObjectBase* first = holder->GetStageBoxDiscoveryObject();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(gRegistryRouter->GetHandle(kObjectName), first->GetHandle());

    // Same name: registering would fail if the first one were still there.
    const std::string errors = CaptureErrors([&] { holder->ReplaceStageBoxDiscoveryObject(MakeQuietDiscoveryObject); });
    EXPECT_EQ(errors, "");
    cDiscoveryObjectBase* second = holder->GetStageBoxDiscoveryObject();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsRegistered());
    EXPECT_EQ(gRegistryRouter->GetHandle(kObjectName), second->GetHandle());
    DeliverAll();

    cDiscovery::DeleteInstance();
    EXPECT_EQ(gRegistryRouter->GetHandle(kObjectName), kNoHandle);
    cDiscovery::DeleteInstance();

    // A new holder starts empty.
    EXPECT_EQ(cDiscovery::Instance()->GetStageBoxDiscoveryObject(), nullptr);
}
} // namespace
