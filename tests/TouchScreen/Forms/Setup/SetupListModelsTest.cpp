// The object list models of the setup and device pages: each item type's roles are "qtObject" and
// then its class's properties, objectName first, with no display or uid role, and models of the
// items that need no engine stay sound under Qt's model tester through every edit the pages make.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "Common/TouchScreen/UIManagers/Channel.h"
#include "Common/TouchScreen/UIManagers/ChannelStrip.h"
#include "Common/TouchScreen/UIManagers/LayerModel.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMChannelBlock.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMChannelControls2.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMControls.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMStrip.h"
#include "TouchScreen/Forms/Setup/Audio/AMMqml/AMMStrips.h"
#include "TouchScreen/Forms/Setup/Control/SoftKeys/SoftKey.h"
#include "TouchScreen/Forms/Setup/IPController/Sim/IPCtlrSimChannelStripBackend.h"
#include "TouchScreen/Forms/Setup/Utility/EventLogEntry.h"
#include "tests/Support/QtTestHelpers.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>

#include <functional>
#include <memory>
#include <vector>

namespace
{
// Registering during static initialisation puts the environment in place before RUN_ALL_TESTS.
// GoogleTest takes ownership of the pointer, so nothing here deletes it, and the variable exists
// only to make the call happen.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("TouchScreenSetupListModelsTest"));

// Qt::UserRole itself carries "qtObject", so the class's properties are numbered from the role
// after it.
constexpr int kFirstPropertyRole = Qt::UserRole + 1;

// The roles after "qtObject", in role order.
template <typename T> QList<QByteArray> PropertyRoles()
{
    QObject owner;
    const QQmlObjectListModel<T> model(&owner);
    const QHash<int, QByteArray> roles = model.roleNames();
    QList<QByteArray> names;
    // The hash has no order of its own, so the walk goes by role number and stops at the first
    // gap. A name's index in the result is therefore its distance from kFirstPropertyRole, which
    // lets a caller turn a name back into a role.
    for (int role = kFirstPropertyRole; roles.contains(role); ++role)
    {
        names.append(roles.value(role));
    }
    return names;
}

template <typename T> bool HasOnlyItemRoles()
{
    QObject owner;
    const QQmlObjectListModel<T> model(&owner);
    return model.roleNames().value(Qt::UserRole) == "qtObject" && !model.roleNames().contains(Qt::DisplayRole);
}

struct sItemCase
{
    const char* mType;
    std::function<QList<QByteArray>()> mRoles;
    std::function<bool()> mItemRolesOnly;
    // The properties the pages read.
    QList<QByteArray> mOwn;
};

// A key with no setting behind it, as a row of the list.
class cBareSoftKey : public cSoftKey
{
public:
    // The null setting, with overrides that read nothing and write nothing, leaves the name as the
    // only data such a key carries.
    explicit cBareSoftKey(const QString& name) : cSoftKey(name, nullptr) {}
    const cSoftSetting* ReadSoftSetting() override { return nullptr; }
    void WriteSoftSwitchSetting(cSoftSetting*) override {}
    void WriteSoftLEDSetting(cSoftSetting*) override {}
    void WriteSoftSwitchAndLEDSetting(cSoftSetting*) override {}
};

// Storing the two template instances as std::function drops the item type, so cases for unrelated
// classes fit in one array. Nothing runs until the loop calls them, under that case's trace.
template <typename T> sItemCase Case(const char* type, QList<QByteArray> own)
{
    return {type, &PropertyRoles<T>, &HasOnlyItemRoles<T>, std::move(own)};
}
} // namespace

TEST(SetupListModelsTest, EachItemTypesRolesAreItsPropertiesAfterObjectName)
{
    const sItemCase cases[] = {
        Case<cSendPointHolder>("cSendPointHolder", {"audioSendPoint", "reallyShortNameMono"}),
        Case<cLayerModel>("cLayerModel", {"strips"}),
        Case<cChannelStrip>("cChannelStrip", {"stripIndex", "channelBackend"}),
        Case<cAMMControls>("cAMMControls", {"bestMicOnSwitch", "globalBypassSwitch"}),
        Case<cAMMChannelBlock>("cAMMChannelBlock", {"ammChannelControls"}),
        Case<cAMMChannelControls2>("cAMMChannelControls2",
                                   {"inputOnDriver", "inputChairDriver", "priorityLevelDriver", "inputSoloDriver",
                                    "faderCCDriver", "muteOnDriver", "bypassOnDriver", "inputChannel", "ammNumber"}),
        Case<cAMMStrips>("cAMMStrips", {"strips"}),
        Case<cAMMStrip>("cAMMStrip", {"channel"}),
        Case<cSoftKey>("cSoftKey", {"name", "softSetting"}),
        Case<cEventLogEntry>("cEventLogEntry", {"eventLogEntryName", "errorEventLogEntry", "notificationEventLogEntry"}),
        Case<cIPCtlrSimChannelStripBackend>(
            "cIPCtlrSimChannelStripBackend",
            {"stripIndex", "upperSwitchDriver", "lowerSwitchDriver", "upperLEDDriver", "lowerLEDDriver",
             "mainContinuousControllerBackend", "shiftContinuousControllerBackend", "lcdScreenDriver",
             "rotaryShiftSwitch", "rotaryShiftLatchingSwitch"}),
    };
    for (const sItemCase& c : cases)
    {
        SCOPED_TRACE(c.mType);
        EXPECT_TRUE(c.mItemRolesOnly());
        const QList<QByteArray> roles = c.mRoles();
        // This must be an assertion, because first() may not be called on an empty list.
        ASSERT_FALSE(roles.isEmpty());
        EXPECT_EQ("objectName", roles.first());
        // The properties the pages read are roles; the classes may carry more.
        for (const QByteArray& name : c.mOwn)
        {
            // indexOf gives -1 for a missing name and 0 is objectName's place, so "greater than 0"
            // checks both that the role exists and that it follows objectName.
            EXPECT_GT(roles.indexOf(name), 0) << name.constData();
        }
    }
    // A channel carries many properties; the pages read these.
    const QList<QByteArray> channel = PropertyRoles<cChannel>();
    // value(0) gives an empty name when the list is empty, so this fails cleanly without a check
    // beforehand.
    EXPECT_EQ("objectName", channel.value(0));
    for (const char* name : {"name", "shortName", "channelNumber", "channelType", "isMain", "isValid", "isSIPSafe"})
    {
        EXPECT_TRUE(channel.contains(name)) << name;
    }
}

TEST(SetupListModelsTest, ModelsStaySoundThroughEveryEditThePagesMake)
{
    QObject owner;
    // The soft keys and the layer strips: filled at once, then edited one row at a time.
    auto* const keys = new QQmlObjectListModel<cSoftKey>(&owner);
    auto* const strips = new QQmlObjectListModel<cChannelStrip>(&owner);
    // The testers are attached while the models are empty, so the first insertions are checked
    // too. In Fatal mode an inconsistency ends the whole program, not just this test. Being
    // declared after the owner, the testers are destroyed before the models it holds.
    QAbstractItemModelTester keysTester(keys, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester stripsTester(strips, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QList<cSoftKey*> fill;
    for (int i = 0; i < 6; ++i)
    {
        fill.append(new cBareSoftKey(QString("Key %1").arg(i + 1)));
        // The strips go in one by one while the keys are gathered for a single append, so both
        // ways of filling a model are covered.
        strips->append(new cChannelStrip(i, cMultiChannelStripBackEndPtr(), nullptr));
    }
    keys->append(fill);
    ASSERT_EQ(6, keys->count());
    // The role is found by name, so the check survives a reordering of the properties: with "name"
    // at index 1, for example, it would read Qt::UserRole + 2.
    EXPECT_EQ("Key 1", keys->data(keys->index(0), kFirstPropertyRole + PropertyRoles<cSoftKey>().indexOf("name"))
                           .toString());
    // The edits touch the middle, both ends and an inner row. The count goes 6, 7 after the
    // insert, 7 after the move, 6 after the remove and 7 after the prepend.
    keys->insert(2, new cBareSoftKey("Inserted"));
    keys->move(0, 6);
    keys->remove(3);
    keys->prepend(new cBareSoftKey("First"));
    EXPECT_EQ(7, keys->count());
    EXPECT_EQ(QStringLiteral("First"), keys->at(0)->GetName());
    // Strips 0 1 2 3 4 5 become 5 0 1 2 3 4, and removing row 1 takes out strip 0. That leaves 5 1
    // 2 3 4: five rows, headed by the strip whose index is 5.
    strips->move(5, 0);
    strips->remove(1);
    EXPECT_EQ(5, strips->at(0)->GetStripIndex());
    EXPECT_EQ(5, strips->count());
    // The "qtObject" role hands out the row's object itself, so the pointer must equal the one
    // at() returns.
    const QVariant item = strips->data(strips->index(0), Qt::UserRole);
    EXPECT_EQ(static_cast<QObject*>(strips->at(0)), item.value<QObject*>());
    // Both models still hold rows here, seven and five, so the testers watch a real removal and
    // not a clear of an empty list.
    keys->clear();
    strips->clear();
    EXPECT_EQ(0, keys->count());
    EXPECT_EQ(0, strips->count());
}
