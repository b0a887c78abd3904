// The follower of the engine's global meter sources on a real registry and system builder: it links
// itself one way to a probe "Global Metering Sources", announces each changed type of either location
// on the GUI thread, and drops empty and unknown types with a trace.
#include "QtGUIComponents/MeteringSourcesSlaveQObject.h"
#include "tests/QtGUIComponents/Drivers/DriverTestSupport.h"

#include <QSignalSpy>

#include <memory>

namespace
{
// The type is registered by name only, as the program registers it.
eMeterType TypeOf(const QList<QVariant>& arguments)
{
    // Reads the variant's raw storage with no type check, so it holds just for a spied
    // MeteringSourceTypeChanged, whose argument 0 is the meter type. The location is argument 1.
    return *static_cast<const eMeterType*>(arguments.at(0).constData());
}

// Holds the probe that plays the global sources and the slave under test. SetUp makes the probe
// alone; a test builds the slave itself, so that the link to an existing probe is part of what it
// checks.
class cMeteringSourcesSlaveTest : public cDriverTest
{
protected:
    void SetUp() override
    {
        cDriverTest::SetUp();
        // QSignalSpy can record an argument only if its metatype is known, so both types are
        // registered before a test builds its spy.
        qRegisterMetaType<eMeterType>("eMeterType");
        qRegisterMetaType<cMeteringSourcesSlaveQObject::eMeterLocation>("cMeteringSourcesSlaveQObject::eMeterLocation");
        mGlobal = std::make_unique<cRecordingObject>(cMeteringSourcesSlaveQObject::kGlobalSources, 2);
        mGlobal->mPassToBase = true;
    }
    void TearDown() override
    {
        // The slave goes before the probe it is linked to, and both before the base class takes
        // down the surroundings they run in.
        mSlave.reset();
        mGlobal.reset();
        cDriverTest::TearDown();
    }
    // Speaks as the probe: the message carries the probe's own handle as its source and goes to
    // whoever is on its inform list, so it reaches the slave through the link. Settle then lets
    // the delivery finish before the test counts signals.
    void Inform(UWORD parameter, const QByteArray& data)
    {
        cJVNetMessage message;
        message.AppendDataBufferUBYTES(reinterpret_cast<const UBYTE*>(data.constData()), UWORD(data.size()));
        message.mMethod = parameter;
        message.mConnectionId = kLocalConnection;
        message.mSource = mGlobal->GetHandle();
        mGlobal->InformOtherObjects(message);
        Settle();
    }

    std::unique_ptr<cRecordingObject> mGlobal;
    std::unique_ptr<cMeteringSourcesSlaveQObject> mSlave;
};

TEST_F(cMeteringSourcesSlaveTest, EachChangedTypeOfEitherLocationIsAnnouncedOnce)
{
    mSlave = std::make_unique<cMeteringSourcesSlaveQObject>("Le Metering Sources Slave", nullptr);
    EXPECT_EQ(mSlave->objectName(), QStringLiteral("Le Metering Sources Slave"));
    EXPECT_EQ(mSlave->GetMeteringSourceType(cMeteringSourcesSlaveQObject::METER_LOCATION_1), METER_INPUT_POST_DELAY);
    EXPECT_EQ(mSlave->GetMeteringSourceType(cMeteringSourcesSlaveQObject::METER_LOCATION_2), METER_MIX_POST_FADER);
    Settle();
    // One entry for each parameter: 4096 stands for location 1 and 4097 for location 2, as the
    // signals below confirm.
    EXPECT_EQ(mGlobal->GetNumberOfInformListItems(4096), 1);
    EXPECT_EQ(mGlobal->GetNumberOfInformListItems(4097), 1);

    QSignalSpy changes(mSlave.get(), &cMeteringSourcesSlaveQObject::MeteringSourceTypeChanged);
    Inform(4096, QByteArray(1, char(METER_INPUT_POST_PREAMP)));
    Inform(4096, QByteArray(1, char(METER_INPUT_POST_PREAMP)));
    Inform(4097, QByteArray(1, char(METER_MIX_POST_PEQ)));
    // The location's own type again: nothing to tell.
    Inform(4097, QByteArray(1, char(METER_MIX_POST_PEQ)));
    // Four messages, two signals: each repeat brings the type the slave already holds. ASSERT
    // stops here on a wrong count, because at(0) and at(1) need both entries.
    ASSERT_EQ(changes.count(), 2);
    EXPECT_EQ(TypeOf(changes.at(0)), METER_INPUT_POST_PREAMP);
    EXPECT_EQ(changes.at(0).at(1).value<cMeteringSourcesSlaveQObject::eMeterLocation>(),
              cMeteringSourcesSlaveQObject::METER_LOCATION_1);
    EXPECT_EQ(TypeOf(changes.at(1)), METER_MIX_POST_PEQ);
    EXPECT_EQ(changes.at(1).at(1).value<cMeteringSourcesSlaveQObject::eMeterLocation>(),
              cMeteringSourcesSlaveQObject::METER_LOCATION_2);

    // Set here: the same, at once.
    mSlave->SetMeteringSourceType(METER_WEDGE, cMeteringSourcesSlaveQObject::METER_LOCATION_2);
    mSlave->SetMeteringSourceType(METER_WEDGE, cMeteringSourcesSlaveQObject::METER_LOCATION_2);
    // From 2 to 3: the first call changes the type, the second finds it in place. No Settle stands
    // between, so the signal must come within the call.
    EXPECT_EQ(changes.count(), 3);
    EXPECT_EQ(mSlave->GetMeteringSourceType(cMeteringSourcesSlaveQObject::METER_LOCATION_2), METER_WEDGE);

    // Linked one way: the page's type does not go back.
    for (const sReceivedMessage& message : mGlobal->mReceived)
    {
        EXPECT_FALSE(message.mMethod == 4096 || message.mMethod == 4097) << message.mMethod;
    }
}

TEST_F(cMeteringSourcesSlaveTest, EmptyAndUnknownTypesAndLocationsAreDroppedWithATrace)
{
    mSlave = std::make_unique<cMeteringSourcesSlaveQObject>("Ri Metering Sources Slave", nullptr);
    Settle();
    QSignalSpy changes(mSlave.get(), &cMeteringSourcesSlaveQObject::MeteringSourceTypeChanged);
    Send(mSlave.get(), 4096, QByteArray());
    // The count of types is the first value past the valid range; the trace below shows it as 68.
    Send(mSlave.get(), 4097, QByteArray(1, char(kNumberOfMeterTypes)));
    // Must be read as an unsigned byte: the trace expects 255, not -1.
    Send(mSlave.get(), 4097, QByteArray(1, char(0xFF)));
    mSlave->SetMeteringSourceType(eMeterType(200), cMeteringSourcesSlaveQObject::METER_LOCATION_1);
    mSlave->SetMeteringSourceType(METER_WEDGE, cMeteringSourcesSlaveQObject::eMeterLocation(2));
    // Pending deliveries must be through before a count of 0 means anything.
    Settle();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(mSlave->GetMeteringSourceType(cMeteringSourcesSlaveQObject::METER_LOCATION_1), METER_INPUT_POST_DELAY);
    EXPECT_EQ(mSlave->GetMeteringSourceType(cMeteringSourcesSlaveQObject::METER_LOCATION_2), METER_MIX_POST_FADER);
    // A getter asked for an unknown location answers with METER_TYPE_NONE instead of one of the
    // two stored types.
    EXPECT_EQ(mSlave->GetMeteringSourceType(cMeteringSourcesSlaveQObject::eMeterLocation(9)), METER_TYPE_NONE);
    EXPECT_EQ(mErrors.Count("empty meter source"), 1);
    EXPECT_EQ(mErrors.Count("meter source type 68"), 1);
    EXPECT_EQ(mErrors.Count("meter source type 255"), 1);
    EXPECT_EQ(mErrors.Count("refused"), 2);
    // A larger payload keeps its first byte.
    Send(mSlave.get(), 4096, QByteArray("\x03\x09", 2));
    Settle();
    // Of the bytes 3 and 9, the 3 is taken as the type. It differs from location 1's default,
    // which the refused inputs above left in place, so one signal follows.
    EXPECT_EQ(changes.count(), 1);
}
} // namespace
