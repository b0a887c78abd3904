// The preamp walk of a CSV import and export against real preamp objects on a
// fresh registry: messages are delivered on the test's thread, ticks by hand.
#include "Common/AnalogueInput.h"
#include "Common/CSVImport/ConfigCSVFile.h"
#include "Common/CSVImport/ImportDataManager.h"
#include "Common/InputDriverBase.h"
#include "Common/Qt/NonVolatileStorageManager.h"
#include "JVNet/Core/Convert.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

using namespace nCSVImportDefines;

namespace
{
// Accepts every setting and does nothing with it. The tests read the values back from the
// cAnalogueInput objects, so no hardware stands behind them.
class cQuietDriver : public cInputDriverBase
{
public:
    void SetGain(UWORD, SWORD) override {}
    void SetPad(UWORD, bool) override {}
    void SetPhPwr(UWORD, bool) override {}
    void SetSRCBypass(UWORD, bool) override {}
    cAnalogueInput* GetAnalogueInput(UWORD) const override { return nullptr; }
    cDigitalInput* GetDigitalInput(UWORD) const override { return nullptr; }
};

class cPreampWalkTest : public cRegistryFixture
{
protected:
    // The registry comes first because the objects made here register by name. Names count from 01
    // and sockets from 0, so socket LOCAL 0 is the preamp called Number 01. The closing DeliverAll
    // clears the messages that construction caused, before a test adds its own.
    void SetUp() override
    {
        nSyscallTest::EnsureQtApplication();
        cRegistryFixture::SetUp();
        mStorage = std::make_unique<cNonVolatileStorageManager>(mFolder.filePath("NV.dat"), 0x1000, false, true);
        mFirst = std::make_unique<cAnalogueInput>(*mStorage, &mDriver, 0, "StageBox Analogue Input, Number 01");
        mSecond = std::make_unique<cAnalogueInput>(*mStorage, &mDriver, 1, "StageBox Analogue Input, Number 02");
        mManager = std::make_unique<cImportDataManager>(cImportDataManager::kName);
        DeliverAll();
    }
    // Users go before what they use: the file before its manager, the preamps before the storage
    // they were given, and the registry last.
    void TearDown() override
    {
        mFile.reset();
        mManager.reset();
        mSilent.reset();
        mSecond.reset();
        mFirst.reset();
        mStorage.reset();
        cRegistryFixture::TearDown();
    }
    // Delivers and ticks until the walk is over; false when it never ends.
    bool WalkEnds()
    {
        // The round limit turns a walk that hangs into a failed check instead of an endless loop.
        // Messages are delivered before each tick, so an answer already on its way is taken before
        // the time-out moves on.
        for (int round = 0; round < 1000 && mManager->Busy(); ++round)
        {
            DeliverAll();
            mManager->PreampManager().ActionTick();
        }
        DeliverAll();
        return !mManager->Busy();
    }

    QTemporaryDir mFolder;
    cQuietDriver mDriver;
    std::unique_ptr<cNonVolatileStorageManager> mStorage;
    std::unique_ptr<cAnalogueInput> mFirst;
    std::unique_ptr<cAnalogueInput> mSecond;
    std::unique_ptr<cRecordingObject> mSilent;
    std::unique_ptr<cImportDataManager> mManager;
    std::unique_ptr<cConfigCSVFile> mFile;
};

TEST_F(cPreampWalkTest, ImportSendsEachSocketsValuesAndSkipsMissingPreamps)
{
    const QString path = mFolder.filePath("in.csv");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Socket 2 of the surface has values but no preamp object: it is skipped.
    file.write("[Version],V1.0\n[Channels]\n"
               "Input,1,A,Red,Surface,1,,42,on,on\n"
               "Input,2,B,Red,Surface,3,,20\n"
               "Input,3,C,Red,Surface,2,,,off\n");
    // Closing flushes the rows to disk before the import opens the same path.
    file.close();
    mFile = std::make_unique<cConfigCSVFile>(nullptr, path, mManager.get(), true);
    QSignalSpy complete(mFile.get(), &cConfigCSVFile::fileComplete);
    mFile->ApplyChanges();
    // ApplyChanges only starts the walk; nothing has been delivered yet, so it must still be
    // running here.
    ASSERT_TRUE(mManager->Busy());
    ASSERT_TRUE(WalkEnds());
    // The preamp holds its gain in steps of 1/256, so the file's 42 becomes 10752.
    EXPECT_EQ(mFirst->GetGain(), 42 * 256);
    EXPECT_TRUE(mFirst->GetPad());
    EXPECT_TRUE(mFirst->GetPhantomPower());
    // No gain given: the second keeps its gain and takes the pad.
    EXPECT_EQ(mSecond->GetGain(), cAnalogueInput::kDefaultGain);
    EXPECT_FALSE(mSecond->GetPad());
    ASSERT_TRUE(WaitUntil([&] { return complete.count() == 1; }));
}

TEST_F(cPreampWalkTest, ExportFetchesEachSocketsValues)
{
    cRecordingObject peer("Peer");
    // The length is given explicitly because the second byte is zero and would otherwise end the
    // text. The high byte comes first, so the two bytes make the 0xA400 expected below.
    peer.Send(kLocalConnection, mFirst->GetHandle(), cAnalogueInput::PARAMETER_GAIN, QByteArray("\xA4\x00", 2));
    peer.Send(kLocalConnection, mFirst->GetHandle(), cAnalogueInput::PARAMETER_PHANTOM_POWER, QByteArray("\x01", 1));
    DeliverAll();
    auto& preamps = mManager->PreampManager();
    preamps.InsertPreamp(cSocket::LOCAL, 0);
    preamps.InsertPreamp(cSocket::LOCAL, 1);
    preamps.InsertPreamp(cSocket::SERIAL_IO, 0);
    // With false the walk asks the preamps for their values instead of sending any. Sockets must
    // be inserted before this call, as a running walk takes no new ones.
    preamps.StartSeeking(false);
    ASSERT_TRUE(WalkEnds());
    const sPreampValues first = preamps.FindPreampData({cSocket::LOCAL, 0});
    EXPECT_EQ(first.mGain, 0xA400);
    EXPECT_EQ(first.mPad, TRI_OFF);
    EXPECT_EQ(first.mPhantom, TRI_ON);
    const sPreampValues second = preamps.FindPreampData({cSocket::LOCAL, 1});
    EXPECT_EQ(second.mGain, GainToUWORD(cAnalogueInput::kDefaultGain));
    EXPECT_EQ(second.mPhantom, TRI_OFF);
    // A USB socket has no preamp: nothing was fetched for it.
    EXPECT_EQ(preamps.FindPreampData({cSocket::SERIAL_IO, 0}), sPreampValues());
}

TEST_F(cPreampWalkTest, UnansweredPreampTimesOutAndTheWalkGoesOn)
{
    // An object by the third preamp's name that never answers.
    mSilent = std::make_unique<cRecordingObject>("StageBox Analogue Input, Number 03");
    // Messages are recorded but not handed to the base class, so the object is found by its name
    // and yet never replies.
    mSilent->mPassToBase = false;
    auto& preamps = mManager->PreampManager();
    preamps.InsertPreamp(cSocket::LOCAL, 2);
    preamps.InsertPreamp(cSocket::LOCAL, 1);
    preamps.StartSeeking(false);
    DeliverAll();
    ASSERT_TRUE(preamps.Busy());
    // Only the ticks inside WalkEnds can get the walk past the silent socket.
    ASSERT_TRUE(WalkEnds());
    EXPECT_EQ(preamps.FindPreampData({cSocket::LOCAL, 1}).mGain, GainToUWORD(cAnalogueInput::kDefaultGain));
    // A socket that timed out keeps the default values, the same as one never fetched.
    EXPECT_EQ(preamps.FindPreampData({cSocket::LOCAL, 2}), sPreampValues());
    ASSERT_FALSE(mSilent->mReceived.empty());
    EXPECT_EQ(mSilent->mReceived.front().mMethod, M_ALL_GET_CURRENT_STORE);
}

// The silent object holds the walk open, so both ways of inserting can be tried while it is busy.
TEST_F(cPreampWalkTest, NothingIsInsertedWhileTheWalkRuns)
{
    mSilent = std::make_unique<cRecordingObject>("StageBox Analogue Input, Number 03");
    mSilent->mPassToBase = false;
    auto& preamps = mManager->PreampManager();
    preamps.InsertPreamp(cSocket::LOCAL, 2);
    preamps.StartSeeking(false);
    DeliverAll();
    ASSERT_TRUE(preamps.Busy());
    const auto result = mManager->InsertSocketIntoMap(cSocket::LOCAL, 5, 0x9000, TRI_ON, TRI_ON);
    EXPECT_FALSE(result.mInserted);
    EXPECT_FALSE(result.mHasEntry);
    bool overwritten = true;
    preamps.InsertOverwriteRHSPreamp(cSocket::LOCAL, 3, 2, overwritten);
    EXPECT_FALSE(overwritten);
    // Reset ends the walk at once, without waiting for the outstanding answer, and the insertion
    // refused above then succeeds.
    mManager->Reset();
    EXPECT_FALSE(preamps.Busy());
    EXPECT_TRUE(mManager->InsertSocketIntoMap(cSocket::LOCAL, 5, 0x9000, TRI_ON, TRI_ON).mInserted);
}

TEST_F(cPreampWalkTest, StereoPartnerCopyReportsAnOverwrite)
{
    auto& preamps = mManager->PreampManager();
    sPreampValues left;
    left.mGain = 0x9000;
    preamps.InsertPreamp(cSocket::IO_PORT_1, 4, left);
    bool overwritten = true;
    // The first number is the socket written to and the second the one copied from. Socket 5 had
    // no values, so nothing counts as overwritten.
    preamps.InsertOverwriteRHSPreamp(cSocket::IO_PORT_1, 5, 4, overwritten);
    EXPECT_FALSE(overwritten);
    EXPECT_EQ(preamps.FindPreampData({cSocket::IO_PORT_1, 5}), left);
    sPreampValues other;
    other.mPad = TRI_ON;
    preamps.InsertPreamp(cSocket::IO_PORT_1, 7, other);
    // All values are replaced, not merged: the gain of 0x9000 copied earlier is gone, as the
    // comparison with other shows.
    preamps.InsertOverwriteRHSPreamp(cSocket::IO_PORT_1, 5, 7, overwritten);
    EXPECT_TRUE(overwritten);
    EXPECT_EQ(preamps.FindPreampData({cSocket::IO_PORT_1, 5}), other);
    // Socket 8 has no values to copy. The flag is still true from the call before, so the false
    // must have been written by this one.
    preamps.InsertOverwriteRHSPreamp(cSocket::IO_PORT_1, 9, 8, overwritten);
    EXPECT_FALSE(overwritten);
}

TEST_F(cPreampWalkTest, PortMessageIsStoredAndAShortOneIgnored)
{
    cRecordingObject peer("Peer");
    peer.Send(kLocalConnection, mManager->GetHandle(), cImportDataManager::PARAMETER_VSC_PORT, QByteArray("\x01", 1));
    DeliverAll();
    EXPECT_EQ(mManager->GetVirtualSoundCheckPort(), 1);
    // Sent without any data; the port stored by the first message must survive it.
    peer.Send(kLocalConnection, mManager->GetHandle(), cImportDataManager::PARAMETER_VSC_PORT);
    DeliverAll();
    EXPECT_EQ(mManager->GetVirtualSoundCheckPort(), 1);
}
} // namespace
