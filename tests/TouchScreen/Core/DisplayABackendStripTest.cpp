// The strip LCDs' overview strip back ends beside the in-process engine, with the holder logged in:
// an LCD whose key had to wait for its old back end's teardown (the system builder busy) takes the
// key's own back end once that one has gone.
#include "TouchScreen/Core/DisplayABackend.h"

#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelStripManager.h"
#include "JVNet/Core/Message.h"
#include "QtGUIComponents/ProjectThemeColours.h"
#include "QtGUIComponents/WidgetGraphicsGlobals.h"
#include "TouchScreen/Core/SouthChannelStrips.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

namespace
{
// The surface's message that puts a strip key on an LCD.
constexpr UWORD kChannelKeyParameter = 0x1000;

cJVNetMessage KeyMessage(eChannelStripType type, UBYTE number)
{
    cJVNetMessage message;
    message.mMethod = kChannelKeyParameter;
    message.AppendDataBufferUBYTE(UBYTE(type));
    message.AppendDataBufferUBYTE(number);
    return message;
}

class cDisplayABackendStripTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        static const bool registered = (RegisterTouchScreenMetaTypes(), true);
        (void)registered;
        gThemeColours = &mTheme;
        cHolderChannelsFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mStrips = mHolder->channelStripManager();
        ASSERT_NE(mStrips, nullptr);
        mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        mDialog->InitialEnquiryComplete();
        mDialog->UserProfileInquiryComplete();
        ASSERT_NE(mDialog->GetSouthFormBackend(), nullptr);
        ASSERT_TRUE(BuilderSettled());
    }
    void TearDown() override
    {
        if (mDialog != nullptr)
        {
            mDialog->DestroyDrivers();
            delete mDialog;
            mDialog = nullptr;
        }
        Settle();
        cHolderChannelsFixture::TearDown();
        gThemeColours = nullptr;
    }
    cDisplayABackend* LCD(int index) const { return mDialog->GetSouthFormBackend()->GetDisplays()->at(index); }
    // The key on the LCD as the surface's driver sends it, taken on this thread.
    static void Show(cDisplayABackend* lcd, eChannelStripType type, UBYTE number)
    {
        cJVNetMessage message = KeyMessage(type, number);
        lcd->EntrypointMessage(message);
        QCoreApplication::processEvents();
    }

    cProjectThemeColours mTheme;
    cChannelStripManager* mStrips = nullptr;
    cUserInterfaceDialog* mDialog = nullptr;
};

TEST_F(cDisplayABackendStripTest, AnLCDWhoseKeyWaitedForItsOldStripBackEndTakesTheKeysOwnOnceThatHasGone)
{
    cChannel* const input = mChannels->GetChannel(INPUT_CHANNEL, 9);
    ASSERT_NE(input, nullptr);
    Show(LCD(0), INPUT_CHANNEL, 9);
    QPointer<cMultiChannelStripBackEnd> old = LCD(0)->GetStripBackend();
    ASSERT_FALSE(old.isNull());
    ASSERT_EQ(old->GetChannel(), input);
    ASSERT_TRUE(BuilderSettled());

    // Input 9 leaves the first LCD while the builder is busy: its back end's teardown waits, its
    // drivers keeping their names, so the second LCD taking input 9 meanwhile has nothing yet.
    gSystemBuilder->EnterBusy();
    Show(LCD(0), INPUT_CHANNEL, 10);
    QSignalSpy channel(LCD(1), &cDisplayABackend::channelChanged);
    Show(LCD(1), INPUT_CHANNEL, 9);
    EXPECT_EQ(LCD(1)->GetChannel(), input);
    EXPECT_EQ(LCD(1)->GetStripBackend(), mStrips->GetEmptyBackEnd());
    EXPECT_EQ(mStrips->GetNumberOfHeldTeardowns(), 1);

    gSystemBuilder->ExitBusy();
    ASSERT_TRUE(WaitUntil([&] { return LCD(1)->GetStripBackend() != mStrips->GetEmptyBackEnd(); }));
    EXPECT_EQ(LCD(1)->GetStripBackend()->GetChannel(), input);
    EXPECT_EQ(channel.count(), 2);
    Settle();
    EXPECT_TRUE(old.isNull());
    EXPECT_FALSE(mLog.HasErrorContaining("not unique"));
}
} // namespace
