// The Config tab's "Network" page of an editor online, in the editor's window in a real X server,
// against the console stand-in in a network namespace of its own joined to the test's by a veth
// pair. Reached as a user reaches it: Setup, Config, "Network", on both screens. The page shows the
// console's settings as the console answers them; unfit input is refused on the page with its
// text and sends nothing; fit input, once confirmed, is what the console then answers.
#include "Common/Discovery.h"
#include "Common/StageBoxDiscoveryObjectBase.h"
#include "Editor/Application.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"
#include "Common/TouchScreen/UIManagers/UINetworkSettingsManager.h"
#include "JVNet/Core/DiscoveryObjectBase.h"
#include "JVNet/Core/MethodNumbers.h"
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Syscall.h"
#include "TouchScreen/Core/UserInterfaceDialog.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/EditorWindowItems.h"
#include "tests/Editor/OnlineEditorWindowFixture.h"
#include "tests/Editor/PageChecks.h"
#include "tests/Support/EventLoopWait.h"

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include <memory>
#include <mutex>
#include <string>

namespace
{
using nEditorWindowItems::Item;
using nEditorWindowItems::Named;

// Asks the console's identification object itself, past the editor's kept copy, what it holds:
// one question at a time, its answer kept. Made and destroyed under the message-poll lock; the
// answer comes on the syscall thread.
class cIdentificationProbe : public cNetObject
{
public:
    cIdentificationProbe() : cNetObject("Network Page Test Probe", 0) {}
    ~cIdentificationProbe() override { Unregister(); }

    void EntrypointMessage(cJVNetMessage& message) override
    {
        if (message.mMethod != M_REPLY_OK)
        {
            cNetObject::EntrypointMessage(message);
            return;
        }
        std::lock_guard<std::mutex> guard(mLock);
        mAnswer = message;
        mAnswered = true;
    }
    // The answer to the query, sent to the unit the discovery object found; false without one in time.
    bool Ask(const cDiscoveryObjectBase& unit, UWORD query, cJVNetMessage& answer)
    {
        {
            std::lock_guard<std::mutex> guard(mLock);
            mAnswered = false;
        }
        {
            cSyscallMessagesPollLocker pollLock;
            cJVNetMessage message;
            message.mConnectionId = unit.GetFoundConnectionId();
            message.mDestination = unit.GetFoundHandle();
            message.mSource = GetHandle();
            message.mMethod = query;
            SyscallSendMessage(message);
        }
        if (!WaitUntil([this] {
                std::lock_guard<std::mutex> guard(mLock);
                return mAnswered;
            }))
        {
            return false;
        }
        std::lock_guard<std::mutex> guard(mLock);
        answer = mAnswer;
        return true;
    }

private:
    std::mutex mLock;
    cJVNetMessage mAnswer;
    bool mAnswered = false;
};

struct sConsoleNetwork
{
    bool mDHCP = false;
    QString mAddress;
    QString mMask;
    QString mGateway;
    QString mUnitName;
};

class cOnlineNetworkPageTest : public cOnlineEditorWindowTest
{
protected:
    cOnlineNetworkPageTest() : cOnlineEditorWindowTest("SETUP_PAGES_SHOTS") {}

    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mProbe.reset();
        }
        cOnlineEditorWindowTest::TearDown();
    }

    void ConnectAndProbe()
    {
        ConnectToTheConsole();
        if (HasFatalFailure())
        {
            return;
        }
        mLeft = cApplication::Instance()->GetLeftUserInterfaceDialog();
        ASSERT_NE(mLeft, nullptr);
        ASSERT_TRUE(WaitUntil([this] { return mLeft->IsReady(); }, kConnectTimeOutMilliseconds));
        cSyscallMessagesPollLocker pollLock;
        mProbe = std::make_unique<cIdentificationProbe>();
    }
    // The screen's Setup, Config, "Network", and the page once it shows.
    QQuickItem* OpenNetwork(const char* screenName)
    {
        QQuickItem* const screen = Item(Window(), screenName);
        const auto press = [&](const char* name) {
            QQuickItem* item = nullptr;
            WaitUntil([&] {
                item = Named(screen, name);
                return item != nullptr && item->isVisible() && item->width() > 0 && item->isEnabled();
            });
            return PressItem(item, QString::fromLatin1(name));
        };
        EXPECT_TRUE(press("tab6"));
        EXPECT_TRUE(press("setupTab2"));
        EXPECT_TRUE(press("configTab3"));
        QQuickItem* page = nullptr;
        WaitUntil([&] {
            page = Named(screen, "networkForm");
            return page != nullptr && page->isVisible() && page->width() > 0;
        });
        EXPECT_EQ(Named(screen, "noNetworkForm"), nullptr);
        return page;
    }
    // What the console's identification object answers now.
    bool Console(sConsoleNetwork& settings)
    {
        const cDiscoveryObjectBase* const unit = cDiscovery::Instance()->GetStageBoxDiscoveryObject();
        cJVNetMessage answer;
        cDiscoveryObjectBase::sNetworkSettings read;
        if (unit == nullptr || !mProbe->Ask(*unit, cDiscoveryObjectBase::QUERY_NETWORK_SETTINGS, answer) ||
            !read.Read(answer))
        {
            return false;
        }
        settings.mDHCP = read.mDHCP;
        settings.mAddress = QString::fromLatin1(read.mAddress);
        settings.mMask = QString::fromLatin1(read.mSubnetMask);
        settings.mGateway = QString::fromLatin1(read.mGateway);
        if (!mProbe->Ask(*unit, cDiscoveryObjectBase::QUERY_UNIT_NAME, answer))
        {
            return false;
        }
        settings.mUnitName = QString::fromLatin1(
            QByteArray(reinterpret_cast<const char*>(answer.GetDataBuffer()), int(answer.GetLength())).constData());
        return true;
    }
    static QString Text(QQuickItem* page, const char* name) { return Named(page, name)->property("text").toString(); }
    ::testing::AssertionResult Type(QQuickItem* page, const char* field, const QString& text,
                                    const QString& shown = QString())
    {
        return TypeInto(Named(page, field), text, shown);
    }

    cUserInterfaceDialog* mLeft = nullptr;
    std::unique_ptr<cIdentificationProbe> mProbe;
};

TEST_F(cOnlineNetworkPageTest, ThePageShowsRefusesAndSetsTheConsolesNetworkSettings)
{
    ConnectAndProbe();
    if (HasFatalFailure())
    {
        return;
    }
    sConsoleNetwork before;
    ASSERT_TRUE(Console(before)) << mConsole.Dump();
    QQuickItem* const page = OpenNetwork("leftScreenPage");
    ASSERT_NE(page, nullptr);

    // The console's own values, whole and inside the screen.
    EXPECT_EQ(Named(page, "networkDHCP")->property("checked").toBool(), before.mDHCP);
    EXPECT_EQ(Text(page, "networkAddress"), before.mAddress);
    EXPECT_EQ(Text(page, "networkMask"), before.mMask);
    EXPECT_EQ(Text(page, "networkGateway"), before.mGateway);
    EXPECT_EQ(Text(page, "networkUnitName"), before.mUnitName);
    ASSERT_FALSE(before.mDHCP) << "the stand-in's console starts with fixed addresses";
    QStringList faults;
    nPageChecks::CheckTexts(page, nPageChecks::SceneRect(Item(Window(), "leftScreenPage")), faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    Shot("online-network.png");

    // Each unfit field refused with its text: no question asked, nothing sent, the console unchanged.
    cUINetworkSettingsManager* const network = cUIManagerHolder::Instance()->GetPendrixNetworkSettings();
    const struct
    {
        const char* mField;
        QString mText;
        QString mRefusal;
    } unfit[] = {
        {"networkAddress", QStringLiteral("10.212.0"),
         QStringLiteral("IP Address is not an address: four numbers from 0 to 255 with dots between")},
        {"networkMask", QStringLiteral("255.255.256.0"),
         QStringLiteral("Subnet Mask is not an address: four numbers from 0 to 255 with dots between")},
        {"networkMask", QStringLiteral("255.0.255.0"),
         QStringLiteral("Subnet Mask is not contiguous: all its ones come before its zeros")},
        {"networkGateway", QStringLiteral("10.212.0."),
         QStringLiteral("Gateway is not an address: four numbers from 0 to 255 with dots between")},
        {"networkUnitName", QString(), QStringLiteral("Unit Name is empty")},
    };
    for (const auto& entry : unfit)
    {
        ASSERT_TRUE(PressItem(Named(page, "networkCancel"), QStringLiteral("Cancel")));
        ASSERT_TRUE(WaitUntil([&] { return Text(page, "networkAddress") == before.mAddress; }));
        ASSERT_TRUE(Type(page, entry.mField, entry.mText));
        ASSERT_TRUE(PressItem(Named(page, "networkApply"), QStringLiteral("Apply")));
        QQuickItem* const refusal = Named(page, "networkRefusal");
        EXPECT_TRUE(WaitUntil([&] { return refusal->isVisible(); })) << entry.mField;
        EXPECT_EQ(refusal->property("text").toString(), entry.mRefusal) << entry.mField;
        EXPECT_FALSE(Anywhere("networkConfirmationText") != nullptr && Anywhere("networkConfirmationText")->isVisible());
        EXPECT_EQ(network->ipAddress(), before.mAddress) << "nothing sent for " << entry.mField;
        EXPECT_EQ(network->subnetMask(), before.mMask) << "nothing sent for " << entry.mField;
        EXPECT_EQ(network->unitName(), before.mUnitName) << "nothing sent for " << entry.mField;
        if (entry.mRefusal.contains("contiguous"))
        {
            Shot("online-network-refused.png");
        }
    }
    // The keyboard types what a field may hold: no letter into an address, no 17th character into
    // the unit name; the refusals for those stand behind it.
    ASSERT_TRUE(PressItem(Named(page, "networkCancel"), QStringLiteral("Cancel")));
    ASSERT_TRUE(PressItem(Named(page, "networkGateway"), QStringLiteral("Gateway")));
    QQuickItem* letter = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (letter = Anywhere("Key_120")) != nullptr; }));
    EXPECT_FALSE(letter->isEnabled()) << "the address keyboard types an x";
    EXPECT_TRUE(Anywhere("Key_46")->isEnabled());
    Shot("online-network-keyboard.png");
    ASSERT_TRUE(TouchInPopup(Anywhere("Close"), QStringLiteral("Close")));
    EXPECT_TRUE(WaitUntil([&] { return Anywhere("Key_46") == nullptr; }));
    EXPECT_EQ(Text(page, "networkGateway"), before.mGateway);
    ASSERT_TRUE(Type(page, "networkUnitName", QStringLiteral("A Name Of 17 Char"), QStringLiteral("A Name Of 17 Cha")));
    ASSERT_TRUE(PressItem(Named(page, "networkCancel"), QStringLiteral("Cancel")));
    EXPECT_EQ(network->unitName(), before.mUnitName) << "Cancel sent the name";

    // Defaults: the unit's factory addresses in the fields, nothing sent until Apply.
    ASSERT_TRUE(PressItem(Named(page, "networkDefaults"), QStringLiteral("Defaults")));
    EXPECT_EQ(Named(page, "networkDHCP")->property("checked").toBool(), network->defaultDHCPState());
    EXPECT_EQ(Text(page, "networkAddress"), network->defaultIPAddress());
    EXPECT_EQ(Text(page, "networkMask"), network->defaultSubnetMask());
    EXPECT_EQ(Text(page, "networkGateway"), network->defaultGateway());
    EXPECT_FALSE(network->defaultIPAddress().isEmpty());
    EXPECT_EQ(network->subnetMask(), before.mMask) << "Defaults sent the settings";
    sConsoleNetwork unchanged;
    ASSERT_TRUE(Console(unchanged));
    EXPECT_EQ(unchanged.mMask, before.mMask);
    EXPECT_EQ(unchanged.mGateway, before.mGateway);
    EXPECT_EQ(unchanged.mUnitName, before.mUnitName);

    // Fit settings: asked first, "Back" sends nothing; "Send" reaches the console. The address is the
    // one the editor reaches the console at, where the surface is then pointed.
    ASSERT_TRUE(PressItem(Named(page, "networkCancel"), QStringLiteral("Cancel")));
    EXPECT_FALSE(Named(page, "networkRefusal")->isVisible());
    ASSERT_TRUE(Type(page, "networkAddress", QString::fromLatin1(kConsoleAddress)));
    ASSERT_TRUE(Type(page, "networkMask", QStringLiteral("255.255.0.0")));
    ASSERT_TRUE(Type(page, "networkGateway", QStringLiteral("10.212.0.254")));
    ASSERT_TRUE(Type(page, "networkUnitName", QStringLiteral("Stage Left")));
    ASSERT_TRUE(PressItem(Named(page, "networkApply"), QStringLiteral("Apply")));
    ASSERT_TRUE(WaitUntil([&] { QQuickItem* const text = Anywhere("networkConfirmationText");
                                return text != nullptr && text->isVisible(); }));
    Shot("online-network-confirm.png");
    ASSERT_TRUE(Press("networkBack"));
    EXPECT_EQ(network->subnetMask(), before.mMask) << "sent without the user's word";
    ASSERT_TRUE(PressItem(Named(page, "networkApply"), QStringLiteral("Apply")));
    ASSERT_TRUE(Press("networkSend"));
    sConsoleNetwork after;
    EXPECT_TRUE(WaitUntil([&] { return Console(after) && after.mMask == "255.255.0.0" && after.mUnitName == "Stage Left"; }))
        << after.mMask.toStdString() << " " << after.mUnitName.toStdString() << "\n"
        << mConsole.Dump();
    EXPECT_EQ(after.mAddress, QString::fromLatin1(kConsoleAddress));
    EXPECT_EQ(after.mGateway, QStringLiteral("10.212.0.254"));
    EXPECT_FALSE(after.mDHCP);
    EXPECT_FALSE(Named(page, "networkRefusal")->isVisible());

    // The other screen's page shows the same console's new values.
    QQuickItem* const right = OpenNetwork("rightScreenPage");
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(Text(right, "networkAddress"), QString::fromLatin1(kConsoleAddress));
    EXPECT_EQ(Text(right, "networkMask"), QStringLiteral("255.255.0.0"));
    EXPECT_EQ(Text(right, "networkGateway"), QStringLiteral("10.212.0.254"));
    EXPECT_EQ(Text(right, "networkUnitName"), QStringLiteral("Stage Left"));
    faults.clear();
    nPageChecks::CheckTexts(right, nPageChecks::SceneRect(Item(Window(), "rightScreenPage")), faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
    Shot("online-network-right.png");
}
} // namespace

int main(int argc, char** argv)
{
    return RunOnlineTests(argc, argv);
}
