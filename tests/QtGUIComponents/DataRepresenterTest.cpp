// The data representer and the visibility drivers: table positions as controller values in
// the three encodings, their announcements once a posted value comes back through the net
// object, refusals; a control shown and hidden from a switch parameter from another thread.
#include "tests/QtGUIComponents/WidgetTestSupport.h"

#include "QtGUIComponents/ExternalControllerManagerBase.h"
#include "QtGUIComponents/Widgets/TextDisplay.h"
#include "QtGUIComponents/Widgets/UserControlDataRepresenter.h"
#include "QtGUIComponents/Widgets/UserControlVisibilityDriver.h"
#include "QtGUIComponents/Widgets/UserControlVisibilityManagerInterface.h"
#include "QtGUIComponents/Widgets/UserControlVisibilityManager.h"

#include "JVNet/Core/SwitchObject.h"

#include <QSignalSpy>

#include <thread>

namespace
{
class cProbeControl : public cUserControl
{
public:
    explicit cProbeControl(QWidget* parent) : cUserControl({}, parent) {}
    void SetCurrentPos(float position) override { UpdateToPos(position); }
    void UpdateToPos(float position) override { StorePosition(qBound(0.0f, position, 1.0f)); }
    void BeginGesture(QPoint) override {}
    void UpdateGesture(QPoint) override {}
    void EndGesture(QPoint) override {}
};

// A hardware-controller manager that is a QObject, as the real one is: DisconnectWidget is a slot.
class cQueuedManager : public cExternalControllerManagerBase
{
    Q_OBJECT
public:
    const char* GetExternalControlNetObjectName() override { return "Probe Rotary"; }
    void InitialEnquiryComplete() override {}
    void ConnectWidget(QObject*, const char*, UWORD, UWORD, eControlType) override {}
    void WidgetDriverDeleted(QObject*) override {}
public slots:
    void DisconnectWidget(QObject* widget) override
    {
        mDisconnected.push_back(widget);
        mThreads.push_back(QThread::currentThread());
    }

public:
    std::vector<QObject*> mDisconnected;
    std::vector<QThread*> mThreads;
};

// A visibility manager that has a hardware-controller manager.
class cManagedVisibility : public cUserControlVisibilityManagerInterface
{
public:
    cManagedVisibility(cExternalControllerManagerBase* manager, cUserControl* control)
        : cUserControlVisibilityManagerInterface(manager, nullptr), mControl(control)
    {
    }
    void SetState(UBYTE state) override { SetControlVisibilty(mControl, state != 0); }
    cUserControl* mControl;
};

const SWORD kRatios[] = {2, 4, 8, 16};
const QString kRatioTexts[] = {"2:1", "4:1", "8:1", "16:1"};
const sRepresentedData kRatioTable = {kRatios, kRatioTexts, 4};
const SWORD kWidths[] = {10, 20, 30};
const QString kWidthTexts[] = {"Narrow", "Mid", "Wide"};
const sRepresentedData kWidthTable = {kWidths, kWidthTexts, 3};
const SWORD kOthers[] = {1, 3, 5, 7};
const QString kOtherTexts[] = {"a", "b", "c", "d"};
const sRepresentedData kOtherTable = {kOthers, kOtherTexts, 4};

class DataRepresenterTest : public cRegistryWithBuilderFixture
{
protected:
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mWindow = new QWidget();
        mWindow->resize(300, 200);
        mWindow->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(mWindow));
        mControl = new cProbeControl(mWindow);
        mControl->setGeometry(10, 10, 80, 80);
        mControl->show();
        mDisplay = new cTextDisplay(mWindow);
    }
    void TearDown() override
    {
        delete mWindow;
        QCoreApplication::processEvents();
        cRegistryWithBuilderFixture::TearDown();
        cEventLoggerInterface::SetInstance(&WidgetTestErrors());
    }
    cUserControlDataRepresenter* Representer(cUserControl::eContinuousControllerType type, bool offset,
                                             const sRepresentedData* table = &kRatioTable)
    {
        return new cUserControlDataRepresenter(mControl, "Widget Test Ratio", table, nullptr, type, offset,
                                               mDisplay);
    }

    QWidget* mWindow = nullptr;
    cProbeControl* mControl = nullptr;
    cTextDisplay* mDisplay = nullptr;
};

TEST_F(DataRepresenterTest, EncodingsMapTableEntriesToControllerValues)
{
    struct sCase
    {
        const char* mWhat;
        cUserControl::eContinuousControllerType mType;
        bool mOffset;
        UWORD mMin;
        UWORD mMax;
        UWORD mValueOfEntry1;
        UWORD mProbe;
        const char* mProbeText;
    };
    const sCase cases[] = {
        {"delta", cUserControl::DELTA, false, 0, 3, 1, 2, "8:1"},
        {"delayed delta", cUserControl::DELAYED_DELTA, true, 0, 3, 1, 9, "16:1"},
        {"plain linear", cUserControl::LINEAR, false, 0, 896, 256, 700, "8:1"},
        {"plain linear top", cUserControl::LINEAR, false, 0, 896, 256, 896, "16:1"},
        {"offset linear", cUserControl::LINEAR, true, 0x8000, 0x8030, 0x8010, 0x801F, "4:1"},
        {"offset linear below", cUserControl::LINEAR, true, 0x8000, 0x8030, 0x8010, 0, "2:1"},
    };
    for (const sCase& entry : cases)
    {
        cUserControlDataRepresenter* const representer = Representer(entry.mType, entry.mOffset);
        EXPECT_EQ(representer->GetMin(), entry.mMin) << entry.mWhat;
        EXPECT_EQ(representer->GetMax(), entry.mMax) << entry.mWhat;
        EXPECT_TRUE(representer->DoesRangeMatch(entry.mMin, entry.mMax)) << entry.mWhat;
        EXPECT_EQ(representer->GetValue(4), entry.mValueOfEntry1) << entry.mWhat;
        EXPECT_EQ(representer->GetValue(99), representer->GetMin()) << entry.mWhat;
        EXPECT_EQ(representer->GetTextForDataIndex(entry.mProbe), QString::fromLatin1(entry.mProbeText))
            << entry.mWhat;
        delete representer;
    }
}

TEST_F(DataRepresenterTest, SelectionIsAnnouncedWhenThePostedValueComesBack)
{
    cUserControlDataRepresenter* const representer = Representer(cUserControl::LINEAR, false);
    EXPECT_EQ(mDisplay->GetText(), QStringLiteral("2:1"));
    QSignalSpy selected(representer, &cUserControlDataRepresenter::SelectedDataChanged);
    QSignalSpy wrapperSignal(representer, &cUserControlDriverWrapper::ValueChangedSignal);
    representer->SetSelectedData(8);
    // Announced at once with the entry still held, then with the new one once it has come back.
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected.takeFirst().at(0).toUInt(), 2u);
    DeliverAll();
    ASSERT_TRUE(WaitUntil([&] { return selected.count() > 0; }));
    EXPECT_EQ(selected.takeFirst().at(0).toUInt(), 8u);
    EXPECT_EQ(representer->GetSelectedData(), 8);
    EXPECT_EQ(mDisplay->GetText(), QStringLiteral("8:1"));
    EXPECT_FLOAT_EQ(mControl->GetPosition(), 512.0f / 896.0f);
    EXPECT_EQ(wrapperSignal.count(), 0);

    // The text-only setter posts and names its entry, without a selection signal.
    representer->SetSelectedDataNoEmit(16);
    EXPECT_EQ(mDisplay->GetText(), QStringLiteral("16:1"));
    EXPECT_EQ(selected.count(), 0);
}

TEST_F(DataRepresenterTest, RangesWithinTheTableAndRefusedSwaps)
{
    cUserControlDataRepresenter* const representer = Representer(cUserControl::DELTA, false);
    // A maximum below the minimum makes a single entry.
    representer->SetMinMaxDataAndValue(8, 4, 16);
    EXPECT_EQ(representer->GetRangeMin(), 2);
    EXPECT_EQ(representer->GetRangeMax(), 2);
    DeliverAll();
    ASSERT_TRUE(WaitUntil([&] { return representer->GetSelectedData() == 8; }));
    EXPECT_TRUE(representer->IsDataRepresentedWithinBounds(8));
    EXPECT_FALSE(representer->IsDataRepresentedWithinBounds(16));
    EXPECT_FALSE(representer->IsDataRepresentedWithinBounds(5));

    const std::string traces = CaptureErrors([&] { representer->SetDataSetSameIndex(&kWidthTable); });
    EXPECT_NE(traces.find("SetDataSetSameIndex but data size is differnt: 4 !=  3"), std::string::npos);
    EXPECT_EQ(representer->GetData(), &kRatioTable);
    representer->SetDataSetSameIndex(&kOtherTable);
    EXPECT_EQ(representer->GetSelectedData(), 5);
    EXPECT_EQ(mDisplay->GetText(), QStringLiteral("c"));

    // A new table takes its whole range.
    representer->SetDataSet(&kWidthTable, 30);
    EXPECT_TRUE(representer->DoesRangeMatch(0, 2));
    DeliverAll();
    ASSERT_TRUE(WaitUntil([&] { return representer->GetSelectedData() == 30; }));
    EXPECT_EQ(mDisplay->GetText(), QStringLiteral("Wide"));
}

TEST_F(DataRepresenterTest, NonLinearRepresenterIsTracedAndSelectsTheFirstEntry)
{
    cUserControlDataRepresenter* const representer = Representer(cUserControl::NON_LINEAR, false);
    const std::string traces = CaptureErrors([&] { EXPECT_EQ(representer->GetIndex(), 0); });
    EXPECT_NE(traces.find("GetIndex incorectly called for a NON_LINEAR"), std::string::npos);
    EXPECT_EQ(representer->GetValue(8), 0);
}

TEST_F(DataRepresenterTest, SwitchParameterShowsAndHidesTheControlFromAnyThread)
{
    cQueuedManager manager;
    cManagedVisibility visibility(&manager, mControl);
    cUserControlVisibilityDriver* driver = nullptr;
    {
        cSyscallMessagesPollLocker lock;
        driver = new cUserControlVisibilityDriver(&visibility, "Widget Test Visible");
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(visibility.objectName(), QStringLiteral("Widget Test Visible"));
    EXPECT_EQ(driver->ReadSwitch(), 0);
    const UWORD handle = driver->GetAudioObject()->GetHandle();

    // Not linked to the hardware: hidden, and nothing asked of the manager.
    std::thread([&] { driver->WriteSwitch(0); }).join();
    ASSERT_TRUE(WaitUntil([&] { return mControl->isHidden(); }));
    Deliver(kLocalConnection, handle, handle, cSwitchObject::M_SWITCH_STATE, Bytes({1}));
    ASSERT_TRUE(WaitUntil([&] { return mControl->isVisible(); }));

    // Linked: hidden, and let go of on the manager's own thread.
    mControl->ConnectedToExternalControl();
    ASSERT_TRUE(mControl->IsControlConnected());
    std::thread([&] { driver->WriteSwitch(0); }).join();
    ASSERT_TRUE(WaitUntil([&] { return !manager.mDisconnected.empty(); }));
    EXPECT_TRUE(mControl->isHidden());
    EXPECT_EQ(manager.mDisconnected, (std::vector<QObject*>{mControl}));
    EXPECT_EQ(manager.mThreads.front(), QThread::currentThread());
    {
        cSyscallMessagesPollLocker lock;
        delete driver;
    }

    // The plain manager does nothing until it has a control.
    cUserControlVisibilityManager plain(nullptr);
    plain.SetState(1);
    QCoreApplication::processEvents();
    EXPECT_TRUE(mControl->isHidden());
    plain.SetUserControl(mControl);
    plain.SetState(1);
    ASSERT_TRUE(WaitUntil([&] { return mControl->isVisible(); }));
}
} // namespace

#include "DataRepresenterTest.moc"
