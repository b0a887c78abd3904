#pragma once

// An east soft-rotary block beside the in-process engine: the UI manager
// holder logged in with its channels, a screen's dialog, and stand-ins for
// the surface's soft rotaries and their LEDs (no surface runs here). Blocks
// are made and read on the test's thread, the GUI thread; the engine runs on
// the syscall thread.
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/UIUserProfileManager.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "TouchScreen/Forms/East/EastComponentBlock.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"
#include "tests/Support/JVNetFixture.h"

#include <QString>

#include <memory>
#include <string>
#include <vector>

class cEastBlockFixture : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        {
            cSyscallMessagesPollLocker pollLock;
            for (int rotary = 1; rotary <= 6; ++rotary)
            {
                mRotaries.push_back(std::make_unique<cRecordingObject>(
                    QString::asprintf("Control Surface Soft Rotary %02d", rotary).toLatin1().constData(), 5));
                mLEDs.push_back(std::make_unique<cRecordingObject>(
                    QString::asprintf("Control Surface Soft Rotary %02d LED", rotary).toLatin1().constData(), 2));
            }
        }
        mDialog = MakeDialog(nTouchScreen::Left);
    }
    void TearDown() override
    {
        for (cEastComponentBlock* const block : mBlocks)
        {
            block->DestroyDriver();
            delete block;
        }
        mBlocks.clear();
        for (cUserInterfaceDialog* const dialog : mDialogs)
        {
            dialog->DestroyDrivers();
            delete dialog;
        }
        mDialogs.clear();
        Settle();
        {
            cSyscallMessagesPollLocker pollLock;
            mRotaries.clear();
            mLEDs.clear();
        }
        cHolderChannelsFixture::TearDown();
    }

    cUserInterfaceDialog* MakeDialog(nTouchScreen::ePosition position)
    {
        auto* const dialog = new cUserInterfaceDialog(position, cControlData::SHOW_LINKED_WHILE_TOUCHED, nullptr);
        dialog->InitialEnquiryComplete();
        dialog->UserProfileInquiryComplete();
        mDialogs.push_back(dialog);
        // The dialog's own links (its channel selector's current selection among them) are made and
        // heard before a test selects a channel, which they would otherwise overwrite.
        Links();
        return dialog;
    }

    static sSoftControlBlock Block(nSoftRotary::eControlType type, nSoftRotary::eBlockBehaviour behaviour,
                                   sChannelStripKey source = {INPUT_CHANNEL, 0}, UBYTE fxUnit = 0,
                                   sChannelStripKey destination = {})
    {
        sSoftControlBlock block;
        block.mControlType = type;
        block.mBehaviour = behaviour;
        block.mSource = source;
        block.mFXUnit = fxUnit;
        block.mDestination = destination;
        return block;
    }

    // A block of the dialog's screen, its links made.
    cEastComponentBlock* Make(const sSoftControlBlock& block, UBYTE index = 0, cUserInterfaceDialog* dialog = nullptr)
    {
        auto* const made = new cEastComponentBlock(index, dialog != nullptr ? *dialog : *mDialog, block, nullptr);
        mBlocks.push_back(made);
        Links();
        return made;
    }
    void Forget(cEastComponentBlock* block)
    {
        mBlocks.erase(std::remove(mBlocks.begin(), mBlocks.end(), block), mBlocks.end());
        block->DestroyDriver();
        delete block;
        Settle();
    }

    // What the builder was asked so far is carried out, and what came back reached the GUI thread.
    static void Links()
    {
        ASSERT_TRUE(BuilderSettled());
        ASSERT_TRUE(nVXBoxTest::WaitForLinks());
        Settle();
    }

    template <class tObject>
    static tObject* Engine(const std::string& name)
    {
        cSyscallMessagesPollLocker pollLock;
        return dynamic_cast<tObject*>(nVXBoxTest::FindLocal(name));
    }
    static UWORD Subscribers(const std::string& name, UWORD parameter)
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        return object != nullptr ? object->GetNumberOfInformListItems(parameter) : 0;
    }
    static bool Exists(const std::string& name)
    {
        cSyscallMessagesPollLocker pollLock;
        return nVXBoxTest::FindLocal(name) != nullptr;
    }

    // A message to a local engine object, as the engine's own peers send it.
    static void SendToEngine(const std::string& name, UWORD method, const std::vector<UBYTE>& payload)
    {
        cSyscallMessagesPollLocker pollLock;
        cNetObject* const object = nVXBoxTest::FindLocal(name);
        ASSERT_NE(object, nullptr) << name;
        cJVNetMessage message;
        message.mConnectionId = kLocalConnection;
        message.mDestination = object->GetHandle();
        message.mSource = kNoHandle;
        message.mMethod = method;
        for (const UBYTE byte : payload)
        {
            message.AppendDataBufferUBYTE(byte);
        }
        SyscallSendMessage(message);
    }

    // The messages one of the surface stand-ins received on a method.
    std::vector<QByteArray> Received(const std::vector<std::unique_ptr<cRecordingObject>>& objects, int number,
                                     UWORD method) const
    {
        cSyscallMessagesPollLocker pollLock;
        std::vector<QByteArray> payloads;
        for (const auto& message : objects[size_t(number - 1)]->mReceived)
        {
            if (message.mMethod == method)
            {
                payloads.push_back(message.mData);
            }
        }
        return payloads;
    }
    void ClearReceived()
    {
        cSyscallMessagesPollLocker pollLock;
        for (auto* list : {&mRotaries, &mLEDs})
        {
            for (auto& object : *list)
            {
                object->mReceived.clear();
            }
        }
    }

    cChannel* Channel(eChannelStripType type, UBYTE number) const { return mChannels->GetChannel(type, number); }
    cUIUserProfileManager* Profiles() const { return mHolder->GetUserProfileManager(); }

    cUserInterfaceDialog* mDialog = nullptr;
    std::vector<cUserInterfaceDialog*> mDialogs;
    std::vector<cEastComponentBlock*> mBlocks;
    std::vector<std::unique_ptr<cRecordingObject>> mRotaries;
    std::vector<std::unique_ptr<cRecordingObject>> mLEDs;
};
