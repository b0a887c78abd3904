#pragma once

// The processing overview beside the in-process engine and the UI manager holder: a left screen's
// dialog, the bank models, and what an engine object's parameter has subscribed (each link of a
// strip driver is one subscriber). Driven from the test's main thread, the GUI thread.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <string>

class cOverviewFixture : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        mDialog = new cUserInterfaceDialog(nTouchScreen::Left, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        mDialog->InitialEnquiryComplete();
        mDialog->UserProfileInquiryComplete();
        Settle();
    }
    void TearDown() override
    {
        if (mDialog != nullptr)
        {
            mDialog->DestroyDrivers();
            delete mDialog;
        }
        Settle();
        cHolderChannelsFixture::TearDown();
    }

    static void Links()
    {
        ASSERT_TRUE(BuilderSettled());
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        Settle();
    }
    // How many subscribers an engine object's parameter has; 0xFFFF when there is no such object.
    static UWORD Subscribers(const std::string& object, UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const found = nVXBoxTest::FindLocal(object.c_str());
        return found != nullptr ? found->GetNumberOfInformListItems(parameter) : UWORD(0xFFFF);
    }
    static bool Exists(const std::string& object)
    {
        cSyscallMessagesPollLocker pollLock;
        return nVXBoxTest::FindLocal(object.c_str()) != nullptr;
    }
    cChannel* Channel(eChannelStripType type, UBYTE number) { return mChannels->GetChannel(type, number); }

    cUserInterfaceDialog* mDialog = nullptr;
};
