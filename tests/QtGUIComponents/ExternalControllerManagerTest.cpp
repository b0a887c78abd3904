// The external-controller manager binds one widget at a time to the hardware control: the links
// it queues reach real probe net objects through the real registry and system builder.
#include "QtGUIComponents/ExternalControllerManagerBase.h"

#include "JVNet/Core/ContinuousController.h"
#include "JVNet/Core/ContinuousControllerWithDeltaDriver.h"
#include "JVNet/Core/SystemBuilder.h"
#include "tests/QtGUIComponents/ProbeEngineParameters.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <gtest/gtest.h>

#include <QObject>

#include <functional>
#include <memory>

#include <string>
#include <vector>

namespace
{
// The test rotary registers under this name and the test manager returns it as its target, so the
// two must stay the same for a link to reach the rotary. From there a test sets a source's value,
// settles, and reads what arrived in the rotary's write list, or does the reverse for a turn of
// the rotary.
constexpr const char* kRotaryName = "Probe TFT Rotary";

// The hardware rotary: values and deltas, keeping what it is sent.
class cProbeRotary : public cContinuousControllerWithDeltaDriver
{
public:
    explicit cProbeRotary(const char* name) : cContinuousControllerWithDeltaDriver(name, 0, 0xFFFF, false) {}
    UBYTE ReadControllerTouched() override { return 0; }
    UWORD ReadControllerValue() override { return mValue; }
    // Storing the value as well as logging it makes the next read agree with what was just
    // received. With the old value left in place, the rotary would seem to have been turned and
    // could send that value back to the source.
    void WriteControllerValue(UWORD value) override
    {
        mWrites.push_back(value);
        mValue = value;
    }
    // The rotary reports no movement and drops incoming deltas, so mWrites holds absolute values
    // only.
    SWORD ReadControllerDelta() override { return 0; }
    void WriteControllerDelta(SWORD) override {}

    // Tests also set this directly to imitate a turn by hand, which leaves no entry in mWrites.
    UWORD mValue = 0;
    std::vector<UWORD> mWrites;
};

class cProbeManager : public cExternalControllerManagerBase
{
public:
    const char* GetExternalControlNetObjectName() override { return kRotaryName; }
    void InitialEnquiryComplete() override {}
};

// Records what the manager tells it.
class cProbeWidget : public QObject
{
    Q_OBJECT
public:
    // The log is held by reference and must outlive the widget. Several widgets share one log, so
    // the order of calls across them can be checked.
    explicit cProbeWidget(std::vector<std::string>& log, const char* name) : mLog(log) { setObjectName(name); }

public slots:
    // QObject declares neither of these slots and the manager is handed a plain QObject, so they
    // are reached by name through Qt's meta-object system. Renaming one would still compile, but
    // the notification would no longer arrive.
    void ConnectedToExternalControl() { mLog.push_back(objectName().toStdString() + " connected"); }
    void DisconnectedFromExternalControl() { mLog.push_back(objectName().toStdString() + " disconnected"); }

private:
    std::vector<std::string>& mLog;
};

class ExternalControllerManagerTest : public cRegistryWithBuilderFixture
{
protected:
    // The probes register with the fixture's registry.
    void SetUp() override
    {
        cRegistryWithBuilderFixture::SetUp();
        mRotaryObject = std::make_unique<cProbeRotary>(kRotaryName);
        mSourceAObject = std::make_unique<cProbeParameter>("Probe Source A");
        mSourceBObject = std::make_unique<cProbeParameter>("Probe Source B");
        Settle();
    }
    // The probes go before the base fixture is torn down, while the registry they registered with
    // still exists.
    void TearDown() override
    {
        mRotaryObject.reset();
        mSourceAObject.reset();
        mSourceBObject.reset();
        cRegistryWithBuilderFixture::TearDown();
    }
    // A change needs ticks to be noticed and deliveries to arrive, and linking takes several such
    // exchanges, hence the repeated rounds. A failed ASSERT here leaves only this helper; the
    // calling test carries on.
    void Settle()
    {
        for (int i = 0; i < 4; ++i)
        {
            Tick();
            DeliverAll();
        }
        ASSERT_FALSE(gSystemBuilder->IsBusy());
    }
    // What the rotary was sent from now on, after the next ticks.
    std::vector<UWORD> RotaryWritesAfter(const std::function<void()>& action)
    {
        // Dropping earlier writes first means the result holds just what the action caused. The
        // settle has to follow the action, because links are queued and not made within the call.
        mRotaryObject->mWrites.clear();
        action();
        Settle();
        return mRotaryObject->mWrites;
    }

    std::unique_ptr<cProbeRotary> mRotaryObject;
    std::unique_ptr<cProbeParameter> mSourceAObject;
    std::unique_ptr<cProbeParameter> mSourceBObject;
    std::vector<std::string> mLog;
};

TEST_F(ExternalControllerManagerTest, BindingASecondWidgetUnbindsTheFirstAndOnlyTheSecondDrivesTheRotary)
{
    cProbeManager manager;
    cProbeWidget widgetA(mLog, "A");
    cProbeWidget widgetB(mLog, "B");
    mSourceAObject->mValue = 111;
    mSourceBObject->mValue = 222;

    // A value binding sends the current value at once.
    EXPECT_EQ(RotaryWritesAfter([&] {
                  manager.ConnectWidget(&widgetA, "Probe Source A", M_CONTINUOUS_CONTROLLER_VALUE, 0,
                                        cExternalControllerManagerBase::ABSOLUTE_CONTROL);
              }),
              (std::vector<UWORD>{111}));
    EXPECT_EQ(manager.GetWidget(), &widgetA);
    EXPECT_EQ(manager.GetControlParameter(), 0x1000);
    EXPECT_EQ(RotaryWritesAfter([&] { mSourceAObject->mValue = 112; }), (std::vector<UWORD>{112}));
    // Two-way: the rotary's turn reaches the source.
    mSourceAObject->mWrites.clear();
    // Set behind the link's back, 500 is picked up when the rotary is next read and travels to the
    // source, the opposite way to the 112 above.
    mRotaryObject->mValue = 500;
    Settle();
    EXPECT_EQ(mSourceAObject->mWrites, (std::vector<UWORD>{500}));

    EXPECT_EQ(RotaryWritesAfter([&] {
                  manager.ConnectWidget(&widgetB, "Probe Source B", M_CONTINUOUS_CONTROLLER_VALUE, 0,
                                        cExternalControllerManagerBase::ABSOLUTE_CONTROL);
              }),
              (std::vector<UWORD>{222}));
    // A was never unbound explicitly: binding B did it, and A is told before B hears of its own
    // binding.
    EXPECT_EQ(mLog, (std::vector<std::string>{"A connected", "A disconnected", "B connected"}));
    // A's link is gone: the rotary hears only B.
    EXPECT_TRUE(RotaryWritesAfter([&] { mSourceAObject->mValue = 113; }).empty());
    // This change getting through shows that the silence after 113 came from A's missing link and
    // not from a rotary that had stopped listening.
    EXPECT_EQ(RotaryWritesAfter([&] { mSourceBObject->mValue = 223; }), (std::vector<UWORD>{223}));

    // Unbinding A (not bound) does nothing; unbinding B leaves the manager idle and the rotary alone.
    manager.DisconnectWidget(&widgetA);
    // Null is not taken to mean the current widget, so B stays bound.
    manager.DisconnectWidget(nullptr);
    EXPECT_EQ(manager.GetWidget(), &widgetB);
    manager.DisconnectCurrentWidget();
    // Removing the link is queued too, so it must run before 224 is tried below.
    Settle();
    EXPECT_EQ(manager.GetWidget(), nullptr);
    EXPECT_EQ(manager.GetObjectName(), nullptr);
    EXPECT_TRUE(RotaryWritesAfter([&] { mSourceBObject->mValue = 224; }).empty());
    EXPECT_EQ(mLog.back(), "B disconnected");
    EXPECT_EQ(mErrors.Take(), "");
}

TEST_F(ExternalControllerManagerTest, ControlTypesRangesAndDeletedWidgets)
{
    struct sCase
    {
        const char* mWhat;
        // Kept as an int so that a row can hold 7, which the manager does not handle; it is cast
        // to the enum at the call.
        int mType;
        UWORD mRange;
        UWORD mControlParameter;
        bool mSentAtOnce;
        const char* mTrace;
    };
    const sCase cases[] = {
        {"values with a range", 0, M_CONTINUOUS_CONTROLLER_RANGE, 0x1000, true, ""},
        {"deltas, nothing sent at once", 1, 0, 0x1004, false, ""},
        {"an unknown type makes no value link", 7, 0, 0, false, "Unhandled eControlType"},
    };
    for (const sCase& test : cases)
    {
        SCOPED_TRACE(test.mWhat);
        // A new manager and widget for each row keep one row's binding out of the next, while the
        // rotary and sources are shared by all rows.
        cProbeManager manager;
        cProbeWidget widget(mLog, "W");
        mSourceAObject->mValue = 77;
        const std::vector<UWORD> writes = RotaryWritesAfter([&] {
            manager.ConnectWidget(&widget, "Probe Source A", M_CONTINUOUS_CONTROLLER_VALUE, test.mRange,
                                  cExternalControllerManagerBase::eControlType(test.mType));
        });
        EXPECT_EQ(manager.GetControlParameter(), test.mControlParameter);
        // Only whether something was sent is compared: the first row passes 77 on, the other two
        // leave the list empty.
        EXPECT_EQ(!writes.empty(), test.mSentAtOnce);
        const std::string traces = mErrors.Take();
        EXPECT_EQ(traces.find(test.mTrace) != std::string::npos, true) << traces;
        if (test.mTrace[0] != '\0')
        {
            EXPECT_NE(traces.find("QtGUIComponents/ExternalControllerManagerBase"), std::string::npos) << traces;
        }
        // Unbinding and settling here clears the link while manager and widget still exist, so the
        // next row starts with an unlinked rotary.
        manager.DisconnectCurrentWidget();
        Settle();
        EXPECT_EQ(mErrors.Take(), "");
    }

    // A widget deleted while bound leaves the manager idle; the next binding removes no links.
    cProbeManager manager;
    // Made on the heap so that it can be destroyed while the manager still holds it.
    auto* const gone = new cProbeWidget(mLog, "Gone");
    manager.ConnectWidget(gone, "Probe Source A", M_CONTINUOUS_CONTROLLER_VALUE, 0,
                          cExternalControllerManagerBase::ABSOLUTE_CONTROL);
    Settle();
    delete gone;
    // There is no settle after the delete, so the manager must already report no widget at this
    // point.
    EXPECT_EQ(manager.GetWidget(), nullptr);
    mLog.clear();
    cProbeWidget next(mLog, "Next");
    manager.ConnectWidget(&next, "Probe Source B", M_CONTINUOUS_CONTROLLER_VALUE, 0,
                          cExternalControllerManagerBase::ABSOLUTE_CONTROL);
    Settle();
    EXPECT_EQ(mLog, (std::vector<std::string>{"Next connected"}));
    // The widget itself is still alive here; this call alone is enough to end the binding.
    manager.WidgetDriverDeleted(&next);
    EXPECT_EQ(manager.GetWidget(), nullptr);
    EXPECT_EQ(mErrors.Take(), "");

    // No widget: refused, traced, nothing linked.
    EXPECT_TRUE(RotaryWritesAfter([&] {
                    manager.ConnectWidget(nullptr, "Probe Source A", M_CONTINUOUS_CONTROLLER_VALUE, 0,
                                          cExternalControllerManagerBase::ABSOLUTE_CONTROL);
                }).empty());
    // The errors were emptied by the check before the call, so this text can only come from the
    // refusal.
    EXPECT_NE(mErrors.Take().find("ConnectWidget refused: no widget (object \"Probe Source A\")"), std::string::npos);
    EXPECT_EQ(manager.GetWidget(), nullptr);
}
} // namespace

#include "ExternalControllerManagerTest.moc"
