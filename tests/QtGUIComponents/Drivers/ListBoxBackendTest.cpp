// The list-box back ends over a real registry, ticks and system builder: the base's texts, index
// and items, each item kind's row values and data, rows counted in a byte, the driver linked by
// name to a probe engine object, and the QML-declared back end's rebuilds seen from C++.
#include "tests/QtGUIComponents/Drivers/DriverTestSupport.h"
#include "tests/QtGUIComponents/ProbeEngineParameters.h"

#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/Drivers/QtSignalSlotListBoxDriver.h"
#include "QtGUIComponents/QQmlVariantListModel.h"
#include "QtGUIComponents/qml/QmlListBoxBackend.h"

#include "JVNet/Core/RegistryRouter.h"

#include <QJSEngine>
#include <QPointer>
#include <QSignalSpy>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// Checks how a list-box back end maps between three things: the row, the byte its driver carries,
// and the item the row stands for. Most tests set one of them and read the others, running queued
// signals or settling the registry where the change arrives through the driver. The linked test
// adds a probe object, so the byte travels between list and engine in both directions. The last
// test drives the QML wrapper, which replaces its whole back end when texts and data fit together.
constexpr UWORD kState = 0x1000;

enum eProbeChoice : int
{
    CHOICE_A = 0,
    CHOICE_B = 1,
    CHOICE_C = 2,
    CHOICE_D = 3,
    // Does not fit in a byte: its low byte is 0, the same as CHOICE_A, while the item itself stays
    // 256.
    CHOICE_WIDE = 256,
};

// The preamp page's source rows: 0 to 7, 9 to 15, then 8.
enum eProbeSource : int
{
    SOURCE_0 = 0,
    SOURCE_8 = 8,
    SOURCE_15 = 15,
};

QStringList Texts(int count)
{
    QStringList texts;
    for (int i = 0; i < count; ++i)
    {
        texts.append(QString("Row %1").arg(i));
    }
    return texts;
}

// Reads each value by making its row current, so it moves the list and leaves it on the last row
// asked for. The const_cast is needed for that reason.
std::vector<int> RowValues(const cQtListBoxBackendBase& list, int rows)
{
    std::vector<int> values;
    for (int row = 0; row < rows; ++row)
    {
        const_cast<cQtListBoxBackendBase&>(list).setCurrentIndex(row);
        values.push_back(list.GetValue());
    }
    return values;
}

class ListBoxBackendTest : public cDriverTest
{
};

TEST_F(ListBoxBackendTest, TheBaseShowsItsTextsAndTheRowOfTheDriversValue)
{
    cQtListBoxBackend<eProbeChoice> list("List Test Choice", {"A", "B", "C"}, {CHOICE_A, CHOICE_B, CHOICE_C},
                                         nullptr);
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetDescriptions(), (QStringList{"A", "B", "C"}));
    QQmlVariantListModel* model = list.GetDescriptionsModel();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->parent(), &list);
    EXPECT_EQ(model->get(1), QVariant(QString("B")));
    EXPECT_EQ(list.GetDriver()->parent(), &list);
    EXPECT_EQ(list.GetCurrentIndex(), 0) << "the first row at first";
    EXPECT_EQ(list.GetCurrentDescription(), QString("A"));

    // Made before the changes, so the count of 2 below stands for the moves to row 2 and to row 1;
    // the ignored 9 adds none.
    QSignalSpy changed(&list, &cQtListBoxBackendBase::currentIndexChanged);
    list.setCurrentIndex(2);
    EXPECT_EQ(list.GetCurrentDescription(), QString("C"));
    EXPECT_EQ(list.data(), QVariant(int(CHOICE_C)));
    list.setValue(UBYTE(CHOICE_B));
    EXPECT_EQ(list.GetCurrentIndex(), 1);
    list.setValue(9);
    EXPECT_EQ(list.GetCurrentIndex(), 1) << "a value no row holds is ignored";
    EXPECT_EQ(changed.count(), 2);
    // Ignoring an unknown value is not an error and leaves no trace either.
    EXPECT_EQ(mErrors.Total(), 0);
}

TEST_F(ListBoxBackendTest, AnIndexPastTheTextsReadsAnEmptyDescriptionWithItsTrace)
{
    // Four values, three texts: the fourth row has no text.
    cQtListBoxBackend<UBYTE> list("List Test Short Texts", {"One", "Two", "Three"}, {5, 6, 7, 8}, nullptr);
    list.setCurrentIndex(3);
    ASSERT_EQ(list.GetCurrentIndex(), 3);
    // Drops what was recorded so far, so the count below belongs to the one description read.
    mErrors.Take();
    EXPECT_EQ(list.GetCurrentDescription(), QString());
    EXPECT_EQ(mErrors.Count("List box index out of range"), 1);
    EXPECT_EQ(list.data(), QVariant(8)) << "the row still has its item";

    // A received value that no row holds: no row is current, nothing to name, no fault.
    Send(list.GetDriver()->GetAudioObject(), kState, Bytes({200}));
    // The index follows a received value through a queued signal, so it is still the old one until
    // events have run.
    RunEvents();
    EXPECT_EQ(list.GetCurrentIndex(), -1);
    mErrors.Take();
    EXPECT_EQ(list.GetCurrentDescription(), QString());
    EXPECT_EQ(mErrors.Total(), 0);
}

TEST_F(ListBoxBackendTest, AddedRowsTakeTheirValuesAndClearEmptiesBoth)
{
    cQtListBoxBackend<UBYTE> list("List Test Added", {}, {}, nullptr);
    EXPECT_EQ(list.GetCount(), 0);
    // With no rows there is no first row to start on, so the index is -1 and not 0.
    EXPECT_EQ(list.GetCurrentIndex(), -1);
    QSignalSpy changed(&list, &cQtListBoxBackendBase::currentIndexChanged);
    list.AppendItem("First");
    list.AppendItem("Second");
    list.AddItem(40, "Forty");
    EXPECT_EQ(changed.count(), 3) << "count is announced with the index";
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetDriver()->GetCount(), 3);
    // AppendItem uses the row number as the value, giving 0 and 1, while AddItem takes the one it
    // is given. This call also leaves row 2 current, so the setValue(1) that follows is a real
    // change.
    EXPECT_EQ(RowValues(list, 3), (std::vector<int>{0, 1, 40}));
    list.setValue(1);
    EXPECT_EQ(list.GetCurrentDescription(), QString("Second"));
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.GetDriver()->GetCount(), 0);
    EXPECT_EQ(list.GetCurrentIndex(), -1);
    // The model is checked as well as the count, because views read their rows from it.
    EXPECT_EQ(list.GetDescriptionsModel()->count(), 0);
}

TEST_F(ListBoxBackendTest, EachItemKindHandsTheBaseItsValuesAndGivesItsData)
{
    // Used in two rows of the variant case, so that equal items are seen to get different values.
    // It outlives the lists, which hold only its pointer.
    QObject object;
    struct sCase
    {
        const char* mWhat;
        // Hands ownership to the caller: the lists are made without a parent, and the loop puts
        // each in a unique_ptr.
        std::function<cQtListBoxBackendBase*()> mMake;
        std::vector<int> mValues;
        QVariantList mData;
        // A row past the last, and no row current.
        QVariant mEmpty;
    };
    const sCase cases[] = {
        {"bytes 10, 20, 30: the row numbers", [] { return new cQtListBoxBackend<UBYTE>("", Texts(3), {10, 20, 30}, nullptr); },
         {0, 1, 2}, {10, 20, 30}, QVariant(0)},
        {"an enumeration: value and data agree",
         [] {
             return new cQtListBoxBackend<eProbeChoice>("", Texts(4), {CHOICE_A, CHOICE_B, CHOICE_C, CHOICE_D}, nullptr);
         },
         {0, 1, 2, 3}, {0, 1, 2, 3}, QVariant(0)},
        {"an enumerator of 256: byte 0, datum 256",
         [] { return new cQtListBoxBackend<eProbeChoice>("", Texts(2), {CHOICE_B, CHOICE_WIDE}, nullptr); },
         {1, 0}, {1, 256}, QVariant(0)},
        {"variants: numbers give themselves, others count",
         [&object] {
             // The 258 is cut to its low byte, 258 - 256 = 2, and the text "7" converts to 7. The
             // objects are counted as 0 and 1, while "abc" gives 0 without using up a number, as
             // the second object still gets 1. Values may therefore repeat, but dataAt goes by row
             // and returns each item unchanged.
             return new cQtListBoxBackend<QVariant>(
                 "", Texts(6),
                 {QVariant(1), QVariant::fromValue(&object), QVariant(258), QVariant(QString("7")),
                  QVariant(QString("abc")), QVariant::fromValue(&object)},
                 nullptr);
         },
         {1, 0, 2, 7, 0, 1},
         {QVariant(1), QVariant::fromValue(&object), QVariant(258), QVariant(QString("7")), QVariant(QString("abc")),
          QVariant::fromValue(&object)},
         QVariant()},
    };
    for (const sCase& row : cases)
    {
        std::unique_ptr<cQtListBoxBackendBase> list(row.mMake());
        const int rows = int(row.mData.size());
        EXPECT_EQ(RowValues(*list, rows), row.mValues) << row.mWhat;
        for (int i = 0; i < rows; ++i)
        {
            EXPECT_EQ(list->dataAt(i), row.mData[i]) << row.mWhat << ", row " << i;
        }
        // For bytes and enumerations the fallback is 0, which can equal a real item; only the
        // variant kind answers with an invalid QVariant.
        EXPECT_EQ(list->dataAt(rows), row.mEmpty) << row.mWhat << ", past the last row";
        EXPECT_EQ(list->dataAt(-1), row.mEmpty) << row.mWhat << ", row -1 is row 255";
        // A byte no row holds: no row is current.
        list->GetDriver()->WriteSwitch(99);
        // WriteSwitch changes the driver's byte, and the list drops its current row only when the
        // queued signal runs.
        RunEvents();
        ASSERT_EQ(list->GetCurrentIndex(), -1) << row.mWhat;
        EXPECT_EQ(list->data(), row.mEmpty) << row.mWhat << ", no current row";
        // Compares validity separately, so that an invalid variant and a variant holding 0 cannot
        // pass for each other.
        EXPECT_EQ(list->data().isValid(), row.mEmpty.isValid()) << row.mWhat;
    }
}

TEST_F(ListBoxBackendTest, RowsAreCountedInAByte)
{
    // The preamp page's source list: 8 is the last row.
    QList<eProbeSource> sources;
    // Moving 8 to the end makes row and value differ from row 8 on: row 8 holds 9, row 14 holds 15
    // and row 15 holds 8.
    for (int value : {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15, 8})
    {
        sources.append(eProbeSource(value));
    }
    cQtListBoxBackend<eProbeSource> list("", Texts(16), sources, nullptr);
    EXPECT_EQ(list.dataAt(15), QVariant(int(SOURCE_8)));
    EXPECT_EQ(list.dataAt(8), QVariant(9));
    EXPECT_EQ(list.dataAt(16), QVariant(int(SOURCE_0))) << "past the last: the same as row 0";
    EXPECT_EQ(list.dataAt(257), QVariant(1)) << "257 is row 1";
    list.setValue(UBYTE(SOURCE_8));
    // Looks the row up by value: 8 is found in row 15, not in row 8.
    EXPECT_EQ(list.GetCurrentIndex(), 15);
    EXPECT_EQ(list.GetTypedValue(), SOURCE_8);

    // 300 rows: the 257th item takes row 0's place, dataAt(300) reads row 44.
    QList<UBYTE> bytes;
    for (int i = 0; i < 300; ++i)
    {
        // Repeats after 200 so that items 256 apart differ: item 0 is 0 and item 256 is 56, which
        // shows which of the two ended up in row 0.
        bytes.append(UBYTE(i % 200));
    }
    cQtListBoxBackend<UBYTE> wide("", Texts(300), bytes, nullptr);
    EXPECT_EQ(wide.dataAt(0), QVariant(56)) << "item 256 is 256 % 200";
    // 300 - 256 = 44, and no item 300 exists to take that row's place, so it still holds 44.
    EXPECT_EQ(wide.dataAt(300), QVariant(44));
    wide.setCurrentIndex(280);
    EXPECT_EQ(wide.GetCurrentIndex(), 24) << "row 280 holds the byte 24, first held by row 24";
}

TEST_F(ListBoxBackendTest, TheDriverFollowsAndSetsTheLinkedParameterByName)
{
    cProbeSwitch probe("Probe Engine Source Select");
    cQtListBoxBackend<UBYTE> list("List Test Linked", {"Ten", "Twenty", "Thirty"}, {0, 0, 0}, nullptr);
    // Bytes: the row numbers are the values, so the probe's 2 is the third row.
    probe.mSwitch = 2;
    QSignalSpy changed(&list, &cQtListBoxBackendBase::currentIndexChanged);
    // The probe already holds 2 while the list stands at row 0, so reaching row 2 proves that the
    // link fetched the value.
    list.Link("Probe Engine Source Select", kState, 0, 1);
    Settle();
    EXPECT_EQ(list.GetCurrentIndex(), 2) << "the current value is asked for at once";
    EXPECT_EQ(list.GetCurrentDescription(), QString("Thirty"));
    EXPECT_GE(changed.count(), 1);
    // Linking must not push the list's own starting value into the engine.
    EXPECT_TRUE(probe.mWrites.empty());

    list.setCurrentIndex(1);
    Settle();
    // Exactly one write over all of Settle's rounds, so the value coming back from the probe is
    // not sent again.
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{1})) << "two-way: the page's choice reaches the engine";

    list.Link("Probe Engine Source Select", kState, 255, 0);
    // The unlinking has to take effect before the probe changes, or the new value could still come
    // through.
    Settle();
    probe.mSwitch = 0;
    Settle();
    EXPECT_EQ(list.GetCurrentIndex(), 1) << "unlinked, it no longer follows";

    // Reverse: the list sets the engine's parameter.
    probe.mWrites.clear();
    // The list has not moved since the last write and the record was just cleared, so the expected
    // 1 can come only from making this link.
    list.ReverseLink("Probe Engine Source Select", kState, 0, 1, false);
    Settle();
    EXPECT_EQ(probe.mWrites, (std::vector<UBYTE>{1})) << "the list's current value is sent at once";

    const std::string name = "List Test Linked";
    // Shows that the name was registered at first; otherwise the missing handle after the
    // destruction would prove nothing.
    EXPECT_NE(gRegistryRouter->GetHandle(name.c_str()), kNoHandle);
    list.DestroyDriver();
    // The second call checks that destroying twice does no harm.
    list.DestroyDriver();
    EXPECT_EQ(gRegistryRouter->GetHandle(name.c_str()), kNoHandle);
    EXPECT_EQ(list.GetDriver()->GetAudioObject(), nullptr);
}

TEST_F(ListBoxBackendTest, TheDeclaredListBoxRebuildsOnlyFromAnArrayAsLongAsTheTexts)
{
    // As the touch screen registers it, for the signal's argument.
    qRegisterMetaType<cQtListBoxBackend<QVariant>*>("cQtListBoxBackend<QVariant>*");
    QJSEngine engine;
    cQmlListBoxBackend backend;
    // A QPointer turns null when its object is deleted, which lets the test see when the replaced
    // list really goes.
    QPointer<cQtListBoxBackendBase> empty = backend.GetDriver();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->GetCount(), 0);
    EXPECT_EQ(empty->GetDriver()->GetAudioObject(), nullptr) << "linked to nothing, named nothing";
    QSignalSpy rebuilt(&backend, &cQmlListBoxBackend::driverChanged);
    QSignalSpy data(&backend, &cQmlListBoxBackend::dataChanged);

    backend.setDescriptionsProperty({"1", "2", "4"});
    // The last of these is a plain object, which is a JavaScript object like an array but must
    // still be refused.
    for (const QJSValue& ignored : {QJSValue(3), QJSValue("text"), QJSValue(QJSValue::NullValue), engine.newObject()})
    {
        backend.setDataProperty(ignored);
    }
    EXPECT_EQ(data.count(), 0) << "nothing but an array is taken";
    EXPECT_EQ(backend.GetDriver(), empty);

    QJSValue two = engine.newArray(2);
    two.setProperty(0, 1);
    two.setProperty(1, 2);
    backend.setDataProperty(two);
    // The array is accepted and announced although it is too short to build from: three texts need
    // three items.
    EXPECT_EQ(data.count(), 1);
    EXPECT_EQ(rebuilt.count(), 0) << "three texts, two data";
    EXPECT_EQ(backend.GetDriver(), empty);

    QJSValue three = engine.newArray(3);
    three.setProperty(0, 1);
    three.setProperty(1, 2);
    three.setProperty(2, 4);
    backend.setDataProperty(three);
    ASSERT_EQ(rebuilt.count(), 1);
    cQtListBoxBackendBase* built = backend.GetDriver();
    EXPECT_EQ(rebuilt.at(0).at(0).value<QObject*>(), built);
    EXPECT_EQ(built->parent(), &backend);
    EXPECT_TRUE(empty != nullptr) << "the replaced driver lives until the event loop runs";
    RunEvents();
    // Deletions put off with deleteLater are not carried out by processEvents outside a running
    // event loop, so they are sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(empty == nullptr);
    built->setCurrentIndex(2);
    // The third item is the number 4, so its value is 4 and not the row number 2.
    EXPECT_EQ(built->GetValue(), 4);
    EXPECT_EQ(built->data(), QVariant(4));

    backend.setDescriptionsProperty({"1", "2", "4"});
    EXPECT_EQ(rebuilt.count(), 1) << "the same texts build nothing";
    backend.setDataProperty(three);
    // Two items, three items, and the same three again: each accepted array is announced, with no
    // comparison to the one before, unlike the texts.
    EXPECT_EQ(data.count(), 3);
    EXPECT_EQ(rebuilt.count(), 2) << "the same array again builds again";
    // The list replaced here stood at row 2, so the choice is not carried over to the new one.
    EXPECT_EQ(backend.GetDriver()->GetCurrentIndex(), 0) << "a new driver starts at its first row";
}
} // namespace
