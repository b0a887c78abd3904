// The console stand-in's two zero-dB inputs, the engine's "Zero dB Mic-Pre" and the surface's
// "Surace Zero dB Input", reached by name over TCP from a second unit in this process: a new
// subscriber is sent each fixed value, a wrong value is answered with the fixed one, and the
// fixed value itself is answered with nothing.
#include "JVNet/Core/MethodNumbers.h"
#include "tests/Platform/ConsoleStandInHarness.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

namespace
{
struct sParameter
{
    UWORD mMethod;
    QByteArray mFixed;
    QByteArray mWrong;
};

// The five parameters, their widths and fixed values, and a value of the same width that differs.
const sParameter kParameters[] = {
    {0x1000, Word(0x9400), Word(0x8000)}, {0x1001, Bytes({0}), Bytes({1})},        {0x1002, Bytes({1}), Bytes({0})},
    {0x1003, Word(0x8000), Word(0x9400)}, {0x1004, Word(0), Word(1)},
};

// Barrier answers come as methods of their own, apart from the parameters' values.
constexpr UWORD kBarrierMethod = 0x1100;

class cConsoleStandInZerodBInputTest : public cConsoleStandInHarness
{
protected:
    cConsoleStandInZerodBInputTest() : cConsoleStandInHarness("Stand-in Zero dB Recorder", "Stand-in Zero dB Finder")
    {
    }

    // Returns once everything the object sent before it answers this has arrived: the object
    // sends its messages to this unit in order, on one connection.
    void Barrier(const sRemote& to)
    {
        const UWORD method = UWORD(kBarrierMethod + mBarriers++);
        Send(to, M_OBJECT_ADD_TO_INFORM_LIST, SubscribePayload(kLocalConnection, mRecorder->GetHandle(), method,
                                                               0x1000, 0, 1));
        EXPECT_EQ(Next(to, method, 0), Word(0x9400));
    }

    void ExpectFixedValues(const char* path)
    {
        SCOPED_TRACE(path);
        const sRemote object = Find(path);
        ASSERT_NE(object.mHandle, kNoHandle);
        for (const sParameter& parameter : kParameters)
        {
            SCOPED_TRACE(testing::Message() << "parameter 0x" << std::hex << parameter.mMethod);
            EXPECT_EQ(Subscribe(object, parameter.mMethod).toHex().toStdString(), parameter.mFixed.toHex().toStdString());
            const size_t before = mRecorder->From(object.mHandle, parameter.mMethod).size();

            // The fixed value changes nothing, so nothing is said.
            Send(object, parameter.mMethod, parameter.mFixed);
            Barrier(object);
            EXPECT_EQ(mRecorder->From(object.mHandle, parameter.mMethod).size(), before);

            // A wrong value snaps back: the subscribers, this unit among them, hear the fixed one once.
            Send(object, parameter.mMethod, parameter.mWrong);
            EXPECT_EQ(Next(object, parameter.mMethod, before).toHex().toStdString(),
                      parameter.mFixed.toHex().toStdString());
            Barrier(object);
            EXPECT_EQ(mRecorder->From(object.mHandle, parameter.mMethod).size(), before + 1);
        }
    }

    int mBarriers = 0;
};

TEST_F(cConsoleStandInZerodBInputTest, BothZerodBInputsAnswerAWrongValueWithTheFixedOneAndAMatchWithNothing)
{
    ASSERT_TRUE(StartStandIn()) << mStandIn.Dump();
    ExpectFixedValues("127.0.0.1/Zero dB Mic-Pre");
    ExpectFixedValues("127.0.0.1/Surace Zero dB Input");
    EXPECT_TRUE(mStandIn.Finish()) << mStandIn.Dump();
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
