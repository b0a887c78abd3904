// The show select pop-up in a form harness: a real form as its host, a real
// show client fed by the show file manager's informs, a real USB hot-plug
// manager watching a file in a temporary folder. Its geometry, the locations
// and their lists, Ok and Cancel, presses inside and outside, and the USB
// drive plugged in and pulled out.
#include "Common/TouchScreen/UIManagers/ShowManagerClient.h"
#include "JVNet/Core/Syscall.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "QtGUIComponents/Widgets/AbstractListItem.h"
#include "QtGUIComponents/Widgets/FormBase.h"
#include "QtGUIComponents/Widgets/FormHolder.h"
#include "QtGUIComponents/Widgets/ListboxWidget.h"
#include "QtGUIComponents/Widgets/ScreenScaling.h"
#include "QtGUIComponents/Widgets/SwitchWidget.h"
#include "QtGUIComponents/Widgets/TrelonListSelectionWidget.h"
#include "TouchScreen/Core/QRMListboxWidget.h"
#include "TouchScreen/Core/TouchScreenFontManager.h"
#include "TouchScreen/Forms/Scenes/ShowSelectForm.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/JVNetFixture.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <memory>

namespace
{
// A key of the show file manager's informs: name, location, size, date, legacy flag.
QByteArray Key(const char* name, UBYTE location)
{
    QByteArray bytes(sShowKey::kMessageLength, '\0');
    for (int i = 0; name[i] != 0; ++i)
    {
        bytes[i] = name[i];
    }
    bytes[sShowKey::kLocationOffset] = char(location);
    return bytes;
}

class cShowSelectFormTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        cScreenScaling::SetScalingFactor(1.0);
        cTouchScreenFontManager::Init(1.0f);
        cSyscallMessagesPollLocker pollLock;
        mShows = std::make_unique<cShowManagerClient>(cShowManagerClient::kEditorLocalName, true, nullptr);
        mUSB = std::make_unique<cUSBHotPlugFileManager>(QString(), nullptr);
    }
    void TearDown() override
    {
        mForm.reset();
        // The holder owns its form.
        mHolder.reset();
        {
            cSyscallMessagesPollLocker pollLock;
            mShows->DestroyDrivers();
            mShows.reset();
            mUSB.reset();
        }
        cTouchScreenFontManager::Cleanup();
        cRegistryWithBuilderFixture::TearDown();
    }
    cShowSelectForm& MakeForm(QList<eShowLocation> locations)
    {
        mHost = new cFormBase(cControlData(), nullptr);
        mHolder = std::make_unique<cFormHolder>(cControlData(), mHost, QSize(1160, 892));
        mHolder->resize(1160, 892);
        mHolder->AboutToShowForm();
        mForm.reset(new cShowSelectForm(mHost, locations, mShows.get(), mUSB.get()));
        return *mForm;
    }
    // The show file manager tells of a new show; the client's signal is heard queued.
    void AddShow(const char* name, UBYTE location)
    {
        Deliver(kLocalConnection, kRegistryHandle, mShows->GetHandle(), 0x1001, Key(name, location));
    }
    QStringList Listed() const
    {
        QStringList names;
        for (cAbstractListItem* item : mForm->GetShowList()->GetItems())
        {
            names << item->GetDescription();
        }
        return names;
    }

    std::unique_ptr<cShowManagerClient> mShows;
    std::unique_ptr<cUSBHotPlugFileManager> mUSB;
    cFormBase* mHost = nullptr;
    std::unique_ptr<cFormHolder> mHolder;
    std::unique_ptr<cShowSelectForm> mForm;
};

TEST_F(cShowSelectFormTest, TheLayoutFollowsTheFormSizeAndDisplayCentresItOnTheScreen)
{
    cShowSelectForm& form = MakeForm({SHOW_LOCATION_USER, SHOW_LOCATION_FACTORY});
    EXPECT_FALSE(form.isVisible());
    struct sRow
    {
        const char* mName;
        QRect mGeometry;
    };
    const sRow rows[] = {
        {"MainPanel", QRect(0, 0, 292, 475)},
        {"ShowLocationSelect", QRect(46, 373, 200, 35)},
        {"SelectShow", QRect(17, 426, 120, 30)},
        {"Cancel", QRect(154, 426, 120, 30)},
    };
    // The list takes the name of the driver that lets a controller move it.
    EXPECT_EQ(form.GetShowList()->geometry(), QRect(10, 45, 272, 311));
    EXPECT_TRUE(form.GetShowList()->objectName().endsWith(QLatin1String("Show Select Form Show List")))
        << form.GetShowList()->objectName().toStdString();
    for (const sRow& row : rows)
    {
        QWidget* const widget = form.findChild<QWidget*>(QString::fromLatin1(row.mName));
        ASSERT_NE(widget, nullptr) << row.mName;
        EXPECT_EQ(widget->geometry(), row.mGeometry) << row.mName;
    }
    EXPECT_EQ(form.GetLocationSelector()->Count(), 2);
    EXPECT_EQ(form.GetPopupRect(), QRect());
    form.Display();
    EXPECT_EQ(form.GetPopupRect(), QRect(434, 209, 292, 475));
    EXPECT_EQ(form.GetTitle(), QStringLiteral("%1 Shows").arg(sShowKey::LocationDescription(SHOW_LOCATION_USER)));
}

TEST_F(cShowSelectFormTest, ListsFollowTheLocationAndTheShowChangesAndOkReportsTheChosenShow)
{
    AddShow("beta", SHOW_LOCATION_USER);
    AddShow("alpha", SHOW_LOCATION_USER);
    cShowSelectForm& form = MakeForm({SHOW_LOCATION_USER, SHOW_LOCATION_FACTORY, SHOW_LOCATION_USB});
    form.Display();
    EXPECT_EQ(Listed(), QStringList({"alpha", "beta"}));
    EXPECT_FALSE(form.GetSelectSwitch()->isEnabled()) << "nothing chosen yet";
    // A factory show comes while the user shows are listed: the list is read again.
    AddShow("gamma", SHOW_LOCATION_USER);
    AddShow("factory", SHOW_LOCATION_FACTORY);
    EXPECT_TRUE(WaitUntil([&] { return Listed().size() == 3; }));

    QStringList selected;
    QObject::connect(&form, &cShowSelectForm::ShowSelected, [&](sShowKey key) { selected << key.mName; });
    form.GetShowList()->SetIndex(1, true);
    EXPECT_TRUE(WaitUntil([&] { return form.GetSelectSwitch()->isEnabled(); }));
    emit form.GetSelectSwitch()->Released();
    EXPECT_EQ(selected, QStringList({"beta"}));

    form.GetLocationSelector()->SetCurrentIndex(1);
    EXPECT_TRUE(WaitUntil([&] { return form.GetCurrentLocation() == SHOW_LOCATION_FACTORY; }));
    EXPECT_EQ(Listed(), QStringList({"factory"}));
    // Locations out of the list are traced and change nothing.
    const std::string traces = CaptureJVNetTraces([&] { QMetaObject::invokeMethod(&form, "ShowsChanged", Q_ARG(eShowLocation, SHOW_LOCATION_NONE)); });
    EXPECT_NE(traces.find("Unhandled Show Location: 3"), std::string::npos) << traces;
    EXPECT_EQ(Listed(), QStringList({"factory"}));
}

TEST_F(cShowSelectFormTest, TheUSBLocationShowsItsShowsOnlyWhileADriveIsPlugged)
{
    AddShow("stick", SHOW_LOCATION_USB);
    cShowSelectForm& form = MakeForm({SHOW_LOCATION_USB});
    form.Display();
    EXPECT_EQ(form.GetTitle(), QStringLiteral("USB - Unplugged"));
    EXPECT_EQ(Listed(), QStringList());
    EXPECT_FALSE(form.GetSelectSwitch()->isEnabled());

    QTemporaryDir drive;
    ASSERT_TRUE(drive.isValid());
    const QString watched = drive.filePath(QStringLiteral("present"));
    QFile file(watched);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    mUSB->SetUSBFileLocations(watched, drive.path());
    EXPECT_TRUE(WaitUntil([&] { return form.GetTitle() == QStringLiteral("USB Shows"); }, 10000));
    EXPECT_EQ(Listed(), QStringList({"stick"}));
    ASSERT_TRUE(QFile::remove(watched));
    EXPECT_TRUE(WaitUntil([&] { return form.GetTitle() == QStringLiteral("USB - Unplugged"); }, 10000));
    EXPECT_EQ(Listed(), QStringList());
}

TEST_F(cShowSelectFormTest, APressInsideKeepsThePopUpAndOneOutsideClosesItWithoutASignal)
{
    cShowSelectForm& form = MakeForm({SHOW_LOCATION_USER});
    int selected = 0;
    QObject::connect(&form, &cShowSelectForm::ShowSelected, [&](sShowKey) { ++selected; });
    form.Display();
    mHolder->show();
    ASSERT_TRUE(WaitUntil([&] { return form.isVisible(); }));
    form.ExternalCloseRequest(QPoint(500, 300));
    EXPECT_TRUE(form.isVisible());
    form.ExternalCloseRequest(QPoint(10, 10));
    EXPECT_TRUE(WaitUntil([&] { return !form.isVisible(); }));
    EXPECT_EQ(selected, 0);
    // Ok without a chosen show does nothing.
    emit form.GetSelectSwitch()->Released();
    EXPECT_EQ(selected, 0);
}
} // namespace

int main(int argc, char** argv)
{
    // Reachable through the instance pointer until the process ends, as the program's is.
    new QApplication(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
