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
#include <vector>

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
    // An engine object's parameter a strip links, named for the failure messages.
    struct sSubscribed
    {
        const char* mWhat;
        std::string mObject;
        UWORD mParameter;
    };
    // Each row's subscribers now; a fatal failure when a row's object is missing or its parameter 0.
    static void CountSubscribers(const std::vector<sSubscribed>& rows, std::vector<UWORD>& counts)
    {
        for (const sSubscribed& row : rows)
        {
            ASSERT_TRUE(Exists(row.mObject)) << row.mWhat << " " << row.mObject;
            ASSERT_NE(row.mParameter, 0) << row.mWhat;
            counts.push_back(Subscribers(row.mObject, row.mParameter));
        }
    }
    // Each row has exactly added subscribers more than it had before.
    static void ExpectSubscribers(const std::vector<sSubscribed>& rows, const std::vector<UWORD>& before, int added,
                                  const char* when)
    {
        for (size_t i = 0; i < rows.size(); ++i)
        {
            EXPECT_EQ(Subscribers(rows[i].mObject, rows[i].mParameter), before[i] + added)
                << rows[i].mWhat << " " << when;
        }
    }
    static bool Exists(const std::string& object)
    {
        cSyscallMessagesPollLocker pollLock;
        return nVXBoxTest::FindLocal(object.c_str()) != nullptr;
    }
    cChannel* Channel(eChannelStripType type, UBYTE number) { return mChannels->GetChannel(type, number); }

    cUserInterfaceDialog* mDialog = nullptr;
};
