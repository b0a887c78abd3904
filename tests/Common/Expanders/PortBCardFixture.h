#pragma once

// A real registry with a system builder, a scripted USB device under a USB
// manager, non-volatile storage in a temporary folder and a recording object:
// what the port-B card tests share.
#include "Common/Qt/NonVolatileStorageManager.h"
#include "Common/USBManager.h"
#include "Platform/USBDevice/ScriptedUSBDevice.h"
#include "tests/Support/JVNetTestHelpers.h"
#include "tests/Support/RecordedMessages.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

class cPortBCardFixture : public cRegistryWithBuilderFixture
{
protected:
    static constexpr UBYTE kProgrammingDevice = 0x19;
    static constexpr UBYTE kCardDevice = 0x1A;

    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        ASSERT_TRUE(mFolder.isValid());
        mDevice = std::make_unique<cScriptedUSBDevice>(mFolder.path().toStdString());
        mUSB = std::make_unique<cUSBManager>("/dev/jv_mix_rack", "Version 1.2", mDevice->File());
        OpenStorage();
        mRecorder = MakeRecorder("card listener", 0);
    }
    // The owner resets its card before this runs.
    void TearDown() override
    {
        mRecorder.reset();
        mUSB.reset();
        mDevice.reset();
        mStorage.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // (Re)opens the storage file, as a restart does.
    void OpenStorage()
    {
        mStorage.reset();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("SRAM"), 0x10000, false, true);
    }
    // The reply lines of one SPI device, appended to what is already scripted.
    void Script(UBYTE device, const std::vector<std::string>& lines)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "replies-%02X", device);
        std::ofstream replies(mFolder.filePath(name).toStdString(), std::ios::app);
        for (const std::string& line : lines)
        {
            replies << line << "\n";
        }
    }
    // Each transaction written so far as "<device> <transfer code> | <SPI bytes>".
    std::vector<std::string> Transactions() const
    {
        std::vector<std::string> lines;
        std::ifstream log(mFolder.filePath("writes.log").toStdString());
        for (std::string line; std::getline(log, line);)
        {
            if (line.size() < 29)
            {
                lines.push_back("short: " + line);
                continue;
            }
            lines.push_back(line.substr(21, 2) + " " + line.substr(24, 2) + " |" +
                            (line.size() > 29 ? line.substr(29) : std::string()));
        }
        return lines;
    }
    // The transactions written since a count taken before.
    std::vector<std::string> TransactionsSince(size_t before) const
    {
        std::vector<std::string> all = Transactions();
        all.erase(all.begin(), all.begin() + long(std::min(before, all.size())));
        return all;
    }
    // The handle the registry gives for name, 0xFFFF when it knows none.
    UWORD FindByName(const char* name)
    {
        mRecorder->mReceived.clear();
        QByteArray path(name);
        path.append('\0');
        Deliver(kLocalConnection, mRecorder->GetHandle(), kRegistryHandle, M_REG_FIND_OBJECT, path);
        DeliverAll();
        for (const sReceivedMessage& message : mRecorder->mReceived)
        {
            if (message.mMethod == M_REPLY_OK && message.mData.size() == 2)
            {
                return UWORD(UBYTE(message.mData[0]) << 8 | UBYTE(message.mData[1]));
            }
        }
        return 0xFFFF;
    }
    // The current value of a parameter, as a newly linked object hears it.
    QByteArray Request(const cNetObject& object, UWORD method)
    {
        mRecorder->mReceived.clear();
        // A destination method of its own, so that no earlier subscription stands in the way.
        const UWORD destination = mNextRequestMethod++;
        Subscribe(object, kLocalConnection, mRecorder->GetHandle(), destination, method, true);
        DeliverAll();
        const std::vector<QByteArray> values = DataOf(mRecorder->mReceived, destination);
        return values.empty() ? QByteArray("none") : values.back();
    }
    // The reply to a status method sent by the recorder.
    sReceivedMessage Ask(const cNetObject& object, UWORD method, const QByteArray& data = QByteArray())
    {
        mRecorder->mReceived.clear();
        Deliver(kLocalConnection, mRecorder->GetHandle(), object.GetHandle(), method, data);
        DeliverAll();
        return mRecorder->mReceived.empty() ? sReceivedMessage{} : mRecorder->mReceived.back();
    }

    UWORD mNextRequestMethod = 0x8000;
    QTemporaryDir mFolder;
    std::unique_ptr<cScriptedUSBDevice> mDevice;
    std::unique_ptr<cUSBManager> mUSB;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cRecordingObject> mRecorder;
};
