/*
 * Drives the global metering-sources object with messages and checks its three one-byte settings,
 * what it tells a listener and what survives in storage. The fixture builds a listener, a sender
 * and the object on the shared storage; a test sends from one recorder and reads the informs from
 * the other. A restart is played by closing the storage, opening it and building all three again,
 * in that order. Settings and informs are turned into short strings so that a whole outcome is
 * compared at once.
 */
#include "StageBox/Core/MeteringSourcesGlobal.h"
#include "tests/StageBox/Core/EngineNeighbourFixture.h"

#include <gtest/gtest.h>

#include <string>

using namespace nEngineNeighbourTest;

namespace
{
class GlobalMeteringSourcesTest : public cEngineNeighbourFixture
{
protected:
    void SetUp() override
    {
        cEngineNeighbourFixture::SetUp();
        MakeGlobal();
    }
    // The object, a strip that listens to it and a show that sends to it (whose own sends are
    // not informed back to it); again after each CloseStorage.
    void MakeGlobal()
    {
        mListener = &Make<cRecordingObject>("Strip Listener");
        mSender = &Make<cRecordingObject>("Show Sender");
        mSender->mPassToBase = false;
        mGlobal = &Make<cMeteringSourcesGlobal>(*mStorage);
        mListener->mPassToBase = true;
        for (UWORD method = 0x1000; method <= 0x1002; ++method)
        {
            Subscribe(*mGlobal, kLocalConnection, mListener->GetHandle(), method, method);
        }
        // The flag is on just while the subscriptions are made. Clearing it and the record
        // afterwards lets a test start with a listener that holds nothing from the set-up.
        mListener->mPassToBase = false;
        mListener->mReceived.clear();
    }
    void Send(UWORD method, const QByteArray& data)
    {
        // Clearing first makes Informed show the effect of this one message.
        mListener->mReceived.clear();
        Deliver(kLocalConnection, mSender->GetHandle(), mGlobal->GetHandle(), method, data);
    }
    std::string Settings() const
    {
        return std::to_string(mGlobal->GetSetting(0)) + " " + std::to_string(mGlobal->GetSetting(1)) + " " +
               std::to_string(mGlobal->GetSetting(2));
    }
    // Each message becomes the setting's index, an equals sign, the data in hex and a space:
    // setting 1 told 10 reads "1=0a ".
    std::string Informed() const
    {
        std::string text;
        for (const sReceivedMessage& message : mListener->mReceived)
        {
            text += std::to_string(message.mMethod - 0x1000) + "=" + message.mData.toHex().toStdString() + " ";
        }
        return text;
    }

    cRecordingObject* mListener = nullptr;
    cRecordingObject* mSender = nullptr;
    cMeteringSourcesGlobal* mGlobal = nullptr;
};
} // namespace

TEST_F(GlobalMeteringSourcesTest, SettingsAreInformedAlwaysAndSurviveARestart)
{
    EXPECT_EQ("5 15 2", Settings());
    Send(0x1000, QByteArray(1, 3));
    EXPECT_EQ("0=03 ", Informed());
    // The same value again is informed too.
    Send(0x1000, QByteArray(1, 3));
    EXPECT_EQ("0=03 ", Informed());
    Send(0x1002, QByteArray(1, 9));
    CloseStorage();
    OpenStorage();
    MakeGlobal();
    EXPECT_EQ("3 15 9", Settings());

    // A damaged guard returns every setting to its default.
    CloseStorage();
    // The word at offset 0 is overwritten while the storage is closed, so the object meets it when
    // it is built again.
    PlantBytes(0, StoredWord(0x1234));
    OpenStorage();
    MakeGlobal();
    EXPECT_EQ("5 15 2", Settings());
}

TEST_F(GlobalMeteringSourcesTest, StatusesOfVersionZeroAndOneApplyAndALaterVersionChangesNothing)
{
    struct sCase
    {
        const char* mWhat;
        QByteArray mStatus;
        std::string mSettings;
        std::string mInformed;
        int mTraces;
    };
    // The cases run on one object, each from the settings the one before left. Byte 0 is the
    // version and bytes 1 to 3 are the settings: 01 05 0a 02 against 5 15 2 changes setting 1
    // alone, so one inform goes out. A direct set, in contrast, informs an equal value too.
    const sCase cases[] = {
        {"version 1, one setting changed", QByteArray::fromHex("01050a02"), "5 10 2", "1=0a ", 0},
        {"version 0 is taken too", QByteArray::fromHex("00040a07"), "4 10 7", "0=04 2=07 ", 0},
        {"version 2 is refused", QByteArray::fromHex("0201010101"), "4 10 7", "", 1},
        {"too short", QByteArray::fromHex("0101"), "4 10 7", "", 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mWhat);
        // Drops the traces of the case before, so the count below belongs to this one.
        mErrors.Take();
        Send(M_ALL_SET_CURRENT_STORE, c.mStatus);
        EXPECT_EQ(c.mSettings, Settings());
        EXPECT_EQ(c.mInformed, Informed());
        EXPECT_EQ(c.mTraces, mErrors.Count("Metering sources global version mismatch"));
    }
    mListener->mReceived.clear();
    // The listener asks here because the reply goes back to the asker. The reply carries version 1
    // although the last status accepted had version 0.
    Deliver(kLocalConnection, mListener->GetHandle(), mGlobal->GetHandle(), M_ALL_GET_CURRENT_STORE);
    ASSERT_EQ(1u, mListener->mReceived.size());
    EXPECT_EQ(M_REPLY_OK, mListener->mReceived[0].mMethod);
    EXPECT_EQ("01040a07", mListener->mReceived[0].mData.toHex().toStdString());
    mErrors.Take();
}

TEST_F(GlobalMeteringSourcesTest, ANewSubscriberAskingForTheValueGetsIt)
{
    Send(0x1001, QByteArray(1, 12));
    mListener->mReceived.clear();
    // 0x1500 is the number the listener is called on and 0x1001 the setting it follows. A number
    // of its own tells the value asked for apart from other messages.
    Subscribe(*mGlobal, kLocalConnection, mListener->GetHandle(), 0x1500, 0x1001, true);
    std::vector<QByteArray> values;
    for (const sReceivedMessage& message : mListener->mReceived)
    {
        if (message.mMethod == 0x1500)
        {
            values.push_back(message.mData);
        }
    }
    ASSERT_EQ(1u, values.size());
    EXPECT_EQ(QByteArray(1, 12), values[0]);
}
