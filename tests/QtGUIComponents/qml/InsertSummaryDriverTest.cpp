// The insert summaries of the overview strips on the holder's channels beside the in-process engine:
// real patch points of the holder's sockets, FX units and dynamics units, patched through the
// channels; each change of assignment replaces the info object, whose texts and images follow the
// location table; the switches link to the engine's insert intermediate.
#include "Common/TouchScreen/DynamicsRack.h"
#include "Common/TouchScreen/DynamicsUnitClient.h"
#include "Common/TouchScreen/FXUnits/FXRack.h"
#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePointManager.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/Socket.h"
#include "Common/TouchScreen/UIManagers/SocketManager.h"
#include "QtGUIComponents/Drivers/QtSignalSlotContinuousControllerDriver.h"
#include "QtGUIComponents/qml/DynamicsInsertInfo.h"
#include "QtGUIComponents/qml/FXUnitInsertInfo.h"
#include "QtGUIComponents/qml/InsertSummaryDriver.h"
#include "QtGUIComponents/qml/PlainInsertInfos.h"
#include "QtGUIComponents/qml/SocketInsertInfo.h"
#include "TouchScreen/Core/TouchScreenMetaTypes.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QSignalSpy>

#include <memory>
#include <string>
#include <vector>

namespace
{
using tLocation = cSocket::eSocketLocation;

class cInsertSummaryDriverTest : public cHolderChannelsFixture
{
protected:
    void SetUp() override
    {
        cHolderChannelsFixture::SetUp();
        if (HasFatalFailure())
        {
            return;
        }
        mPatching = mHolder->GetAudioSendReceivePointManager();
        ASSERT_NE(mPatching, nullptr);
        // One mono group, so that there is a mix with inserts; inputs 3 and 4 a stereo pair.
        sInputConfigurationSettings inputs;
        inputs.mIsStereo[1] = true;
        const sMixerConfigurationSettings mixer = Configuration(1, 0, 0, 0, 0, 0, 0, 0, nMixerConfig::LR);
        mChannels->NewMixerConfiguration(mixer, inputs, false);
        mChannels->NewInputConfiguration(mixer, inputs);
        Settle();
    }
    void TearDown() override
    {
        // Each driver takes the message-poll lock itself.
        for (auto& driver : mDrivers)
        {
            driver->DestroyDrivers();
        }
        mDrivers.clear();
        Settle();
        cHolderChannelsFixture::TearDown();
    }
    cChannel* Input(int n) const { return mChannels->allChannels()->at(n); }
    cChannel* First(bool (*matches)(const cChannel*)) const
    {
        for (int row = 0; row < mChannels->allChannels()->count(); ++row)
        {
            if (matches(mChannels->allChannels()->at(row)))
            {
                return mChannels->allChannels()->at(row);
            }
        }
        return nullptr;
    }
    // Each driver's switches get names of their own unless told.
    cInsertSummaryDriver* Driver(cChannel* channel, cChannel::eInsertPoint point, const char* name = nullptr)
    {
        const std::string own = "Test Insert " + std::to_string(mDrivers.size());
        mDrivers.push_back(
            std::make_unique<cInsertSummaryDriver>(name != nullptr ? name : own.c_str(), channel, point, nullptr));
        return mDrivers.back().get();
    }
    cSocket* Socket(tLocation location, cSocket::eDirection direction, int row)
    {
        cSocket* const socket = mHolder->GetSocketManager()->GetSocket(location, direction, row);
        EXPECT_NE(socket, nullptr) << "location " << int(location) << " direction " << int(direction);
        return socket;
    }
    // The receive point of an output socket, the target an insert send feeds.
    cAudioReceivePoint* SendTo(tLocation location, int row = 0)
    {
        cSocket* const socket = Socket(location, cSocket::Output, row);
        if (socket == nullptr || socket->GetClaimedReceivePoints().isEmpty())
        {
            ADD_FAILURE() << "no output socket point at " << int(location);
            return nullptr;
        }
        return socket->GetClaimedReceivePoints().first();
    }
    // The send point of an input socket, the source an insert return takes.
    cAudioSendPoint* ReturnFrom(tLocation location, int row = 0)
    {
        cSocket* const socket = Socket(location, cSocket::Input, row);
        if (socket == nullptr || socket->GetClaimedSendPoints().isEmpty())
        {
            ADD_FAILURE() << "no input socket point at " << int(location);
            return nullptr;
        }
        return socket->GetClaimedSendPoints().first();
    }
    void Patch(cChannel* channel, cChannel::eInsertPoint point, cAudioReceivePoint* left, cAudioSendPoint* source,
               cAudioReceivePoint* right = nullptr, cAudioSendPoint* rightSource = nullptr)
    {
        cChannel::sChannelInsertTargetAndSourcePoints points;
        points.mLeftTarget = left;
        points.mRightTarget = right;
        points.mLeftSource = source;
        points.mRightSource = rightSource;
        channel->SetInserts(points, point);
        Settle();
    }

    cAudioSendReceivePointManager* mPatching = nullptr;
    std::vector<std::unique_ptr<cInsertSummaryDriver>> mDrivers;
};

TEST_F(cInsertSummaryDriverTest, SocketSummariesFollowTheLocationTableAndEachPatchReplacesTheInfo)
{
    struct sCase
    {
        const char* mName;
        tLocation mSend;
        tLocation mReturn;
        const char* mDescription;
        const char* mImage;
        const char* mPort;
        const char* mSendImage;
        const char* mSendPort;
    };
    const sCase cases[] = {
        {"same I/O port", cSocket::LOC_IO_PORT_1, cSocket::LOC_IO_PORT_1, "I/O Port 1", "qrc:/I-O Port.png", "1", "",
         ""},
        {"local send, I/O port 2 return", cSocket::LOC_LOCAL, cSocket::LOC_IO_PORT_2, "Socket/\nI/O Port 2!",
         "qrc:/I-O Port.png", "2", "qrc:/Out xlr.png", ""},
        {"Ulvrin send, local return", cSocket::LOC_PZ, cSocket::LOC_LOCAL, "Ulvrin/\nSocket!", "qrc:/In xlr.png", "",
         "qrc:/RJ.png", ""},
        {"local both ways", cSocket::LOC_LOCAL, cSocket::LOC_LOCAL, "Socket", "qrc:/In xlr.png", "", "", ""},
        {"I/O port 1 send, I/O port 2 return", cSocket::LOC_IO_PORT_1, cSocket::LOC_IO_PORT_2,
         "I/O Port 1/\nI/O Port 2!", "qrc:/I-O Port.png", "2", "qrc:/I-O Port.png", "1"},
    };
    cInsertSummaryDriver* const driver = Driver(Input(0), cChannel::INSERT_A);
    QSignalSpy changes(driver, &cInsertSummaryDriver::insertInfoChanged);
    QPointer<cInsertInfo> previous = driver->GetInsertInfo();
    ASSERT_NE(qobject_cast<cUnassignedInsertInfo*>(previous), nullptr);
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.mName);
        const int before = changes.count();
        Patch(Input(0), cChannel::INSERT_A, SendTo(c.mSend), ReturnFrom(c.mReturn));
        EXPECT_TRUE(driver->CheckFullAssignment());
        auto* const info = qobject_cast<cSocketInsertInfo*>(driver->GetInsertInfo());
        ASSERT_NE(info, nullptr);
        EXPECT_GT(changes.count(), before);
        EXPECT_EQ(changes.last().at(0).value<cInsertInfo*>(), info);
        EXPECT_EQ(info->parent(), driver);
        EXPECT_EQ(info->GetDescription(), QString::fromUtf8(c.mDescription));
        EXPECT_EQ(info->GetImageSource(), QLatin1String(c.mImage));
        EXPECT_EQ(info->GetIOPortNumber(), QLatin1String(c.mPort));
        EXPECT_EQ(info->GetSendImageSource(), QLatin1String(c.mSendImage));
        EXPECT_EQ(info->GetSendIOPortNumber(), QLatin1String(c.mSendPort));
        // The info it replaced went on the event loop.
        EXPECT_TRUE(previous.isNull());
        previous = info;
    }
}

TEST_F(cInsertSummaryDriverTest, AStereoPairWhoseLegsSendToDifferentPlacesShowsBoth)
{
    cChannel* const left = Input(2);
    ASSERT_TRUE(left->IsStereo());
    ASSERT_EQ(left->GetPairedChannel(), Input(3));
    cInsertSummaryDriver* const driver = Driver(left, cChannel::INSERT_A);
    Patch(left, cChannel::INSERT_A, SendTo(cSocket::LOC_LOCAL, 0), ReturnFrom(cSocket::LOC_LOCAL, 0),
          SendTo(cSocket::LOC_PZ, 0), ReturnFrom(cSocket::LOC_LOCAL, 1));
    auto* const info = qobject_cast<cSocketInsertInfo*>(driver->GetInsertInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetDescription(), QStringLiteral("Socket/\nUlvrin!"));
    EXPECT_EQ(info->GetImageSource(), QStringLiteral("qrc:/In xlr.png"));
    // Send and return of the left leg are on the same place.
    EXPECT_TRUE(info->GetSendImageSource().isEmpty());

    // The right leg's send taken away: the pair is no longer fully assigned.
    Patch(left, cChannel::INSERT_A, SendTo(cSocket::LOC_LOCAL, 0), ReturnFrom(cSocket::LOC_LOCAL, 0),
          mPatching->GetUnassignedReceivePoint(), ReturnFrom(cSocket::LOC_LOCAL, 1));
    EXPECT_FALSE(driver->CheckFullAssignment());
    EXPECT_NE(qobject_cast<cUnassignedInsertInfo*>(driver->GetInsertInfo()), nullptr);
}

TEST_F(cInsertSummaryDriverTest, AHalfPatchedInsertIsPartiallyAssignedOnlyWhileTheAssignedSwitchIsOn)
{
    cInsertSummaryDriver* const driver = Driver(Input(5), cChannel::INSERT_B);
    Patch(Input(5), cChannel::INSERT_B, SendTo(cSocket::LOC_LOCAL, 3), nullptr);
    EXPECT_FALSE(driver->CheckFullAssignment());
    ASSERT_NE(driver->GetInsertInfo(), nullptr);
    EXPECT_EQ(driver->GetInsertInfo()->GetDescription(), QStringLiteral("Unassigned"));
    EXPECT_TRUE(driver->GetInsertInfo()->GetImageSource().isEmpty());

    QPointer<cInsertInfo> unassigned = driver->GetInsertInfo();
    driver->GetAssignedDriver()->setValue(true);
    Settle();
    ASSERT_NE(qobject_cast<cPartiallyAssignedInsertInfo*>(driver->GetInsertInfo()), nullptr);
    EXPECT_EQ(driver->GetInsertInfo()->GetDescription(), QStringLiteral("Partially\nAssigned!"));
    EXPECT_TRUE(unassigned.isNull());
    EXPECT_TRUE(driver->GetAssigned());
    EXPECT_TRUE(driver->GetIn());
    driver->GetBypassDriver()->setValue(true);
    EXPECT_FALSE(driver->GetIn());

    driver->GetAssignedDriver()->setValue(false);
    Settle();
    EXPECT_EQ(driver->GetInsertInfo()->GetDescription(), QStringLiteral("Unassigned"));
}

TEST_F(cInsertSummaryDriverTest, AnFXUnitSummaryNamesTheUnitAndFollowsItsType)
{
    cFXUnit* const unit = mHolder->GetFXRack()->GetFXUnit(0);
    ASSERT_NE(unit, nullptr);
    constexpr UBYTE kFXUnitInput = 33;
    unit->ClaimChildTarget(kFXUnitInput, 0, mPatching, false);
    unit->ClaimChildTarget(kFXUnitInput, 1, mPatching, false);
    cAudioSendPoint* const fxReturn = mPatching->GetSendPoint(SOURCE_FX_RETURN, 0);
    if (fxReturn->GetParentType() != AUDIO_POINT_PARENT_FX_UNIT)
    {
        unit->ClaimChildSource(SOURCE_FX_RETURN, 0, mPatching, false);
    }
    ASSERT_EQ(fxReturn->GetParent(), static_cast<cAudioSendPointParent*>(unit));
    unit->SetProgramType(7);

    cInsertSummaryDriver* const driver = Driver(Input(0), cChannel::INSERT_A);
    Patch(Input(0), cChannel::INSERT_A, mPatching->GetReceivePoint(kFXUnitInput, 0), fxReturn,
          mPatching->GetReceivePoint(kFXUnitInput, 1));
    auto* const info = qobject_cast<cFXUnitInsertInfo*>(driver->GetInsertInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetDescription(), QStringLiteral("FX Unit\n1"));
    // The image is numbered by the effect of the program: program 7 is the chorus, 12 the phaser.
    EXPECT_EQ(info->GetImageSource(), QStringLiteral("image://fximages/FX_BUTTON_LOGO_OFF UnitType: **3**"));

    QSignalSpy images(info, &cInsertInfo::imageSourceChanged);
    unit->SetProgramType(12);
    EXPECT_EQ(images.count(), 1);
    EXPECT_EQ(info->GetImageSource(), QStringLiteral("image://fximages/FX_BUTTON_LOGO_OFF UnitType: **8**"));
    // The same type again announces nothing.
    unit->SetProgramType(12);
    EXPECT_EQ(images.count(), 1);
    Patch(Input(0), cChannel::INSERT_A, mPatching->GetUnassignedReceivePoint(), nullptr);
    unit->ReleaseAllReceivePoints();
}

TEST_F(cInsertSummaryDriverTest, ADynamicsSummaryFollowsTheUnitsBypass)
{
    cDynamicsRack* const rack = mHolder->GetDynamicsRack();
    ASSERT_NE(rack, nullptr);
    cDynamicsUnitClient* const client = rack->GetDynamicsUnitClient(4);
    ASSERT_NE(client, nullptr);
    cInsertSummaryDriver* const driver = Driver(Input(0), cChannel::INSERT_B);
    Patch(Input(0), cChannel::INSERT_B, mPatching->GetReceivePoint(cDynamicsUnitClient::kInputTargetType, 4),
          mPatching->GetSendPoint(cDynamicsUnitClient::kOutputSourceType, 4));
    auto* const info = qobject_cast<cDynamicsInsertInfo*>(driver->GetInsertInfo());
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->GetImageSource(), QStringLiteral("image://fximages/WISTRO_LOGO"));
    EXPECT_TRUE(info->GetDescription().isEmpty());
    EXPECT_EQ(info->GetBypassed(), client->Bypassed());

    QSignalSpy bypassed(info, &cDynamicsInsertInfo::bypassedChanged);
    emit client->BypassedChanged(true);
    EXPECT_TRUE(info->GetBypassed());
    emit client->BypassedChanged(false);
    EXPECT_FALSE(info->GetBypassed());
    EXPECT_EQ(bypassed.count(), 2);
}

TEST_F(cInsertSummaryDriverTest, WithoutInsertsOrAChannelThereIsNoInfoAndAMixHasNoInsertB)
{
    // An FX return has no inserts; no channel at all is no summary either.
    cChannel* const fxReturn =
        First([](const cChannel* channel) { return channel->GetChannelType() == cChannel::FX_RETURN_CHANNEL; });
    ASSERT_NE(fxReturn, nullptr);
    for (cChannel* channel : {fxReturn, static_cast<cChannel*>(nullptr)})
    {
        cInsertSummaryDriver* const driver = Driver(channel, cChannel::INSERT_A);
        EXPECT_EQ(driver->GetInsertInfo(), nullptr);
        driver->GetAssignedDriver()->setValue(true);
        driver->Update();
        EXPECT_EQ(driver->GetInsertInfo(), nullptr);
        EXPECT_FALSE(driver->CheckFullAssignment());
    }
    // A mix with inserts has only insert A.
    cChannel* const mix = First(
        [](const cChannel* channel) { return channel->GetChannelType() == cChannel::MIX_CHANNEL && channel->HasInserts(); });
    ASSERT_NE(mix, nullptr);
    EXPECT_NE(qobject_cast<cUnassignedInsertInfo*>(Driver(mix, cChannel::INSERT_B)->GetInsertInfo()), nullptr);
}

TEST_F(cInsertSummaryDriverTest, TheSwitchesFollowTheEnginesInsertIntermediate)
{
    constexpr const char* kIntermediate = "Insert 1, Input Channel 01 - Intermediate";
    cInsertSummaryDriver* const driver = Driver(Input(0), cChannel::INSERT_A, "Ins Summary Link");
    EXPECT_EQ(driver->GetBypassDriver()->netObjectName(), QStringLiteral("Ins Summary Link In"));
    EXPECT_EQ(driver->GetAssignedDriver()->netObjectName(), QStringLiteral("Ins Summary Link Assigned"));
    driver->Link(kIntermediate, false);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    cJVNetMessage on(1);
    on.SetDataBufferUBYTE(1, 0);
    ASSERT_TRUE(SendFromNowhere(kIntermediate, cInsertSummaryDriver::kBypassParameter, on));
    EXPECT_TRUE(WaitUntil([&] { return driver->GetBypassDriver()->GetValue(); }));
    cJVNetMessage assigned(1);
    assigned.SetDataBufferUBYTE(1, 0);
    ASSERT_TRUE(SendFromNowhere(kIntermediate, cInsertSummaryDriver::kAssignedParameter, assigned));
    EXPECT_TRUE(WaitUntil([&] { return driver->GetAssigned(); }));
    EXPECT_TRUE(WaitUntil([&] {
        return qobject_cast<cPartiallyAssignedInsertInfo*>(driver->GetInsertInfo()) != nullptr;
    }));

    // Unlinked, the intermediate's changes no longer arrive.
    driver->Link(kIntermediate, true);
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    cJVNetMessage off(1);
    off.SetDataBufferUBYTE(0, 0);
    ASSERT_TRUE(SendFromNowhere(kIntermediate, cInsertSummaryDriver::kBypassParameter, off));
    ASSERT_TRUE(nVXBoxTest::WaitForLinks());
    Settle();
    EXPECT_TRUE(driver->GetBypassDriver()->GetValue());

    // No name is no link, and says so.
    driver->Link(nullptr, false);
    driver->Link("", false);
    EXPECT_TRUE(mLog.HasErrorContaining("Insert summary link without an intermediate name"));
}

TEST_F(cInsertSummaryDriverTest, QmlReadsTheCurrentInfoAndFollowsItsReplacement)
{
    static const bool registered = (RegisterTouchScreenMetaTypes(), true);
    (void)registered;
    cInsertSummaryDriver* const driver = Driver(Input(1), cChannel::INSERT_A);
    QQmlEngine engine;
    engine.rootContext()->setContextProperty(QStringLiteral("summary"), driver);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.12\n"
                      "import Trelon 1.0\n"
                      "QtObject {\n"
                      "    property string text: summary.insertInfo ? summary.insertInfo.description : \"none\"\n"
                      "    property string image: summary.insertInfo ? summary.insertInfo.imageSource : \"none\"\n"
                      "    property bool assigned: summary.assignedDriver.value\n"
                      "    property int point: summary.insertPoint\n"
                      "}\n",
                      QUrl());
    std::unique_ptr<QObject> view(component.create());
    ASSERT_NE(view, nullptr) << component.errorString().toStdString();
    EXPECT_EQ(view->property("text").toString(), QStringLiteral("Unassigned"));
    EXPECT_EQ(view->property("point").toInt(), int(cChannel::INSERT_A));

    Patch(Input(1), cChannel::INSERT_A, SendTo(cSocket::LOC_IO_PORT_2), ReturnFrom(cSocket::LOC_IO_PORT_2));
    EXPECT_EQ(view->property("text").toString(), QStringLiteral("I/O Port 2"));
    EXPECT_EQ(view->property("image").toString(), QStringLiteral("qrc:/I-O Port.png"));

    // Taken apart again: QML follows to the new info, the old one gone under it.
    Patch(Input(1), cChannel::INSERT_A, mPatching->GetUnassignedReceivePoint(), nullptr);
    driver->GetAssignedDriver()->setValue(true);
    Settle();
    EXPECT_TRUE(view->property("assigned").toBool());
    EXPECT_EQ(view->property("text").toString(), QStringLiteral("Partially\nAssigned!"));
    EXPECT_EQ(view->property("image").toString(), QString());
}

TEST(cSocketInsertInfoTableTest, TheLocationColumnsAndEmptyForAnyOtherLocation)
{
    struct sRow
    {
        int mLocation;
        const char* mText;
        const char* mReturnImage;
        const char* mSendImage;
        const char* mPort;
    };
    const sRow rows[] = {
        {1, "Socket", "qrc:/In xlr.png", "qrc:/Out xlr.png", ""},
        {2, "I/O Port 1", "qrc:/I-O Port.png", "qrc:/I-O Port.png", "1"},
        {3, "I/O Port 2", "qrc:/I-O Port.png", "qrc:/I-O Port.png", "2"},
        {4, "Ulvrin", "qrc:/RJ.png", "qrc:/RJ.png", ""},
        {0, "", "", "", ""},
        {5, "", "", "", ""},
        {7, "", "", "", ""},
        {cSocket::NO_LOCATION, "", "", "", ""},
        {-1, "", "", "", ""},
        {1000, "", "", "", ""},
    };
    for (const sRow& row : rows)
    {
        SCOPED_TRACE(row.mLocation);
        EXPECT_EQ(cSocketInsertInfo::GetShortLocationDescription(row.mLocation), QLatin1String(row.mText));
        EXPECT_EQ(cSocketInsertInfo::GetImageSourceForLocation(row.mLocation, false), QLatin1String(row.mReturnImage));
        EXPECT_EQ(cSocketInsertInfo::GetImageSourceForLocation(row.mLocation, true), QLatin1String(row.mSendImage));
        EXPECT_EQ(cSocketInsertInfo::GetIOPortNumber(row.mLocation), QLatin1String(row.mPort));
    }
    // No send point is no socket.
    EXPECT_EQ(cSocketInsertInfo::FedSocketLocation(nullptr), int(cSocket::NO_LOCATION));
    EXPECT_EQ(cSocketInsertInfo::OwningSocketLocation(nullptr), int(cSocket::NO_LOCATION));
}
} // namespace
