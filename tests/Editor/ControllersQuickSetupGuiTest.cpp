// Setup > Controllers > "Quick Setup" of an offline run, reached by touch on each screen: the first
// CY6 the controller manager shows offers its six strips. An input dragged onto a strip gives it the
// input's level on the rotary, pan on its shift and the default functions on its two keys; a
// default chosen on the page is kept in its file and taken by the next strip, here one assigned by a
// touch on an input and then on the strip; a strip dragged onto another swaps the two; "Clear"
// dragged onto a strip empties it. Every change is read back from the in-process surface's manager
// of that CY6, byte for byte as the touch screen's copy holds it, and the page is judged as the page
// tour judges it.
#include "Common/Misc/FileLocations.h"
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftSettings/SoftSetting.h"
#include "QtGUIComponents/ProjectUIUtility.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/IPCtlrSettings.h"
#include "Common/TouchScreen/UIManagers/IPCtlrUIManager.h"
#include "JVNet/Core/Message.h"
#include "JVNet/Core/ParameterLinkingCommand.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/Core/SystemBuilder.h"
#include "TouchScreen/Forms/Setup/Controllers/ControllersFormBackend.h"
#include "TouchScreen/Forms/Setup/SetupFormBackend.h"
#include "tests/Editor/EditorTestMain.h"
#include "tests/Editor/PageTour.h"
#include "tests/Support/SyscallThreadFixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{
using nEditorWindowItems::Named;

using nPageTour::kTarquelLeft;
using nPageTour::kTarquelRight;

// The first CY6's parameters on the surface: layer 0's keys and rotaries.
constexpr const char* kSurfaceCY6 = "Surface CY6 Manager 01";
constexpr UWORD kSurfaceKeys = 0x1031;
constexpr UWORD kSurfaceRotaries = 0x1145;
constexpr int kStrips = 6;

class cQuickSetupTest : public nPageTour::cPageTour
{
protected:
    void TearDown() override
    {
        {
            cSyscallMessagesPollLocker pollLock;
            mProbe.reset();
        }
        cPageTour::TearDown();
    }
    ::testing::AssertionResult Press(const char* name) { return Touch(Await(mScreen, name)); }
    QPoint Centre(QQuickItem* item) { return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint(); }

    // A probe linked to the surface CY6's keys and rotaries of layer 0, hearing each change.
    void Listen()
    {
        cSyscallMessagesPollLocker pollLock;
        mProbe = std::make_unique<nSyscallTest::cLockedRecordingObject>("Quick Setup Test Probe", mLog);
        sParameterLinkingCommand command;
        std::snprintf(command.mSourcePath, sizeof(command.mSourcePath), "%s", kSurfaceCY6);
        std::snprintf(command.mDestinationPath, sizeof(command.mDestinationPath), "%s", "Quick Setup Test Probe");
        command.mSync = true;
        for (const UWORD first : {kSurfaceKeys, kSurfaceRotaries})
        {
            for (UWORD index = 0; index < 2 * kStrips; ++index)
            {
                command.mSourceParameter = UWORD(first + index);
                command.mDestinationParameter = UWORD(first + index);
                gSystemBuilder->AddLinkCommandToList(command, false);
            }
        }
    }
    // The surface's last value of the parameter is these bytes.
    ::testing::AssertionResult SurfaceHolds(UWORD parameter, const QByteArray& bytes)
    {
        const std::vector<UBYTE> wanted(bytes.begin(), bytes.end());
        std::vector<UBYTE> last;
        const bool held = mLog->WaitUntil([&](const std::vector<nSyscallTest::sRecord>& records) {
            for (auto record = records.rbegin(); record != records.rend(); ++record)
            {
                if (record->mKind == nSyscallTest::sRecord::MESSAGE && record->mMethod == parameter)
                {
                    last = record->mData;
                    return last == wanted;
                }
            }
            return false;
        });
        if (!held)
        {
            return ::testing::AssertionFailure() << "the surface's parameter 0x" << std::hex << parameter << " holds "
                                                 << last.size() << " bytes, not the touch screen's " << bytes.size();
        }
        return ::testing::AssertionSuccess();
    }
    template <class tSetting>
    static QByteArray Packed(const tSetting& setting)
    {
        cJVNetMessage message;
        setting.SetLengthAndPackMessage(message);
        return QByteArray(reinterpret_cast<const char*>(message.GetDataBuffer()), message.GetLength());
    }
    // The touch screen's copy of a rotary of layer 0, once it has that function, and the surface
    // holding the same.
    void ExpectRotary(int index, nIPCtlrContinuousController::eFunction function, const sChannelStripKey& channel)
    {
        std::unique_ptr<cIPCtlrContinuousControllerSetting> copy;
        EXPECT_TRUE(WaitUntil([&] {
            copy = mManager->GetSoftContinuousControllerSettingCopy(0, UWORD(index));
            return copy != nullptr && copy->GetFunction() == function;
        })) << "rotary " << index << ": " << (copy != nullptr ? int(copy->GetFunction()) : -1) << " not " << int(function);
        ASSERT_NE(copy, nullptr);
        if (function != nIPCtlrContinuousController::UNUSED)
        {
            EXPECT_EQ(copy->GetChannelStripKey().mChannelStripType, channel.mChannelStripType) << index;
            EXPECT_EQ(copy->GetChannelStripKey().mChannelStripTypeNumber, channel.mChannelStripTypeNumber) << index;
        }
        EXPECT_TRUE(SurfaceHolds(UWORD(kSurfaceRotaries + index), Packed(*copy))) << "rotary " << index;
    }
    void ExpectKey(int index, nSoftKey::eFunction function)
    {
        EXPECT_TRUE(WaitUntil([&] { return mManager->GetSoftSwitchSettingFunction(0, UWORD(index)) == function; }))
            << "key " << index << ": " << int(mManager->GetSoftSwitchSettingFunction(0, UWORD(index))) << " not "
            << int(function);
        const std::unique_ptr<cSoftSetting> copy(mManager->GetSoftSwitchSettingCopy(0, UWORD(index)));
        ASSERT_NE(copy, nullptr);
        EXPECT_TRUE(SurfaceHolds(UWORD(kSurfaceKeys + index), Packed(*copy))) << "key " << index;
    }
    QString StripText(int strip)
    {
        QQuickItem* const number =
            Named(mScreen, QStringLiteral("quickSetupStrip%1FaceNumber").arg(strip));
        return number != nullptr ? number->property("text").toString() : QStringLiteral("(no strip %1)").arg(strip);
    }
    cChannel* Offered(int index)
    {
        QQuickItem* const tile = Await(mScreen, QStringLiteral("quickSetupOffered%1").arg(index).toLatin1().constData());
        return tile != nullptr ? qobject_cast<cChannel*>(tile->property("channel").value<QObject*>()) : nullptr;
    }
    // A default's list opened by touch and the function touched in it.
    ::testing::AssertionResult Choose(const char* chooser, const QString& function)
    {
        if (!Press(chooser))
        {
            return ::testing::AssertionFailure() << chooser << " not pressed";
        }
        const QString name = QString::fromLatin1(chooser) + QLatin1Char(' ') + function;
        QQuickItem* entry = nullptr;
        if (!WaitUntil([&] {
                // The list lies on the window's overlay, not below the screen.
                entry = Named(Window().quickWindow()->contentItem(), name);
                return entry != nullptr && entry->isVisible() && entry->width() > 0;
            }))
        {
            QQuickItem* const box = Named(mScreen, QString::fromLatin1(chooser));
            QObject* const list = box != nullptr ? box->property("popup").value<QObject*>() : nullptr;
            return ::testing::AssertionFailure()
                   << name.toStdString() << " not offered among "
                   << (box != nullptr ? box->property("names").toStringList().join(QLatin1Char(',')).toStdString() : "")
                   << "; the list " << (list != nullptr && list->property("opened").toBool() ? "opened" : "not opened");
        }
        return TouchInPopup(entry);
    }
    static QString FileHolds(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromLatin1(file.readAll()) : QString();
    }

    void Work(const nPageTour::sOfflineScreen& screen)
    {
        RunOfflineTo(screen);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(Press("tab6"));
        Settle();
        ASSERT_TRUE(Press("setupTab6"));
        Settle();
        cSetupFormBackend* const setup = Dialog()->GetSetupFormBackend();
        ASSERT_NE(setup, nullptr);
        cControllersFormBackend* const controllers = setup->GetControllersFormBackend();
        ASSERT_NE(controllers, nullptr);
        mManager = controllers->GetIPCtlrManager();
        ASSERT_NE(mManager, nullptr);
        ASSERT_TRUE(Press("controllersTab1"));
        ASSERT_NE(Await(mScreen, "ipCtlrQuickSetupForm"), nullptr);
        ASSERT_TRUE(WaitUntil([&] {
            return mManager->AreLinksMade() && mManager->GetCurrentSettings() != nullptr &&
                   mManager->GetCurrentSettings()->GetType() == CY6_CONTROLLER;
        }));
        Settle();
        for (int strip = 0; strip < kStrips; ++strip)
        {
            ASSERT_NE(Await(mScreen, QStringLiteral("quickSetupStrip%1").arg(strip).toLatin1().constData()), nullptr)
                << strip;
        }
        EXPECT_EQ(Named(mScreen, QStringLiteral("quickSetupStrip6")), nullptr) << "a CY6 has six strips";
        Listen();

        // Input 1 dragged onto strip 2: its level, pan on the shift and the two default keys.
        ASSERT_TRUE(Press("quickSetupOffer Inputs"));
        cChannel* const first = Offered(0);
        cChannel* const second = Offered(1);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        const nSoftKey::eFunction upper = mManager->GetDefaultUpperSoftKeyFunction();
        const nSoftKey::eFunction lower = mManager->GetDefaultLowerSoftKeyFunction();
        ASSERT_EQ(mManager->GetDefaultCCShiftFunction(), nIPCtlrCC::IP_CTLR_SHIFT_CC_FUNCTION_PAN);
        Drag(Centre(Await(mScreen, "quickSetupOffered0")), Centre(Await(mScreen, "quickSetupStrip1")), 12);
        ExpectRotary(1, nIPCtlrContinuousController::INPUT_LEVEL, first->GetKey());
        ExpectRotary(1 + kStrips, nIPCtlrContinuousController::CHANNEL_PAN, first->GetKey());
        ExpectKey(1, upper);
        ExpectKey(1 + kStrips, lower);
        EXPECT_TRUE(WaitUntil([&] { return StripText(1) == first->ShortName(); })) << StripText(1).toStdString();

        // "Sel" as the lower key's default and no shift function, both kept in their files, then
        // input 2 touched and strip 3 touched.
        ASSERT_TRUE(Choose("quickSetupLowerKey", cProjectUIUtility::GetSoftkeyFunctionName(nSoftKey::SEL_FUNCTION)));
        EXPECT_TRUE(WaitUntil([&] { return mManager->GetDefaultLowerSoftKeyFunction() == nSoftKey::SEL_FUNCTION; }));
        EXPECT_EQ(FileHolds(cFileLocations::IPControllerSurfaceLowerKeyFunctionFilePath()),
                  QString::number(int(nSoftKey::SEL_FUNCTION)));
        ASSERT_TRUE(Choose("quickSetupShift", QStringLiteral("Unused")));
        EXPECT_TRUE(WaitUntil([&] { return mManager->GetDefaultCCShiftFunction() == nIPCtlrCC::IP_CTLR_CC_NO_SHIFT_FUNCTION; }));
        EXPECT_EQ(FileHolds(cFileLocations::IPControllerDefaultCCShiftFunctionFilePath()), QStringLiteral("0"));
        ASSERT_TRUE(Press("quickSetupOffered1"));
        EXPECT_EQ(Named(mScreen, QStringLiteral("quickSetupHint"))->property("text").toString(),
                  QStringLiteral("Touch a controller strip to assign it"));
        ASSERT_TRUE(Press("quickSetupStrip3"));
        ExpectRotary(3, nIPCtlrContinuousController::INPUT_LEVEL, second->GetKey());
        ExpectRotary(3 + kStrips, nIPCtlrContinuousController::UNUSED, sChannelStripKey{});
        ExpectKey(3, upper);
        ExpectKey(3 + kStrips, nSoftKey::SEL_FUNCTION);
        EXPECT_TRUE(WaitUntil([&] { return StripText(3) == second->ShortName(); })) << StripText(3).toStdString();
        Settle();
        Judge(QStringList{"Setup", "Controllers", "Quick Setup"});

        // Strip 4 dragged onto strip 1 swaps the two: input 2 with its keys moves, and strip 4 is unused.
        Drag(Centre(Await(mScreen, "quickSetupStrip3")), Centre(Await(mScreen, "quickSetupStrip0")), 12);
        ExpectRotary(0, nIPCtlrContinuousController::INPUT_LEVEL, second->GetKey());
        ExpectRotary(3, nIPCtlrContinuousController::UNUSED, sChannelStripKey{});
        ExpectKey(0, upper);
        ExpectKey(kStrips, nSoftKey::SEL_FUNCTION);
        ExpectKey(3, nSoftKey::NO_FUNCTION);
        ExpectKey(3 + kStrips, nSoftKey::NO_FUNCTION);
        EXPECT_TRUE(WaitUntil([&] { return StripText(0) == second->ShortName(); })) << StripText(0).toStdString();
        EXPECT_TRUE(WaitUntil([&] { return StripText(3) == QStringLiteral("Unused"); })) << StripText(3).toStdString();

        // "Clear" dragged onto strip 2 empties it.
        Drag(Centre(Await(mScreen, "quickSetupClear")), Centre(Await(mScreen, "quickSetupStrip1")), 12);
        ExpectRotary(1, nIPCtlrContinuousController::UNUSED, sChannelStripKey{});
        ExpectRotary(1 + kStrips, nIPCtlrContinuousController::UNUSED, sChannelStripKey{});
        ExpectKey(1, nSoftKey::NO_FUNCTION);
        ExpectKey(1 + kStrips, nSoftKey::NO_FUNCTION);
        EXPECT_TRUE(WaitUntil([&] { return StripText(1) == QStringLiteral("Unused"); })) << StripText(1).toStdString();
        EXPECT_EQ(StripText(0), second->ShortName());
        Verdicts();
    }

    cIPCtlrUIManager* mManager = nullptr;
    std::shared_ptr<nSyscallTest::cRecordLog> mLog = std::make_shared<nSyscallTest::cRecordLog>();
    std::unique_ptr<nSyscallTest::cLockedRecordingObject> mProbe;
};

TEST_F(cQuickSetupTest, TarquelLeftScreen)
{
    Work(kTarquelLeft);
}

TEST_F(cQuickSetupTest, TarquelRightScreen)
{
    Work(kTarquelRight);
}
} // namespace
