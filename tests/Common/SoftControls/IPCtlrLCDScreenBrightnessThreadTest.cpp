// The unit's brightness object on a running syscall thread, and its driver
// destroyed from the test's thread while the syscall thread delivers: the
// deletion waits for the message-poll lock, so no brightness arrives at a
// driver whose object is gone.
#include "Common/SoftControls/IPCtlrLCDScreenBrightness.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <atomic>

using namespace nSyscallTest;

namespace
{
class cCountingBrightnessDriver : public cIPCtlrBrightnessDriverBase
{
public:
    using cIPCtlrBrightnessDriverBase::cIPCtlrBrightnessDriverBase;
    void SetBrightnessValue(UWORD first, UWORD, UWORD) override
    {
        mLast = first;
        ++mCalls;
    }
    std::atomic<int> mCalls{0};
    std::atomic<int> mLast{0};
};

class cIPCtlrBrightnessThreadTest : public cSyscallThreadFixture
{
protected:
    void CreateNetObjects() override
    {
        mDriver = std::make_unique<cCountingBrightnessDriver>(cIPCtlrBrightnessNetObject::kName);
        mHandle = mDriver->GetNetObject()->GetHandle();
    }
    void DestroyNetObjects() override { mDriver.reset(); }

    void PostBrightness(UWORD value)
    {
        const UBYTE high = UBYTE(value >> 8);
        const UBYTE low = UBYTE(value & 0xFF);
        gRegistryRouter->PostLocalMessage(MakeMessage(mHandle, 0x1000, {high, low, high, low, high, low}));
    }

    std::unique_ptr<cCountingBrightnessDriver> mDriver;
    UWORD mHandle = kNoHandle;
};

TEST_F(cIPCtlrBrightnessThreadTest, DestroyingTheDriverOffTheSyscallThreadStopsItsBrightness)
{
    PostBrightness(0x0400);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(mDriver->mCalls.load(), 1);
    EXPECT_EQ(mDriver->mLast.load(), 0x0400);

    // Brightness keeps coming while the driver goes; whatever was delivered came before it went.
    for (int i = 0; i < 200; ++i)
    {
        PostBrightness(UWORD(i));
    }
    mDriver->DestroyDriver();
    const int delivered = mDriver->mCalls.load();
    EXPECT_EQ(mDriver->GetNetObject(), nullptr);
    PostBrightness(0x0100);
    ASSERT_TRUE(Flush());
    EXPECT_EQ(mDriver->mCalls.load(), delivered);
    mDriver->DestroyDriver();
}
} // namespace
