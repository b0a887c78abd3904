#pragma once

// Shared by the input- and mix-channel tests: a fresh registry with the
// system builder, the engine's storage file in a temporary folder, the inert
// input processor and delay unit on a command path whose writes a
// cDSPWriteRecorder sees, and a recorder of the calls that reach the
// processing blocks. Messages are delivered on the test's own thread.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/StageBox/StageBoxSceneSafesOrRecallFilter.h"
#include "Common/USBManager.h"
#include "JVNet/Core/RegistryRouter.h"
#include "Platform/DSP/DSPWriteRecorder.h"
#include "StageBox/Core/ChannelMapper.h"
#include "StageBox/Core/FPGADelayUnit.h"
#include "StageBox/Core/FPGAInputProc.h"
#include "StageBox/Core/ProcessingCallRecorder.h"
#include "StageBox/Core/USBDriverFDSP.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// A processing block of a channel as the engine names it: its name's format, its parameter count, its class.
struct sBlock
{
    const char* mName;
    UWORD mParameters;
    bool (*mIsOfItsClass)(cNetObject*);
};

template <typename T>
bool IsA(cNetObject* object)
{
    return dynamic_cast<T*>(object) != nullptr;
}

class cInputChannelFixture : public cRegistryWithBuilderFixture
{
protected:
    static constexpr qint64 kEngineStorageSize = 0x200000;
    // Up to the input mixer's last total-gain parameter.
    static constexpr UWORD kInputMixerParameters = 0x8F28;

    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        OpenStorage();
        mInputProcessor = std::make_unique<cFPGAInputProc>(&mDriver);
        mDelayUnit = std::make_unique<cFPGADelayUnit>(&mDriver);
        // The direct outputs link to the input mixer as they are made: a stand-in that takes subscribers.
        mInputMixer = std::make_unique<cRecordingObject>("Input Mixer", kInputMixerParameters);
        // The processor's own start-up load is not what the tests look at.
        mDSP.Clear();
    }
    void TearDown() override
    {
        // Whatever a test left registered goes before the registry does.
        DestroyObjectsUnderTest();
        mMapper.reset();
        mMapperStorage.reset();
        mDisplay.reset();
        mInputMixer.reset();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }

    // Objects a test keeps in the fixture; the registry must still exist when they go.
    virtual void DestroyObjectsUnderTest() {}

    QString StoragePath() const { return mFolder.filePath("NonVolatile/StageBoxNVRAM.bin"); }
    void OpenStorage()
    {
        mStorage = std::make_unique<cNonVolatileStorageManager>(StoragePath(), kEngineStorageSize, false, false);
        ASSERT_TRUE(mStorage->IsMapped());
    }

    // The object registered under name, as T; null when there is none or it is of another class.
    template <typename T>
    static T* Find(const std::string& name)
    {
        return dynamic_cast<T*>(gRegistryRouter->GetObject(gRegistryRouter->GetHandle(name.c_str())));
    }

    // The object registered under name, as T; a missing one ends the test binary, as there is nothing to go on with.
    template <typename T>
    static T& Required(const std::string& name)
    {
        T* object = Find<T>(name);
        if (object == nullptr)
        {
            ADD_FAILURE() << "No " << name;
            std::abort();
        }
        return *object;
    }

    // A real channel mapper, for the side-chain selects that patch through it; on storage of its
    // own, so that the channels' blocks lie where they would without it. Made on first use.
    cChannelMapper* Mapper()
    {
        if (!mMapper)
        {
            mMapperStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("MapperNV.dat"), 0x40000,
                                                                          false, true);
            mMapper = std::make_unique<cChannelMapper>(*mMapperStorage, nullptr, nullptr, nullptr, mSceneFilter);
        }
        return mMapper.get();
    }

    // A display that follows a parameter of an insert (or another block).
    void SubscribeDisplay(const cNetObject& block, UWORD method)
    {
        if (!mDisplay)
        {
            mDisplay = MakeRecorder("Insert Display", 3);
        }
        Subscribe(block, kLocalConnection, mDisplay->GetHandle(), method, method);
    }

    // name with the input number (from 0) put in as its channel number (from 1).
    static std::string Numbered(const char* format, int input)
    {
        char text[64];
        snprintf(text, sizeof(text), format, input + 1);
        return text;
    }

    // The writes that went to any processor but the delay unit.
    size_t NonDelayUnitWrites() const
    {
        size_t count = 0;
        for (const sDSPWrite& write : mDSP.GetWrites())
        {
            count += write.mProcessor != FPGA_DELAY_UNIT ? 1 : 0;
        }
        return count;
    }

    // The handles of the named objects in the order destroy deletes them: each is told to follow a
    // watcher, so it tells the watcher when it goes.
    std::vector<UWORD> DeletionOrder(const std::vector<std::string>& names, const std::function<void()>& destroy)
    {
        cRecordingObject watcher("Teardown Watcher", 1);
        for (const std::string& name : names)
        {
            const UWORD handle = Find<cNetObject>(name)->GetHandle();
            Deliver(kLocalConnection, handle, watcher.GetHandle(), M_OBJECT_ADD_TO_INFORM_LIST,
                    SubscribePayload(kLocalConnection, handle, PARAMETER_BASE, PARAMETER_BASE));
        }
        watcher.mReceived.clear();

        destroy();
        DeliverAll();

        std::vector<UWORD> deleted;
        for (const sReceivedMessage& message : watcher.mReceived)
        {
            if (message.mMethod == M_OBJECT_DELETED)
            {
                deleted.push_back(message.mSource);
            }
        }
        return deleted;
    }

    static void Ticks(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Tick();
        }
    }

    QTemporaryDir mFolder;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    cUSBManager mManager{"/dev/jv_mix_rack", "Version 1.2"};
    cUSBDriverFDSP mDriver{&mManager};
    std::unique_ptr<cFPGAInputProc> mInputProcessor;
    std::unique_ptr<cFPGADelayUnit> mDelayUnit;
    cDSPWriteRecorder mDSP;
    cProcessingCallRecorder mCalls;
    cStageBoxSceneSafesOrRecallFilter mSceneFilter;
    std::unique_ptr<cNonVolatileStorageManager> mMapperStorage;
    std::unique_ptr<cChannelMapper> mMapper;
    std::unique_ptr<cRecordingObject> mDisplay;
    std::unique_ptr<cRecordingObject> mInputMixer;
};
