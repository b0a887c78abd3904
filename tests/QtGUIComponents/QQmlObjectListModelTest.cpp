// The object list model in code: its roles, every edit as a table of cases with the notifications
// in the order they come (each edit also watched by Qt's model tester), the answers to what is not
// there, ownership, look-up by uid, items that change on another thread, and items heard through
// one connection to all their signals.
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "tests/QtGUIComponents/ObjectListModelItems.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/QtTestHelpers.h"
#include "tests/Support/RecordingEventLogger.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QThread>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The initialiser runs before main, so the environment is registered by the time the tests start.
// GoogleTest takes ownership of the new object; the pointer is kept only because a namespace-scope
// call needs a variable to initialise, hence maybe_unused.
[[maybe_unused]] ::testing::Environment* const gQtEnvironment =
    ::testing::AddGlobalTestEnvironment(new cQtApplicationEnvironment("QtGUIComponentsQQmlObjectListModelTest"));

using tModel = QQmlObjectListModel<cListItem>;

// Every Qt message written while it lives, and every trace.
class cMessageCapture
{
public:
    // Only one capture may live at a time: Handle reaches it through the single static pointer,
    // and the destructor clears both that pointer and the event logger instance instead of putting
    // earlier ones back.
    cMessageCapture()
    {
        // Set before the handler is installed, because Handle dereferences sCapture on the first
        // message it gets.
        sCapture = this;
        mPrevious = qInstallMessageHandler(&Handle);
        cEventLoggerInterface::SetInstance(&mLogger);
    }
    ~cMessageCapture()
    {
        // Undone in the reverse order: the previous handler is back before sCapture becomes null,
        // so no message on this thread can reach Handle without a capture behind it.
        cEventLoggerInterface::SetInstance(nullptr);
        qInstallMessageHandler(mPrevious);
        sCapture = nullptr;
    }
    const std::vector<std::string>& Messages() const { return mMessages; }
    size_t Traces() const { return mLogger.Count(""); }

private:
    // Static because Qt takes a plain function pointer as its handler. The message is not passed
    // on to mPrevious, so while a capture lives the text ends up only in Messages(), as category
    // and text: "default: Can't have ...".
    static void Handle(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        sCapture->mMessages.push_back(std::string(context.category) + ": " + text.toStdString());
    }

    // The living capture, not owned; null when there is none.
    static cMessageCapture* sCapture;
    QtMessageHandler mPrevious = nullptr;
    cRecordingEventLogger mLogger;
    std::vector<std::string> mMessages;
};
cMessageCapture* cMessageCapture::sCapture = nullptr;

// The model's notifications as lines, each with the row count and the announced count seen as it
// is delivered.
class cNotificationLog
{
public:
    // The lambdas hold this and are connected without a context object, so they run at once,
    // inside the model's emit, and nothing disconnects them when the log ends. Declare the log
    // after its model, and let the model announce nothing once the log is gone.
    explicit cNotificationLog(QQmlObjectListModelBase& model) : mModel(model)
    {
        // Builds one slot for the four insert and remove signals, which share the parent, first,
        // last signature. The slot keeps the bare what pointer, so only string literals may be
        // passed.
        const auto rows = [this](const char* what) {
            return [this, what](const QModelIndex&, int first, int last) { Add(what, first, last); };
        };
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, rows("about to insert"));
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, rows("inserted"));
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, rows("about to remove"));
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, rows("removed"));
        // Only the first source row and the destination are logged. The destination follows Qt's
        // rule, the row before which the item is put, counted before the move: "about to move 0 3"
        // on ABCD gives BCAD.
        QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeMoved,
                         [this](const QModelIndex&, int first, int, const QModelIndex&, int to)
                         { Add("about to move", first, to); });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex&, int first, int, const QModelIndex&, int to)
                         { Add("moved", first, to); });
        QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [this] { Add("about to reset"); });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { Add("reset"); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& from, const QModelIndex& to, const QVector<int>& roles)
                         {
                             QString text;
                             for (const int role : roles)
                             {
                                 // Each role is followed by a space, and the last one is trimmed
                                 // off below: the roles 258 and 0 become "changed 0 0 roles 258
                                 // 0". The order is kept as the model sent it, so the expected
                                 // lines depend on it.
                                 text += QString::number(role) + " ";
                             }
                             Add(QString("changed %1 %2 roles %3").arg(from.row()).arg(to.row()).arg(text.trimmed()));
                         });
        QObject::connect(&model, &QQmlObjectListModelBase::countChanged, [this] { Add("count"); });
    }
    const std::vector<std::string>& Lines() const { return mLines; }
    void Clear() { mLines.clear(); }

private:
    void Add(const char* what, int first, int last) { Add(QString("%1 %2 %3").arg(what).arg(first).arg(last)); }
    void Add(const QString& what)
    {
        // rowCount() and count() are both read at the moment of delivery, because they differ for
        // a while: after a row is appended to two, "inserted" sees 3 rows but still a count of 2,
        // and only the "count" line sees 3 and 3. Reading them later would hide that order.
        mLines.push_back(QString("%1, rows %2 count %3").arg(what).arg(mModel.rowCount()).arg(mModel.count()).toStdString());
    }

    QQmlObjectListModelBase& mModel;
    std::vector<std::string> mLines;
};

// The items' names in row order.
QString Names(const tModel& model)
{
    QString names;
    for (cListItem* item : model)
    {
        names += item->name();
    }
    return names;
}

// A model of the items named by the letters, children of owner.
void Fill(tModel& model, QObject& owner, const QString& letters)
{
    // The items already have a parent, so the model does not adopt them and they outlive their
    // removal from it. The tests declare owner before the model, so that the model is destroyed
    // first and no item dies under it.
    for (const QChar letter : letters)
    {
        model.append(new cListItem(letter, &owner));
    }
}

// ---------------------------------------------------------------- roles

TEST(QQmlObjectListModelTest, RolesAreTheItemClassPropertiesAfterQtObject)
{
    tModel model;
    // 256 is Qt::UserRole and holds the item itself. A property's role is 257 plus its index in
    // the meta-object, and QObject's own objectName has index 0; name, at index 1, is therefore
    // 258.
    const QHash<int, QByteArray> expected{{256, "qtObject"}, {257, "objectName"}, {258, "name"},
                                          {259, "uid"},      {260, "value"},      {261, "twice"},
                                          {262, "fixed"}};
    EXPECT_EQ(model.roleNames(), expected);
    EXPECT_EQ(model.roleForName("qtObject"), 256);
    EXPECT_EQ(model.roleForName("name"), 258);
    EXPECT_EQ(model.roleForName("display"), -1);
    EXPECT_EQ(model.roleForName("nothing"), -1);

    // A subclass's model adds its own properties after the inherited ones.
    QQmlObjectListModel<cDerivedListItem> derived;
    EXPECT_EQ(derived.roleNames().value(263), "extra");
    EXPECT_EQ(derived.roleNames().value(258), "name");
}

// Runs a model without a display name beside one that names "name", so that each check shows what
// the constructor argument alone changes.
TEST(QQmlObjectListModelTest, DisplayRoleIsThereOnlyWhenNamed)
{
    QObject owner;
    tModel plain;
    tModel shown(nullptr, "name");
    for (tModel* model : {&plain, &shown})
    {
        Fill(*model, owner, "A");
    }
    EXPECT_FALSE(plain.roleNames().contains(Qt::DisplayRole));
    EXPECT_FALSE(plain.data(plain.index(0), Qt::DisplayRole).isValid());
    EXPECT_EQ(shown.roleNames().value(Qt::DisplayRole), "display");
    EXPECT_EQ(shown.data(shown.index(0), Qt::DisplayRole).toString(), "A");
    // Writing the display role writes the property it stands for, which the item's own name
    // confirms on the next line.
    EXPECT_TRUE(shown.setData(shown.index(0), "B", Qt::DisplayRole));
    EXPECT_EQ(shown.at(0)->name(), "B");

    // Logged only from here on, so the setData above leaves no line in shownLog.
    cNotificationLog plainLog(plain);
    cNotificationLog shownLog(shown);
    plain.at(0)->setName("C");
    shown.at(0)->setName("C");
    shown.at(0)->setValue(4);
    // With a display name, a change of name announces 258 and then 0, which is Qt::DisplayRole, in
    // one notification. The change of value carries 260 and 261 without 0, since the display role
    // follows only the named property.
    EXPECT_EQ(plainLog.Lines(), std::vector<std::string>({"changed 0 0 roles 258, rows 1 count 1"}));
    EXPECT_EQ(shownLog.Lines(), std::vector<std::string>({"changed 0 0 roles 258 0, rows 1 count 1",
                                                           "changed 0 0 roles 260 261, rows 1 count 1"}));
}

// Thousands of models of one class are made at start-up: they hold one copy of the roles, not one each.
TEST(QQmlObjectListModelTest, ModelsOfOneClassAndNamesShareOneCopyOfTheirRoles)
{
    QObject owner;
    tModel first;
    tModel second;
    tModel shown(nullptr, "name");
    tModel shownToo(nullptr, "name");
    tModel byUid(nullptr, QByteArray(), "uid");
    // isSharedWith is true only when both hashes point at the same data; comparing them for
    // equality would also pass if every model built its own copy.
    EXPECT_TRUE(first.roleNames().isSharedWith(second.roleNames()));
    EXPECT_TRUE(shown.roleNames().isSharedWith(shownToo.roleNames()));
    EXPECT_FALSE(first.roleNames().isSharedWith(shown.roleNames()));
    // A uid name adds no role, so the content is the same as without it. Only equality is asked
    // here, not sharing.
    EXPECT_EQ(byUid.roleNames(), first.roleNames());

    // What the models share is never changed by one of them: each still announces its own rows.
    for (tModel* model : {&first, &second, &shown, &shownToo})
    {
        Fill(*model, owner, "A");
    }
    cNotificationLog firstLog(first);
    cNotificationLog shownLog(shown);
    // The changes go to the second model of each pair first, and the first ones must stay silent:
    // the shared roles must not carry any link between an item and a model.
    second.at(0)->setName("B");
    shownToo.at(0)->setName("B");
    EXPECT_TRUE(firstLog.Lines().empty());
    EXPECT_TRUE(shownLog.Lines().empty());
    first.at(0)->setName("C");
    shown.at(0)->setName("C");
    EXPECT_EQ(firstLog.Lines(), std::vector<std::string>({"changed 0 0 roles 258, rows 1 count 1"}));
    EXPECT_EQ(shownLog.Lines(), std::vector<std::string>({"changed 0 0 roles 258 0, rows 1 count 1"}));
}

// Models are made on more than one thread: those made at once, for a class never seen before, agree.
TEST(QQmlObjectListModelTest, ModelsMadeOnSeveralThreadsAtOnceHaveTheSameRoles)
{
    constexpr int kThreads = 4;
    // Sized up front, so that each thread writes its own element and the vector is not resized
    // while they run; that is why no lock is needed.
    std::vector<QHash<int, QByteArray>> roles(kThreads);
    std::vector<std::unique_ptr<QThread>> threads;
    for (int i = 0; i < kThreads; ++i)
    {
        threads.emplace_back(QThread::create([&roles, i] {
            // No other test in this file makes a model of this class with these two names, so the
            // threads are the first here to ask for this combination. The model lives and dies on
            // its thread; only the copied hash leaves it.
            QQmlObjectListModel<cDerivedListItem> model(nullptr, "name", "uid");
            roles[size_t(i)] = model.roleNames();
        }));
        threads.back()->start();
    }
    for (const std::unique_ptr<QThread>& thread : threads)
    {
        // roles may be read only after every thread has finished, so a thread that times out ends
        // the test here rather than letting the loop below read an element still being written.
        ASSERT_TRUE(thread->wait(10000));
    }
    QQmlObjectListModel<cDerivedListItem> here(nullptr, "name", "uid");
    for (const QHash<int, QByteArray>& made : roles)
    {
        EXPECT_EQ(made, here.roleNames());
    }
    EXPECT_EQ(here.roleNames().value(Qt::DisplayRole), "display");
    EXPECT_EQ(here.roleNames().value(263), "extra");
}

// The properties with roles 260 and 261 share one notify signal, so a single setValue gives one
// notification with both roles, not two. The second is computed from the first: a value of 5 reads
// back as 10.
TEST(QQmlObjectListModelTest, PropertiesSharingANotifySignalAllChangeWithIt)
{
    QObject owner;
    tModel model;
    Fill(model, owner, "A");
    cNotificationLog log(model);
    model.at(0)->setValue(5);
    ASSERT_EQ(log.Lines(), std::vector<std::string>({"changed 0 0 roles 260 261, rows 1 count 1"}));
    EXPECT_EQ(model.data(model.index(0), 261).toInt(), 10);
}

TEST(QQmlObjectListModelTest, BlacklistedNameIsWarnedOfAndItsNumberLeftUnused)
{
    // Two rounds, because models of one class share their roles: the warning must come with each
    // construction, not only with the one that first works the roles out. The capture is made anew
    // in each round, so each must hold exactly one message.
    for (int construction = 1; construction <= 2; ++construction)
    {
        cMessageCapture capture;
        QQmlObjectListModel<cIndexedItem> model;
        EXPECT_EQ(capture.Messages(), std::vector<std::string>(
                                          {"default: Can't have \"index\" as a role name in QQmlObjectListModel<cIndexedItem>"}))
            << "construction " << construction;
        // The refused property keeps its place in the numbering: first is 258, index would have
        // been 259, and after stays 260. Closing the gap would break the rule that a role is 257
        // plus the property's index.
        EXPECT_EQ(model.roleForName("first"), 258);
        EXPECT_EQ(model.roleForName("index"), -1);
        EXPECT_EQ(model.roleForName("after"), 260);
        EXPECT_FALSE(model.roleNames().contains(259));
    }
    EXPECT_EQ(QQmlObjectListModel<cIndexedItem>::CLASS_NAME(), "QQmlObjectListModel<cIndexedItem>");
}

// ---------------------------------------------------------------- edits

struct sEditCase
{
    // Also the name of the generated test, so it must be unique and made of letters and digits.
    const char* mName;
    // The starting rows, one item per letter, all children of owner.
    const char* mStart;
    // The edit under test. The owner is passed so that an item the model is expected to refuse can
    // be given a parent that deletes it.
    std::function<void(tModel&, QObject& owner)> mEdit;
    const char* mEnd;
    // Every line the log must hold after the edit, in order; an empty list demands silence.
    std::vector<std::string> mNotifications;
};

class QQmlObjectListModelEditTest : public ::testing::TestWithParam<sEditCase>
{
};

// Runs one row of kEditCases: fill, edit under watch, then compare names, notifications and
// messages. A new kind of edit needs only a new row in the table.
TEST_P(QQmlObjectListModelEditTest, NotifiesInOrderAndKeepsTheModelSound)
{
    const sEditCase& edit = GetParam();
    QObject owner;
    tModel model;
    Fill(model, owner, edit.mStart);
    // Capture and log start after Fill, so the rows put in for the start are not part of what is
    // compared.
    cMessageCapture capture;
    cNotificationLog log(model);
    {
        // In Warning mode the tester writes each broken model rule as a Qt message, which the
        // capture collects and the check on Messages() turns into a failure. It must therefore
        // live inside the capture's lifetime, and it connects after the log.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        edit.mEdit(model, owner);
    }
    EXPECT_EQ(Names(model), edit.mEnd);
    EXPECT_EQ(log.Lines(), edit.mNotifications);
    // count() lags behind rowCount() during an edit, but the two must agree again once it is over.
    EXPECT_EQ(model.count(), model.rowCount());
    // The tester's findings, and any trace, are faults: nothing in the edits is reported.
    EXPECT_EQ(capture.Messages(), std::vector<std::string>());
    EXPECT_EQ(capture.Traces(), 0u);
}

// Makes an item without a parent, which the model adopts when it takes it in. For an item the
// model refuses, nobody would delete it, so those cases construct theirs with the owner as parent.
cListItem* NewItem(const char* name) { return new cListItem(name); }

// The patterns to keep: an insert or a removal sends its pair of row signals first and the count
// last; clear sends the count inside the reset; a move sends no count; a replacement is only a
// change of role 256. The casts to QObject* choose the overload that takes any object, where the
// item's class is checked at run time.
const sEditCase kEditCases[] = {
    {"AppendAnnouncesTheCountAfterTheRows", "AB", [](tModel& m, QObject&) { m.append(NewItem("C")); }, "ABC",
     {"about to insert 2 2, rows 2 count 2", "inserted 2 2, rows 3 count 2", "count, rows 3 count 3"}},
    {"AppendThroughTheSlot", "AB", [](tModel& m, QObject&) { m.append(static_cast<QObject*>(NewItem("C"))); },
     "ABC", {"about to insert 2 2, rows 2 count 2", "inserted 2 2, rows 3 count 2", "count, rows 3 count 3"}},
    {"AppendOfASubclassItem", "A", [](tModel& m, QObject&) { m.append(static_cast<QObject*>(new cDerivedListItem("D"))); },
     "AD", {"about to insert 1 1, rows 1 count 1", "inserted 1 1, rows 2 count 1", "count, rows 2 count 2"}},
    {"AppendToAnEmptyModel", "", [](tModel& m, QObject&) { m.append(NewItem("A")); }, "A",
     {"about to insert 0 0, rows 0 count 0", "inserted 0 0, rows 1 count 0", "count, rows 1 count 1"}},
    {"Prepend", "AB", [](tModel& m, QObject&) { m.prepend(NewItem("P")); }, "PAB",
     {"about to insert 0 0, rows 2 count 2", "inserted 0 0, rows 3 count 2", "count, rows 3 count 3"}},
    {"InsertInTheMiddle", "AB", [](tModel& m, QObject&) { m.insert(1, NewItem("I")); }, "AIB",
     {"about to insert 1 1, rows 2 count 2", "inserted 1 1, rows 3 count 2", "count, rows 3 count 3"}},
    {"InsertPastTheEndAppends", "AB", [](tModel& m, QObject&) { m.insert(9, NewItem("I")); }, "ABI",
     {"about to insert 2 2, rows 2 count 2", "inserted 2 2, rows 3 count 2", "count, rows 3 count 3"}},
    {"InsertBeforeTheStartPrepends", "AB", [](tModel& m, QObject&) { m.insert(-3, NewItem("I")); }, "IAB",
     {"about to insert 0 0, rows 2 count 2", "inserted 0 0, rows 3 count 2", "count, rows 3 count 3"}},
    {"AppendOfNullDoesNothing", "AB", [](tModel& m, QObject&) { m.append(static_cast<cListItem*>(nullptr)); }, "AB", {}},
    {"AppendOfNullThroughTheSlotDoesNothing", "AB", [](tModel& m, QObject&) { m.append(static_cast<QObject*>(nullptr)); },
     "AB", {}},
    {"AppendOfAForeignClassDoesNothing", "AB", [](tModel& m, QObject& o) { m.append(new cForeignItem(&o)); }, "AB", {}},
    {"PrependAndInsertOfAForeignClassDoNothing", "AB",
     [](tModel& m, QObject& o) {
         // Neither call may send even the "about to" signal: the class has to be checked before an
         // insertion is begun.
         m.prepend(new cForeignItem(&o));
         m.insert(1, new cForeignItem(&o));
     },
     "AB", {}},
    {"RemoveByRow", "ABC", [](tModel& m, QObject&) { m.remove(1); }, "AC",
     {"about to remove 1 1, rows 3 count 3", "removed 1 1, rows 2 count 3", "count, rows 2 count 2"}},
    {"RemoveByItem", "ABC", [](tModel& m, QObject&) { m.remove(m.at(2)); }, "AB",
     {"about to remove 2 2, rows 3 count 3", "removed 2 2, rows 2 count 3", "count, rows 2 count 2"}},
    {"RemoveOfRowsOutsideDoesNothing", "ABC",
     [](tModel& m, QObject&) {
         // Three rows, so 0 to 2 are valid: 3 is the first row past the end, 5 lies further out
         // and -1 lies before the start.
         m.remove(5);
         m.remove(3);
         m.remove(-1);
     },
     "ABC", {}},
    {"RemoveOfAnItemNotThereDoesNothing", "ABC", [](tModel& m, QObject& o) { m.remove(new cListItem("X", &o)); }, "ABC", {}},
    {"RemoveOfNullOrAForeignClassDoesNothing", "ABC",
     [](tModel& m, QObject& o) {
         m.remove(static_cast<QObject*>(nullptr));
         m.remove(new cForeignItem(&o));
     },
     "ABC", {}},
    {"ClearAnnouncesTheCountBeforeTheResetEnds", "AB", [](tModel& m, QObject&) { m.clear(); }, "",
     {"about to reset, rows 2 count 2", "count, rows 0 count 0", "reset, rows 0 count 0"}},
    {"ClearOfAnEmptyModelDoesNothing", "", [](tModel& m, QObject&) { m.clear(); }, "", {}},
    {"MoveDown", "ABCD", [](tModel& m, QObject&) { m.move(0, 3); }, "BCAD",
     {"about to move 0 3, rows 4 count 4", "moved 0 3, rows 4 count 4"}},
    {"MoveUp", "ABCD", [](tModel& m, QObject&) { m.move(3, 1); }, "ADBC",
     {"about to move 3 1, rows 4 count 4", "moved 3 1, rows 4 count 4"}},
    {"MoveToTheEnd", "ABCD", [](tModel& m, QObject&) { m.move(1, 4); }, "ACDB",
     {"about to move 1 4, rows 4 count 4", "moved 1 4, rows 4 count 4"}},
    {"MoveOntoItselfDoesNothing", "ABCD",
     [](tModel& m, QObject&) {
         // The destination is the row before which the item goes, so both 1 and 2 leave row 1
         // where it is. Qt's beginMoveRows refuses such a destination, so the model must not start
         // a move for it.
         m.move(1, 1);
         m.move(1, 2);
     },
     "ABCD", {}},
    {"MoveOfRowsOutsideDoesNothing", "ABCD",
     [](tModel& m, QObject&) {
         // Four rows: the source may be 0 to 3 and the destination 0 to 4, since 4 means the end.
         // Each call breaks exactly one of these limits.
         m.move(4, 0);
         m.move(-1, 2);
         m.move(0, 5);
         m.move(2, -1);
     },
     "ABCD", {}},
    {"ReplaceChangesTheObjectRoleOfItsRow", "ABC", [](tModel& m, QObject&) { m.replace(1, NewItem("R")); }, "ARC",
     {"changed 1 1 roles 256, rows 3 count 3"}},
    {"ReplaceThroughTheSlot", "ABC", [](tModel& m, QObject&) { m.replace(0, static_cast<QObject*>(NewItem("R"))); },
     "RBC", {"changed 0 0 roles 256, rows 3 count 3"}},
    {"ReplaceOfNothingValidDoesNothing", "ABC",
     [](tModel& m, QObject& o) {
         // In turn: a row past the end, a row before the start, no item, an item of another class,
         // and the item that is already there. The last would be a change that changes nothing, so
         // it is not announced either.
         m.replace(3, new cListItem("X", &o));
         m.replace(-1, new cListItem("Y", &o));
         m.replace(1, static_cast<cListItem*>(nullptr));
         m.replace(1, new cForeignItem(&o));
         m.replace(1, m.at(1));
     },
     "ABC", {}},
    {"PropertyChangeOfAnItem", "ABC", [](tModel& m, QObject&) { m.at(2)->setName("Z"); }, "ABZ",
     {"changed 2 2 roles 258, rows 3 count 3"}},
    {"SetDataChangesThroughTheItemSignal", "ABC",
     [](tModel& m, QObject&) { EXPECT_TRUE(m.setData(m.index(1), "S", m.roleForName("name"))); }, "ASC",
     {"changed 1 1 roles 258, rows 3 count 3"}},
    {"SetDataOfWhatCannotBeWrittenDoesNothing", "ABC",
     [](tModel& m, QObject&) {
         // Each call fails for one reason: the object role is not writable, twice and fixed cannot
         // be set, this model has no display name, 999 is no role, and the last two use a valid
         // role with an invalid index, as index(3) on three rows is invalid too.
         EXPECT_FALSE(m.setData(m.index(0), QVariant::fromValue<QObject*>(nullptr), 256));
         EXPECT_FALSE(m.setData(m.index(0), 9, m.roleForName("twice")));
         EXPECT_FALSE(m.setData(m.index(0), 9, m.roleForName("fixed")));
         EXPECT_FALSE(m.setData(m.index(0), "N", Qt::DisplayRole));
         EXPECT_FALSE(m.setData(m.index(0), "N", 999));
         EXPECT_FALSE(m.setData(m.index(3), "N", 258));
         EXPECT_FALSE(m.setData(QModelIndex(), "N", 258));
     },
     "ABC", {}},
    {"DestroyedItemLeavesTheList", "ABC", [](tModel& m, QObject&) { delete m.at(1); }, "AC",
     {"about to remove 1 1, rows 3 count 3", "removed 1 1, rows 2 count 3", "count, rows 2 count 2"}},
};

// ValuesIn copies the table during static initialisation, which runs from top to bottom within a
// file, so kEditCases has to stay above this line.
INSTANTIATE_TEST_SUITE_P(Edits, QQmlObjectListModelEditTest, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<sEditCase>& info) { return info.param.mName; });

// ---------------------------------------------------------------- answers to what is not there

TEST(QQmlObjectListModelTest, WhatIsNotThereIsAnsweredQuietly)
{
    QObject owner;
    tModel model;
    Fill(model, owner, "ABC");
    // Created after the model and not put into it, so neither object has a row to be found in.
    cForeignItem foreign;
    cListItem outside("X");
    cMessageCapture capture;

    // For a row outside the list index() returns an invalid index, so these two calls check data()
    // with no row at all, and the two after them a valid row with a role this model lacks.
    EXPECT_FALSE(model.data(model.index(3), 258).isValid());
    EXPECT_FALSE(model.data(model.index(-1), 258).isValid());
    EXPECT_FALSE(model.data(model.index(0), 999).isValid());
    EXPECT_FALSE(model.data(model.index(0), Qt::DisplayRole).isValid());
    EXPECT_EQ(model.data(model.index(0), 256).value<QObject*>(), model.at(0));
    EXPECT_EQ(model.data(model.index(0), 262).toInt(), 7);
    EXPECT_EQ(model.get(3), nullptr);
    EXPECT_EQ(model.get(-1), nullptr);
    EXPECT_EQ(model.get(1), model.at(1));
    EXPECT_EQ(model.at(3), nullptr);
    // No uid role: nothing is found by uid.
    EXPECT_EQ(model.get(QStringLiteral("A")), nullptr);
    // indexOf and contains take any QObject: one of the right class that is not in the list, one
    // of another class, and null must all get the same answer as an ordinary miss.
    EXPECT_EQ(model.indexOf(&outside), -1);
    EXPECT_EQ(model.indexOf(&foreign), -1);
    EXPECT_EQ(model.indexOf(nullptr), -1);
    EXPECT_FALSE(model.contains(&outside));
    EXPECT_FALSE(model.contains(&foreign));
    EXPECT_FALSE(model.contains(nullptr));
    EXPECT_TRUE(model.contains(model.at(2)));
    // A list: an item has no rows under it.
    EXPECT_EQ(model.rowCount(model.index(0)), 0);

    // A wrong row, role or object is an ordinary question here, so it must leave neither a warning
    // nor a trace.
    EXPECT_EQ(capture.Messages(), std::vector<std::string>());
    EXPECT_EQ(capture.Traces(), 0u);
}

// Called as QML calls them, through the meta-object: on a model never filled, and on one emptied
// row by row, whose list still has room where its items were.
TEST(QQmlObjectListModelTest, FirstAndLastOfAnEmptyModelAreNull)
{
    QObject owner;
    tModel fresh;
    tModel emptied;
    Fill(emptied, owner, "ABC");
    EXPECT_EQ(emptied.getFirst(), emptied.at(0));
    EXPECT_EQ(emptied.getLast(), emptied.at(2));
    // Takes ABC to BC, then to B, then to nothing, so that both the front and the back row are
    // removed on the way.
    emptied.remove(0);
    emptied.remove(1);
    emptied.remove(0);
    for (tModel* model : {&fresh, &emptied})
    {
        for (const char* slot : {"getFirst", "getLast"})
        {
            // Starts as a non-null pointer, so that a null afterwards proves the slot returned it;
            // starting from null, a slot that returned nothing would pass too.
            QObject* item = &owner;
            // Qt matches the return type by its name, so the slot has to be declared as returning
            // QObject*; with another type the call itself returns false.
            ASSERT_TRUE(QMetaObject::invokeMethod(model, slot, Q_RETURN_ARG(QObject*, item))) << slot;
            EXPECT_EQ(item, nullptr) << slot;
        }
    }
}

TEST(QQmlObjectListModelTest, VariantArrayHoldsTheItemsInRowOrder)
{
    QObject owner;
    tModel model;
    EXPECT_TRUE(model.toVarArray().isEmpty());
    Fill(model, owner, "ABC");
    const QVariantList items = model.toVarArray();
    ASSERT_EQ(items.size(), 3);
    for (int row = 0; row < 3; ++row)
    {
        // The entries convert back to the item class itself, not merely to QObject*.
        EXPECT_EQ(items.at(row).value<cListItem*>(), model.at(row));
    }
}

TEST(QQmlObjectListModelTest, MapWithoutAScriptEngineCallsNothing)
{
    QObject owner;
    tModel model;
    Fill(model, owner, "A");
    // This engine only supplies the function; nothing ties the model to it. A JavaScript array is
    // held by reference, so anything the function pushed would show in calls on the C++ side, and
    // a length of 0 means it was not called.
    QJSEngine engine;
    QJSValue calls = engine.newArray();
    engine.globalObject().setProperty("calls", calls);
    model.map(engine.evaluate("(function (item) { calls.push(item); })"));
    EXPECT_EQ(calls.property("length").toInt(), 0);
}

// ---------------------------------------------------------------- ownership

TEST(QQmlObjectListModelTest, ItemsItAdoptedAreDeletedLaterOnceTheyLeave)
{
    QObject owner;
    tModel model;
    // A QPointer turns null when its object is destroyed, so it can be asked safely whether the
    // item still exists. The first three have no parent and are adopted; the fourth belongs to
    // owner.
    QPointer<cListItem> removed = NewItem("R");
    QPointer<cListItem> replaced = NewItem("P");
    QPointer<cListItem> cleared = NewItem("C");
    QPointer<cListItem> kept = new cListItem("K", &owner);
    for (cListItem* item : {removed.data(), replaced.data(), cleared.data(), kept.data()})
    {
        model.append(item);
    }
    // Adoption happens on append: an item without a parent becomes the model's child, while one
    // that has a parent keeps it.
    EXPECT_EQ(removed->parent(), &model);
    EXPECT_EQ(kept->parent(), &owner);

    model.remove(removed.data());
    // After the removal the rows are P, C, K, so row 0 is the item watched by replaced. The new N
    // is adopted in turn and leaves with clear().
    model.replace(0, NewItem("N"));
    // The item is still alive right after it left: code further up the call stack, such as a
    // handler of the item's own signal, may still be using it. The same holds for the replaced
    // item below.
    EXPECT_FALSE(removed.isNull());
    model.clear();
    EXPECT_FALSE(replaced.isNull());
    // A deferred deletion happens only when events are processed, hence the wait instead of a
    // direct check.
    ASSERT_TRUE(WaitUntil([&] { return removed.isNull() && replaced.isNull() && cleared.isNull(); }));
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(kept->parent(), &owner);

    // A left item no longer changes its old row.
    cNotificationLog log(model);
    kept->setName("L");
    EXPECT_EQ(log.Lines(), std::vector<std::string>());
}

TEST(QQmlObjectListModelTest, DestroyingTheModelDestroysOnlyItsChildren)
{
    QObject owner;
    QPointer<cListItem> adopted = NewItem("A");
    QPointer<cListItem> kept = new cListItem("K", &owner);
    {
        tModel model;
        model.append(adopted.data());
        model.append(kept.data());
    }
    // Here the deletion is immediate, because the adopted item is a child of the model and goes
    // with it.
    EXPECT_TRUE(adopted.isNull());
    ASSERT_FALSE(kept.isNull());
    // It is no longer watched: its changes and its end reach no model.
    kept->setName("L");
    delete kept.data();
}

TEST(QQmlObjectListModelTest, ItemHeldTwiceIsAttachedOnceAndStaysWhileARowHoldsIt)
{
    // No owner is needed: the item has no parent, so the model adopts it at the first append and
    // the second finds it already its child.
    tModel model;
    QPointer<cListItem> item = NewItem("A");
    model.append(item.data());
    model.append(item.data());
    cNotificationLog log(model);
    item->setName("B");
    // One line, although two rows hold the item: it is connected once, and a change is announced
    // for its first row only. A second connection would give the line twice.
    EXPECT_EQ(log.Lines(), std::vector<std::string>({"changed 0 0 roles 258, rows 2 count 2"}));

    model.remove(0);
    // Runs any deletion already scheduled. An item that is removed from one row but still held by
    // another must not have been put up for deletion, and this brings out such a mistake at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(item.isNull());
    log.Clear();
    item->setName("C");
    EXPECT_EQ(log.Lines(), std::vector<std::string>({"changed 0 0 roles 258, rows 1 count 1"}));

    // Both rows go when it is destroyed.
    model.append(item.data());
    // The item is back in two rows, and its destruction must clear both of them, or the list would
    // keep a pointer to a deleted object.
    delete item.data();
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.count(), 0);
}

TEST(QQmlObjectListModelTest, ReplacingAllRowsIsOneResetAndOnlyItemsThatCameAreAttached)
{
    QObject owner;
    tModel model;
    cListItem* const a = new cListItem("A", &owner);
    cListItem* const b = new cListItem("B", &owner);
    QPointer<cListItem> left = NewItem("C");
    for (cListItem* item : {a, b, left.data()})
    {
        model.append(item);
    }
    EXPECT_FALSE(model.IsWatched());
    {
        // The tester is used here as a listener: it connects to the model's signals for as long as
        // it lives, which makes the model watched. In Fatal mode a broken model rule ends the
        // program.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        EXPECT_TRUE(model.IsWatched());
    }
    EXPECT_FALSE(model.IsWatched()) << "no one connected once the watcher went";
    {
        cNotificationLog log(model);
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        cListItem* const d = new cListItem("D", &owner);
        // From A, B, C to B, D, A, D: B and A stay, D comes in twice, C leaves and the null is
        // dropped. The row count goes from 3 to 4 in a single reset, with the count announced
        // before the reset ends.
        model.replaceAll({b, d, nullptr, a, d});
        EXPECT_EQ(Names(model), "BDAD") << "a null item is left out";
        EXPECT_EQ(log.Lines(), std::vector<std::string>({"about to reset, rows 3 count 3", "count, rows 4 count 4",
                                                         "reset, rows 4 count 4"}));
        // An item that stayed and one that came both announce their changes once, in their first row.
        log.Clear();
        // A is now in row 2 and D in rows 1 and 3. If an item that stayed were attached again, its
        // change would be announced twice; if one that came were attached per row, D's would be.
        a->setName("E");
        d->setName("F");
        EXPECT_EQ(log.Lines(), std::vector<std::string>({"changed 2 2 roles 258, rows 4 count 4",
                                                         "changed 1 1 roles 258, rows 4 count 4"}));
        ASSERT_TRUE(WaitUntil([&] { return left.isNull(); })) << "an adopted item that left goes";
        log.Clear();
        // The same items in the same order are recognised before anything is announced, so views
        // keep their state instead of being reset.
        model.replaceAll(model.toList());
        EXPECT_EQ(log.Lines(), std::vector<std::string>()) << "the same rows announce nothing";
    }
}

// A view, a proxy or a binding hears the model through one of these signals: each makes the model
// watched while it is heard, and a binding on its count, which QML hears without a connection, does too.
TEST(QQmlObjectListModelTest, IsWatchedWhileAnyRowCountOrDataSignalIsHeard)
{
    tModel model;
    // Each entry connects only when it is called and returns the connection, so that the loop can
    // have exactly one of these signals heard at a time.
    const std::vector<std::pair<const char*, std::function<QMetaObject::Connection()>>> heard = {
        {"countChanged", [&] { return QObject::connect(&model, &QQmlObjectListModelBase::countChanged, [] {}); }},
        {"dataChanged", [&] { return QObject::connect(&model, &QAbstractItemModel::dataChanged, [] {}); }},
        {"rowsInserted", [&] { return QObject::connect(&model, &QAbstractItemModel::rowsInserted, [] {}); }},
        {"rowsRemoved", [&] { return QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [] {}); }},
        {"rowsMoved", [&] { return QObject::connect(&model, &QAbstractItemModel::rowsMoved, [] {}); }},
        {"modelReset", [&] { return QObject::connect(&model, &QAbstractItemModel::modelReset, [] {}); }},
        {"layoutChanged", [&] { return QObject::connect(&model, &QAbstractItemModel::layoutChanged, [] {}); }},
        {"rowsAboutToBeInserted",
         [&] { return QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeInserted, [] {}); }},
        {"rowsAboutToBeRemoved",
         [&] { return QObject::connect(&model, &QAbstractItemModel::rowsAboutToBeRemoved, [] {}); }},
        {"modelAboutToBeReset",
         [&] { return QObject::connect(&model, &QAbstractItemModel::modelAboutToBeReset, [] {}); }},
    };
    // Stays connected through the whole loop, to show that a listener on any other signal does not
    // count as watching.
    const QMetaObject::Connection unrelated = QObject::connect(&model, &QObject::objectNameChanged, [] {});
    for (const auto& signal : heard)
    {
        EXPECT_FALSE(model.IsWatched()) << signal.first << ": another signal heard is no watcher";
        const QMetaObject::Connection connection = signal.second();
        EXPECT_TRUE(model.IsWatched()) << signal.first;
        QObject::disconnect(connection);
        EXPECT_FALSE(model.IsWatched()) << signal.first << " no longer heard";
    }
    // Dropped before the QML part, so that the binding is the only listener left there.
    QObject::disconnect(unrelated);

    QQmlEngine engine;
    // A context property does not pass ownership to QML, so the model stays on the stack; it is
    // declared before the engine and outlives it.
    engine.rootContext()->setContextProperty(QStringLiteral("listModel"), &model);
    QQmlComponent component(&engine);
    component.setData("import QtQml 2.15\nQtObject { property int rows: listModel.count }", QUrl());
    // Creating the object evaluates the binding and subscribes it to the count. It has to stay
    // alive until IsWatched is asked, which is why it is kept in a variable.
    const std::unique_ptr<QObject> binding(component.create());
    ASSERT_NE(binding, nullptr) << qPrintable(component.errorString());
    EXPECT_TRUE(model.IsWatched()) << "a binding on the count";
}

// ---------------------------------------------------------------- uid

TEST(QQmlObjectListModelTest, ItemsAreFoundByTheirUidAsItChanges)
{
    QObject owner;
    // No display name, only the uid role; without that third argument get() by uid finds nothing.
    tModel model(nullptr, QByteArray(), "uid");
    auto* const first = new cListItem("A", &owner, "one");
    auto* const second = new cListItem("B", &owner, "two");
    auto* const unnamed = new cListItem("C", &owner);
    for (cListItem* item : {first, second, unnamed})
    {
        model.append(item);
    }
    EXPECT_EQ(model.get(QStringLiteral("one")), first);
    EXPECT_EQ(model.get(QStringLiteral("two")), second);
    // An empty uid finds no item, although one was appended without a uid.
    EXPECT_EQ(model.get(QString()), nullptr);

    // The look-up follows the item's uid signal: the old uid has to stop finding it and the new
    // one has to start, also for an item that had none before.
    first->setUid("uno");
    EXPECT_EQ(model.get(QStringLiteral("one")), nullptr);
    EXPECT_EQ(model.get(QStringLiteral("uno")), first);
    unnamed->setUid("three");
    EXPECT_EQ(model.get(QStringLiteral("three")), unnamed);

    // Has the uid of the item it replaces. Old and new share one key here, so dropping the leaving
    // item must not take the newcomer's entry with it. Swapping back checks the same in the other
    // direction.
    auto* const replacement = new cListItem("R", &owner, "two");
    model.replace(1, replacement);
    EXPECT_EQ(model.get(QStringLiteral("two")), replacement);
    model.replace(1, second);
    EXPECT_EQ(model.get(QStringLiteral("two")), second);
    model.remove(second);
    EXPECT_EQ(model.get(QStringLiteral("two")), nullptr);
    // A destroyed item has to leave the look-up as well as the list, or get() would hand out a
    // dangling pointer.
    delete unnamed;
    EXPECT_EQ(model.get(QStringLiteral("three")), nullptr);
    model.clear();
    EXPECT_EQ(model.get(QStringLiteral("uno")), nullptr);
}

// ---------------------------------------------------------------- threads

TEST(QQmlObjectListModelTest, ChangeOnAnotherThreadIsAnnouncedOnTheModelThread)
{
    QObject owner;
    tModel model;
    Fill(model, owner, "AB");
    QThread* changedOn = nullptr;
    // Connected without a context object, so the lambda runs on whichever thread emits
    // dataChanged, and that is the thread it records.
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changedOn] { changedOn = QThread::currentThread(); });
    // Emits the item's signal from the worker although the item belongs to the test's thread, so
    // the model has to pass the change over to its own thread.
    std::unique_ptr<QThread> thread(QThread::create([&model] { emit model.at(1)->valueChanged(); }));
    thread->start();
    // wait() blocks this thread without processing its events, so the change is still queued
    // afterwards and changedOn must be null. Only the wait below lets it be delivered.
    ASSERT_TRUE(thread->wait(kEventLoopTimeOutMilliseconds));
    EXPECT_EQ(changedOn, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return changedOn != nullptr; }));
    EXPECT_EQ(changedOn, QThread::currentThread());
}

// ---------------------------------------------------------------- items heard through all their signals

using tHeardModel = QQmlObjectListModel<cHeardListItem>;

// The same promises as for other items, for a class whose items are heard through one connection
// to all their signals: the model has to work out from the signal which properties changed. The
// rows are a, b, a, so a is in rows 0 and 2.
TEST(QQmlObjectListModelTest, ItemsHeardThroughAllSignalsAnnounceWhatTheirPropertiesDo)
{
    QObject owner;
    tHeardModel model(nullptr, QByteArray(), "uid");
    auto* const a = new cHeardListItem("A", &owner, "one");
    auto* const b = new cHeardListItem("B", &owner);
    model.append(a);
    model.append(b);
    model.append(a);
    // label follows the properties numbered 257 to 262, so the subclass continues the inherited
    // numbering.
    EXPECT_EQ(model.roleForName("label"), 263);
    cMessageCapture capture;
    cNotificationLog log(model);
    {
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        b->setLabel("L");
        b->setValue(3);
        a->setName("N");
        // This signal belongs to no property, yet it arrives through the same connection as the
        // others; it must leave no line between those of name and objectName.
        emit b->poked(&owner);
        b->setObjectName("O");
        b->setUid("two");
    }
    EXPECT_EQ(log.Lines(), std::vector<std::string>({"changed 1 1 roles 263, rows 3 count 3",
                                                     "changed 1 1 roles 260 261, rows 3 count 3",
                                                     "changed 0 0 roles 258, rows 3 count 3",
                                                     "changed 1 1 roles 257, rows 3 count 3",
                                                     "changed 1 1 roles 259, rows 3 count 3"}))
        << "each row once, in its first row, with every role its signal announces; a signal of no property "
           "announces nothing";
    // b came without a uid and got it while in the list, so this shows that the look-up also hears
    // uid changes through the one connection.
    EXPECT_EQ(model.get(QStringLiteral("two")), b);
    EXPECT_EQ(model.get(QStringLiteral("one")), a);

    model.remove(1);
    log.Clear();
    b->setLabel("M");
    EXPECT_EQ(log.Lines(), std::vector<std::string>()) << "an item that left is not heard";
    // disconnect() returns false when there was nothing to disconnect, so this checks that the
    // model dropped every connection from b, including those that would cause no visible
    // announcement.
    EXPECT_FALSE(QObject::disconnect(b, nullptr, &model, nullptr)) << "nothing of it stays connected";
    EXPECT_EQ(model.get(QStringLiteral("two")), nullptr);

    // a is held by rows 0 and 2, the only ones left after b went.
    delete a;
    EXPECT_EQ(model.rowCount(), 0) << "both rows of a destroyed item go";
    EXPECT_EQ(model.count(), 0);
    EXPECT_EQ(model.get(QStringLiteral("one")), nullptr);
    EXPECT_EQ(capture.Messages(), std::vector<std::string>());
    EXPECT_EQ(capture.Traces(), 0u);
}

TEST(QQmlObjectListModelTest, ItemHeardThroughAllSignalsChangingOnAnotherThreadIsAnnouncedOnTheModelThread)
{
    QObject owner;
    tHeardModel model;
    auto* const item = new cHeardListItem("A", &owner);
    // Put in first so that the changing item is in row 1; a row reported as 0 by default would
    // then be noticed.
    model.append(new cHeardListItem("B", &owner));
    model.append(item);
    std::vector<std::pair<QThread*, QVector<int>>> changes;
    QObject::connect(&model, &QAbstractItemModel::dataChanged,
                     [&changes](const QModelIndex& from, const QModelIndex&, const QVector<int>& roles)
                     {
                         EXPECT_EQ(from.row(), 1);
                         changes.emplace_back(QThread::currentThread(), roles);
                     });
    // A text first, then an item and no argument: each delivery carries only what its own signal has.
    std::unique_ptr<QThread> thread(QThread::create(
        [item, &owner]
        {
            // The signals are emitted directly, without changing the item, so the model must go by
            // the signal alone. poked is in the middle: if it were announced, it would take the
            // second place and the comparison at the end would fail.
            emit item->labelChanged(QStringLiteral("from afar"));
            emit item->poked(&owner);
            emit item->valueChanged();
        }));
    thread->start();
    ASSERT_TRUE(thread->wait(kEventLoopTimeOutMilliseconds));
    // The worker has finished, but its changes are still queued for this thread; an entry here
    // would mean that the model announced one on the worker.
    EXPECT_TRUE(changes.empty());
    ASSERT_TRUE(WaitUntil([&] { return changes.size() >= 2; }));
    // Two changes in the order of emission: the label alone, then the two roles that share
    // valueChanged, both delivered on the model's thread.
    const std::vector<std::pair<QThread*, QVector<int>>> expected = {{QThread::currentThread(), {263}},
                                                                     {QThread::currentThread(), {260, 261}}};
    EXPECT_EQ(changes, expected);
}
} // namespace
