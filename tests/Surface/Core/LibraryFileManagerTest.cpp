// The library file manager on real files, in one process: the version line,
// records and uniqueness, every change by message, list requests, the USB
// drive through the real hot-plug manager on a real folder, the read-only
// factory set, bad messages and a show recall through the show component.
#include "Surface/Core/LibraryFileManager.h"
#include "JVNet/QT/USBHotPlugFileManager.h"
#include "Surface/Core/ShowManagement/LibraryArchiverRestorer.h"
#include "tests/Support/EventLoopWait.h"
#include "tests/Support/HoldGate.h"
#include "tests/Support/RecordingEventLogger.h"
#include "tests/Surface/Core/FileManagerFixture.h"
#include "tests/Surface/Core/ShowManagement/ShowFilesWritten.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace nLibrary;

namespace
{
using tManager = cLibraryFileManager;

// Gives each object of the library three bytes: the seed, the object's index and 0x7F. Seed 9
// makes {9, 1, 0x7F} for object 1. The number of objects comes from the key, so the data fits the
// type, and the seed tells apart two libraries that share a key.
cLibraryData Library(const char* name, eLocation location, eType type = TYPE_GATE, int seed = 1)
{
    cLibraryData library(QString(name), location, type);
    QList<QList<UBYTE>> data;
    for (int object = 0; object < library.GetKey().GetLibraryObjects().size(); ++object)
    {
        data.append(QList<UBYTE>{UBYTE(seed), UBYTE(object), 0x7F});
    }
    library.AddAllLibraryData(data);
    return library;
}

// Builds the payload with the library's own serialiser, so the tests send and expect the same
// layout as the manager. A failure is reported with EXPECT, since ASSERT cannot be used in a
// function that returns a value.
QByteArray Message(const cLibraryData& library)
{
    cJVNetMessage message;
    EXPECT_TRUE(library.PutLibraryInMessage(message, 0));
    return Record(message).mData;
}

// Pads a name with zeros to the fixed 19 bytes, so "Kick" is followed by 15 of them. A longer name
// is not cut and would shift the bytes behind it, so keep names within 19 characters.
QByteArray NameField(const char* name)
{
    QByteArray field(name);
    return field + QByteArray(19 - field.size(), '\0');
}

// Lays out a key as 19 name bytes, the location at offset 19 and the type at offset 20, 21 bytes
// in all. The cut and damaged messages further down rely on these offsets.
QByteArray KeyMessage(const char* name, eLocation location, eType type = TYPE_GATE)
{
    return NameField(name) + Bytes({int(location), int(type)});
}

// The old key's 21 bytes are followed by the new name and the new location, 41 bytes in all. No
// new type is carried, so an update renames or moves a library but keeps its type. The old key
// uses the default type, so this suits gate libraries only.
QByteArray UpdateMessage(const char* oldName, eLocation oldLocation, const char* newName, eLocation newLocation)
{
    return KeyMessage(oldName, oldLocation) + NameField(newName) + Bytes({int(newLocation)});
}

// Builds the text a library file should hold: the version line, then for each library a [Library]
// heading, its record from the library's stream operator and a line end. With no libraries and
// version 2 that is just "2\n".
QByteArray FileOf(const QByteArray& versionLine, const std::vector<cLibraryData>& libraries)
{
    QByteArray text;
    QTextStream stream(&text);
    stream << versionLine << '\n';
    for (const cLibraryData& library : libraries)
    {
        stream << "[Library]\n" << library << '\n';
    }
    // QTextStream buffers its output, so without the flush the returned array could lack text.
    stream.flush();
    return text;
}

// Keeps the list's order, so comparing names also checks where a changed library ended up.
std::vector<QString> Names(const QList<cLibraryData*>* list)
{
    std::vector<QString> names;
    for (const cLibraryData* library : *list)
    {
        names.push_back(library->GetKey().mName);
    }
    return names;
}

// A typical test writes the files, calls Build, sends messages, and then compares three things:
// the manager's list, the file's text and what the client heard. Since files are read as the
// manager starts, they have to be in place before Build.
class cLibraryFileManagerTest : public cFileManagerFixture
{
protected:
    // The manager goes first because its drive callback can hold a plain pointer to the hot-plug
    // manager.
    void DestroyManager() override
    {
        mManager.reset();
        mHotPlug.reset();
    }
    QString FactoryFile() const { return Path("Factory/Library.dat"); }
    QString UserFile() const { return Path("User/Library.dat"); }
    QString Drive() const { return Path("Drive/"); }
    QString USBFile() const { return Drive() + cFileLocations::USBLibraryFilePath(); }
    // The drive folder is passed as a callable because a drive can come and go while the manager
    // lives, whereas the two file paths stay fixed. An empty folder stands for no drive.
    sLibraryFileLocations Locations()
    {
        return {FactoryFile(), UserFile(), [this] { return mDriveFolder; }};
    }
    // Starts a manager on the files as they are and subscribes the client to its changes. The new
    // manager is built before the assignment destroys an old one, so a test that builds again must
    // reset mManager first.
    tManager& Build()
    {
        {
            // The inner scope releases the poll lock once the manager is built, before DeliverAll
            // delivers messages.
            cSyscallMessagesPollLocker pollLock;
            mManager = std::make_unique<tManager>(Locations());
        }
        DeliverAll();
        for (UWORD method : {4096, 4097, 4098, 4099, 4101, 4102, 4103, 4104})
        {
            Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), method, method);
        }
        // Throws away what start-up and the subscriptions produced, so a test hears only the
        // results of its own messages.
        Heard();
        return *mManager;
    }
    // By default the sender is another client, so mClient hears a change as a subscriber would.
    // Pass mClient's own handle when the answer to the sender is being tested.
    void Send(UWORD method, const QByteArray& data, UWORD source = kOtherClient)
    {
        Deliver(kLocalConnection, source, mManager->GetHandle(), method, data);
    }
    // What the client heard, as it was sent to it directly or told.
    std::vector<sReceivedMessage> Answered()
    {
        DeliverAll();
        std::vector<sReceivedMessage> received = mClient->mReceived;
        mClient->mReceived.clear();
        return received;
    }
    // Refers to the manager's own list and is no copy: it shows later changes and must not be used
    // once the manager is gone.
    const QList<cLibraryData*>& List(eLocation location) const { return *mManager->GetLibrariesList(location); }

    QString mDriveFolder;
    // Declared before mManager so that it is destroyed after it, which keeps the pointer in the
    // drive callback valid.
    std::unique_ptr<cUSBHotPlugFileManager> mHotPlug;
    std::unique_ptr<tManager> mManager;
};

// ---------------------------------------------------------------- files

TEST_F(cLibraryFileManagerTest, BothVersionLineFormsLoadTheSameRecords)
{
    // The same two records are used under each version line, so the line alone decides whether
    // they load.
    const std::vector<cLibraryData> libraries = {Library("Kick", LOCAL_LIBRARIES),
                                                 Library("Vocal", LOCAL_LIBRARIES, TYPE_COMP)};
    const struct
    {
        QByteArray mLine;
        size_t mLoaded;
    } cases[] = {
        {"2", 2},
        {"{START_JV_VERSION}2{END_JV_VERSION}", 2},
        {"{START_JV_VERSION}2", 0}, // no end marker: version 0
        {"3", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mLine.constData());
        WriteText(UserFile(), FileOf(c.mLine, libraries));
        const std::string errors = CaptureErrors([&] { Build(); });
        ASSERT_EQ(size_t(List(LOCAL_LIBRARIES).size()), c.mLoaded);
        if (c.mLoaded == 0)
        {
            EXPECT_TRUE(Contains(errors, "unsuported")) << errors;
            // A file with an unsupported version is left as it was and is not overwritten with an
            // empty list.
            EXPECT_EQ(ReadText(UserFile()), FileOf(c.mLine, libraries));
        }
        else
        {
            // Comparing the second record in full also shows that reading the first one stopped at
            // the right place.
            EXPECT_EQ(*List(LOCAL_LIBRARIES)[1], libraries[1]);
        }
        // The old manager must be gone before the next pass builds another on the same files.
        mManager.reset();
    }
}

TEST_F(cLibraryFileManagerTest, AChangeRewritesTheFileWithTheBareVersionLine)
{
    WriteText(UserFile(), FileOf("{START_JV_VERSION}2{END_JV_VERSION}", {Library("Kick", LOCAL_LIBRARIES)}));
    Build();
    // One added library makes the manager write the whole list again, so the record loaded from
    // the older form also ends up under the bare "2".
    Send(4098, Message(Library("Snare", LOCAL_LIBRARIES)));
    EXPECT_EQ(ReadText(UserFile()),
              FileOf("2", {Library("Kick", LOCAL_LIBRARIES), Library("Snare", LOCAL_LIBRARIES)}));
}

TEST_F(cLibraryFileManagerTest, ALegacyFileLoadsItsRecords)
{
    // The record names no location, so LOCAL_LIBRARIES comes from the file it was read from. Its
    // type is written as GATE and is read as TYPE_GATE.
    WriteText(UserFile(), "1\n[Library]\nOld gate\nGATE\n01,02,\n03,\n\n");
    Build();
    ASSERT_EQ(List(LOCAL_LIBRARIES).size(), 1);
    EXPECT_EQ(List(LOCAL_LIBRARIES)[0]->GetKey(), sLibraryKey("Old gate", LOCAL_LIBRARIES, TYPE_GATE));
    EXPECT_TRUE(List(LOCAL_LIBRARIES)[0]->IsDataSet());
}

TEST_F(cLibraryFileManagerTest, ADuplicateRecordIsDroppedButTheSameNameOfAnotherTypeLoads)
{
    // Seeds 1 and 2 give the two gate records different data under one key, which shows that the
    // first is kept. The third differs in type, and type is part of the key.
    WriteText(UserFile(), FileOf("2", {Library("Vox", LOCAL_LIBRARIES, TYPE_GATE, 1),
                                       Library("Vox", LOCAL_LIBRARIES, TYPE_GATE, 2),
                                       Library("Vox", LOCAL_LIBRARIES, TYPE_COMP)}));
    const std::string errors = CaptureErrors([&] { Build(); });
    EXPECT_TRUE(Contains(errors, "Library not unique. Name: \"Vox\"  Loc: 1  Type: \"TYPE_GATE\"")) << errors;
    ASSERT_EQ(List(LOCAL_LIBRARIES).size(), 2);
    EXPECT_EQ(*List(LOCAL_LIBRARIES)[0], Library("Vox", LOCAL_LIBRARIES, TYPE_GATE, 1));
    EXPECT_EQ(List(LOCAL_LIBRARIES)[1]->GetKey().mType, TYPE_COMP);
}

TEST_F(cLibraryFileManagerTest, AMissingUserFileIsCreatedButTheFactoryFileNeverIs)
{
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    Build();
    // The logger has to be put back before the local log goes out of scope, or the instance would
    // point at a destroyed object.
    cEventLoggerInterface::SetInstance(&mErrors);
    EXPECT_EQ(ReadText(UserFile()), "2\n");
    EXPECT_FALSE(QFileInfo::exists(FactoryFile()));
    EXPECT_TRUE(List(FACTORY_LIBRARIES).isEmpty());
    // A missing factory file is noted exactly once and as a plain log entry, since the next check
    // finds no error about it.
    EXPECT_EQ(log.Count("No factory libraries: " + FactoryFile().toStdString() + " is missing"), 1u);
    EXPECT_FALSE(log.HasErrorContaining("factory libraries"));
}

// A factory file that is empty or damaged leaves the factory list empty with a trace, and the user's
// libraries load, take changes and are written as ever.
TEST_F(cLibraryFileManagerTest, AnEmptyOrDamagedFactoryFileLeavesNoFactoryLibrariesAndTheUserOnesUsable)
{
    QByteArray noLabel = FileOf("2", {Library("Shipped", FACTORY_LIBRARIES)});
    // Changes one byte within the label and keeps its length. The space after \x01 ends the hex
    // escape.
    noLabel.replace("Library Data Version", "Library Dat\x01 Version");
    const struct
    {
        const char* mCase;
        // The second case passes its length of 16 explicitly, because its bytes include zeros at
        // which a C string would end.
        QByteArray mFactory;
        const char* mTrace;
    } cases[] = {
        {"empty", QByteArray(), "is empty"},
        {"not a library file", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "Library Version 0 unsuported"},
        {"a version never written", FileOf("7", {Library("Shipped", FACTORY_LIBRARIES)}),
         "Library Version 7 unsuported"},
        {"a record's label garbled", noLabel, "No Library Data Version label found!"},
    };
    const QByteArray user = FileOf("2", {Library("Mine", LOCAL_LIBRARIES)});
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mCase);
        WriteText(FactoryFile(), c.mFactory);
        WriteText(UserFile(), user);
        const std::string errors = CaptureErrors([&] { Build(); });
        EXPECT_TRUE(Contains(errors, c.mTrace)) << errors;
        EXPECT_TRUE(List(FACTORY_LIBRARIES).isEmpty());
        EXPECT_EQ(Names(&List(LOCAL_LIBRARIES)), std::vector<QString>{"Mine"});
        // Adding a library after the failed factory load shows that the user file is still written
        // and not merely read.
        Send(4098, Message(Library("Added", LOCAL_LIBRARIES)));
        EXPECT_EQ(ReadText(UserFile()),
                  FileOf("2", {Library("Mine", LOCAL_LIBRARIES), Library("Added", LOCAL_LIBRARIES)}));
        // The factory file is left as it was found.
        EXPECT_EQ(ReadText(FactoryFile()), c.mFactory);
        // The lock is held while the manager is destroyed, to the end of this pass. It is taken
        // only here because Send above has messages to deliver.
        cSyscallMessagesPollLocker pollLock;
        DestroyManager();
    }
}

// The factory set is read-only: every change that names it is refused and its file stays.
TEST_F(cLibraryFileManagerTest, ChangesNamingTheFactoryLocationAreRefused)
{
    const QByteArray factory = FileOf("2", {Library("Shipped", FACTORY_LIBRARIES)});
    WriteText(FactoryFile(), factory);
    Build();
    // The move case below needs this library as its source. Without it that message could be
    // refused as not found, which would say nothing about the factory location.
    Send(4098, Message(Library("Mine", LOCAL_LIBRARIES)));
    Heard();
    // The cases are an add, a delete, a rename within the factory set and a move into it. The last
    // names the factory only as the destination, so both ends of an update are covered.
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
    } cases[] = {
        {4098, Message(Library("New", FACTORY_LIBRARIES))},
        {4097, KeyMessage("Shipped", FACTORY_LIBRARIES)},
        {4099, UpdateMessage("Shipped", FACTORY_LIBRARIES, "Renamed", FACTORY_LIBRARIES)},
        {4099, UpdateMessage("Mine", LOCAL_LIBRARIES, "Mine", FACTORY_LIBRARIES)},
    };
    for (const auto& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, c.mData); });
        EXPECT_TRUE(Contains(errors, "Factory libraries cannot be changed")) << errors;
    }
    EXPECT_EQ(Names(&List(FACTORY_LIBRARIES)), std::vector<QString>{"Shipped"});
    EXPECT_EQ(Names(&List(LOCAL_LIBRARIES)), std::vector<QString>{"Mine"});
    EXPECT_EQ(ReadText(FactoryFile()), factory);
    EXPECT_TRUE(Heard().empty());
}

// ---------------------------------------------------------------- changes

TEST_F(cLibraryFileManagerTest, AddReplaceAndDeleteRewriteTheFileAndAreRelayed)
{
    Build();
    Send(4098, Message(Library("Kick", LOCAL_LIBRARIES, TYPE_GATE, 1)));
    // The key is the same and only the seed differs, so this add replaces the first library and
    // the list keeps one entry. Both messages are relayed.
    Send(4098, Message(Library("Kick", LOCAL_LIBRARIES, TYPE_GATE, 9)));
    ASSERT_EQ(List(LOCAL_LIBRARIES).size(), 1);
    EXPECT_EQ(*List(LOCAL_LIBRARIES)[0], Library("Kick", LOCAL_LIBRARIES, TYPE_GATE, 9));
    EXPECT_EQ(ReadText(UserFile()), FileOf("2", {Library("Kick", LOCAL_LIBRARIES, TYPE_GATE, 9)}));
    EXPECT_EQ(Methods(Heard()), (std::vector<UWORD>{4098, 4098}));

    Send(4097, KeyMessage("Kick", LOCAL_LIBRARIES));
    EXPECT_TRUE(List(LOCAL_LIBRARIES).isEmpty());
    EXPECT_EQ(ReadText(UserFile()), "2\n");
    // An absent library is deleted silently, and the message still relayed.
    const std::string errors = CaptureErrors([&] { Send(4097, KeyMessage("Kick", LOCAL_LIBRARIES)); });
    EXPECT_TRUE(errors.empty()) << errors;
    EXPECT_EQ(Methods(Heard()), (std::vector<UWORD>{4097, 4097}));
}

// A line break in a name from a client would split its record in the file.
TEST_F(cLibraryFileManagerTest, ControlCharactersAreTakenOutOfNamesFromMessages)
{
    Build();
    Send(4098, Message(Library("Two\nlines", LOCAL_LIBRARIES)));
    // The old name has to be given as "Twolines", since that is how the first message was stored
    // once its line break was removed.
    Send(4099, UpdateMessage("Twolines", LOCAL_LIBRARIES, "Re\rnamed", LOCAL_LIBRARIES));
    EXPECT_EQ(Names(&List(LOCAL_LIBRARIES)), std::vector<QString>{"Renamed"});
    // Building again reads the name back from the file, which shows that the record there is
    // whole.
    mManager.reset();
    Build();
    EXPECT_EQ(Names(&List(LOCAL_LIBRARIES)), std::vector<QString>{"Renamed"});
}

TEST_F(cLibraryFileManagerTest, RenameNeedsTheOldKeyAndAFreeNewOne)
{
    Build();
    Send(4098, Message(Library("A", LOCAL_LIBRARIES)));
    Send(4098, Message(Library("B", LOCAL_LIBRARIES)));
    const QByteArray before = ReadText(UserFile());
    // Renaming A to A is refused because the new key is already taken, by the library itself.
    std::string errors = CaptureErrors([&] { Send(4099, UpdateMessage("A", LOCAL_LIBRARIES, "A", LOCAL_LIBRARIES)); });
    EXPECT_TRUE(Contains(errors, "Library not unique. Name: \"A\"  Loc: 1  Type: \"TYPE_GATE\"")) << errors;
    // Y is free, so the missing old key is the only reason for a refusal.
    errors = CaptureErrors([&] { Send(4099, UpdateMessage("Z", LOCAL_LIBRARIES, "Y", LOCAL_LIBRARIES)); });
    EXPECT_TRUE(Contains(errors, "Library not found. Name: \"Z\"  Loc: 1  Type: \"TYPE_GATE\"")) << errors;
    EXPECT_EQ(ReadText(UserFile()), before);

    Send(4099, UpdateMessage("A", LOCAL_LIBRARIES, "C", LOCAL_LIBRARIES));
    // A renamed library moves to the end of the list, which gives B, C and not C, B. The file
    // follows the same order.
    EXPECT_EQ(Names(&List(LOCAL_LIBRARIES)), (std::vector<QString>{"B", "C"}));
    EXPECT_EQ(ReadText(UserFile()), FileOf("2", {Library("B", LOCAL_LIBRARIES), Library("C", LOCAL_LIBRARIES)}));
}

// ---------------------------------------------------------------- requests

TEST_F(cLibraryFileManagerTest, ListRequestsAnswerTheSenderInListOrder)
{
    WriteText(FactoryFile(), FileOf("2", {Library("F1", FACTORY_LIBRARIES), Library("F2", FACTORY_LIBRARIES)}));
    WriteText(UserFile(), FileOf("2", {Library("L1", LOCAL_LIBRARIES)}));
    Build();
    const UWORD client = mClient->GetHandle();
    // Answers go to the sender, so the client's own handle is used. The factory list comes as one
    // 259 for each library.
    Send(256, QByteArray(), client);
    std::vector<sReceivedMessage> answer = Answered();
    ASSERT_EQ(Methods(answer), (std::vector<UWORD>{259, 259}));
    EXPECT_EQ(answer[1].mData, Message(Library("F2", FACTORY_LIBRARIES)));
    // The local list comes as an empty 4096 followed by a 4098 for each library.
    Send(257, QByteArray(), client);
    answer = Answered();
    ASSERT_EQ(Methods(answer), (std::vector<UWORD>{4096, 4098}));
    EXPECT_TRUE(answer[0].mData.isEmpty());
    // No drive is present here, so this request brings no answer.
    Send(258, QByteArray(), client);
    EXPECT_TRUE(Answered().empty());
    // Factory libraries are never told.
    mManager->ReSync(FACTORY_LIBRARIES);
    EXPECT_TRUE(Answered().empty());
}

TEST_F(cLibraryFileManagerTest, NewSubscribersHearReadinessAndTheLocalList)
{
    WriteText(UserFile(), FileOf("2", {Library("L1", LOCAL_LIBRARIES)}));
    Build();
    // The fourth argument is the method under which the client hears the event in the fifth, so
    // 4106 arrives as 0x2000.
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), 0x2000, 4106, true);
    std::vector<sReceivedMessage> heard = Heard();
    ASSERT_EQ(Methods(heard), std::vector<UWORD>{0x2000});
    EXPECT_TRUE(heard[0].mData.isEmpty());
    // Subscribing to 4100 does not bring a 4100 but the local list, in the same form as the answer
    // to request 257.
    Subscribe(*mManager, kLocalConnection, mClient->GetHandle(), 4100, 4100, true);
    EXPECT_EQ(Methods(Heard()), (std::vector<UWORD>{4096, 4098}));
}

// ---------------------------------------------------------------- bad messages

TEST_F(cLibraryFileManagerTest, MessagesCutShortStoreAndWriteNothing)
{
    Build();
    // This library gives the cut delete and rename messages a real target, so one that was wrongly
    // carried out would show.
    Send(4098, Message(Library("Keep", LOCAL_LIBRARIES)));
    Heard();
    const QByteArray before = ReadText(UserFile());
    QByteArray cut = Message(Library("Cut", LOCAL_LIBRARIES));
    cut.chop(1);
    QByteArray counted = Message(Library("Count", LOCAL_LIBRARIES));
    // Offset 21 follows the 21 byte key and holds the number of objects. One more than the data
    // provides makes the reader run out.
    counted[21] = char(counted[21] + 1);
    QByteArray overlong = Message(Library("Long", LOCAL_LIBRARIES));
    overlong[22] = char(0x7F); // the first object's byte count far beyond the data
    // The cut lengths matter: 20 of 21 bytes loses the key's type, 40 of 41 loses the new
    // location, and 5 ends inside the name.
    const struct
    {
        UWORD mMethod;
        QByteArray mData;
    } cases[] = {
        {4098, cut},
        {4098, counted},
        {4098, overlong},
        {4103, QByteArray(10, 'x')},
        {4097, KeyMessage("Keep", LOCAL_LIBRARIES).left(20)},
        {4099, UpdateMessage("Keep", LOCAL_LIBRARIES, "Gone", LOCAL_LIBRARIES).left(40)},
        {4107, KeyMessage("Keep", LOCAL_LIBRARIES).left(5)},
        {4110, QByteArray()},
    };
    // Each message must log an error, and the checks after the loop show that none changed the
    // list or the file, or was relayed.
    for (const auto& c : cases)
    {
        const std::string errors = CaptureErrors([&] { Send(c.mMethod, c.mData); });
        EXPECT_FALSE(errors.empty()) << c.mMethod;
    }
    EXPECT_EQ(Names(&List(LOCAL_LIBRARIES)), std::vector<QString>{"Keep"});
    EXPECT_EQ(ReadText(UserFile()), before);
    EXPECT_TRUE(Heard().empty());
}

// ---------------------------------------------------------------- the USB drive

TEST_F(cLibraryFileManagerTest, TheUSBListFollowsTheHotPlugManagersDrive)
{
    ASSERT_TRUE(QDir().mkpath(Drive()));
    {
        cSyscallMessagesPollLocker pollLock;
        mHotPlug = std::make_unique<cUSBHotPlugFileManager>(QString(), nullptr);
    }
    cUSBHotPlugFileManager* const drive = mHotPlug.get();
    // The drive counts as plugged in while the file "present" exists. The tests write and remove
    // that file and leave the folder alone, so the library file survives being unplugged.
    mHotPlug->SetUSBFileLocations(Path("Drive/present"), Drive());
    {
        cSyscallMessagesPollLocker pollLock;
        // The callback keeps a plain pointer to the hot-plug manager, so that object must outlive
        // this one.
        mManager = std::make_unique<tManager>(sLibraryFileLocations{
            FactoryFile(), UserFile(), [drive] { return drive->IsUSBPresent() ? drive->GetUSBFolder() : QString(); }});
    }
    DeliverAll();
    SubscribeClient(*mManager, 4101, 3);
    Heard();
    EXPECT_FALSE(mManager->HasUSBFile());

    // Plugged in with no library file: an empty list, told, and no file made.
    WriteText(Path("Drive/present"), "");
    // The hot-plug manager notices the drive in its own time, so messages are delivered repeatedly
    // until the change arrives. ASSERT ends the test here, since the later steps depend on it.
    ASSERT_TRUE(WaitUntil([&] {
        DeliverAll();
        return mManager->HasUSBFile();
    }));
    EXPECT_EQ(Methods(Heard()), std::vector<UWORD>{4101});
    EXPECT_FALSE(QFileInfo::exists(USBFile()));

    // The first USB library makes the file; a move from local to USB rewrites both, at the list's end.
    Send(4103, Message(Library("Stick", USB_LIBRARIES)));
    Send(4098, Message(Library("Moved", LOCAL_LIBRARIES)));
    Send(4104, UpdateMessage("Moved", LOCAL_LIBRARIES, "Moved", USB_LIBRARIES));
    EXPECT_EQ(Names(&List(USB_LIBRARIES)), (std::vector<QString>{"Stick", "Moved"}));
    EXPECT_EQ(ReadText(USBFile()), FileOf("2", {Library("Stick", USB_LIBRARIES), Library("Moved", USB_LIBRARIES)}));
    EXPECT_EQ(ReadText(UserFile()), "2\n");
    Heard();

    // Unplugged: the list goes, and subscribers hear only that.
    QFile::remove(Path("Drive/present"));
    ASSERT_TRUE(WaitUntil([&] {
        DeliverAll();
        return !mManager->HasUSBFile();
    }));
    EXPECT_EQ(Methods(Heard()), std::vector<UWORD>{4101});
    EXPECT_TRUE(List(USB_LIBRARIES).isEmpty());

    // A USB write now is refused, and its sender told the USB list as it is.
    const QByteArray onStick = ReadText(USBFile());
    const UWORD client = mClient->GetHandle();
    const std::string errors =
        CaptureErrors([&] { Send(4103, Message(Library("Late", USB_LIBRARIES)), client); });
    EXPECT_TRUE(Contains(errors, "No USB drive")) << errors;
    EXPECT_EQ(Methods(Answered()), std::vector<UWORD>{4101});
    EXPECT_TRUE(List(USB_LIBRARIES).isEmpty());
    EXPECT_EQ(ReadText(USBFile()), onStick);

    // Plugged in again, the drive's file is read back.
    WriteText(Path("Drive/present"), "");
    ASSERT_TRUE(WaitUntil([&] {
        DeliverAll();
        return mManager->HasUSBFile();
    }));
    EXPECT_EQ(Names(&List(USB_LIBRARIES)), (std::vector<QString>{"Stick", "Moved"}));
    // The presence message comes first, then a 4103 for each of the two libraries read from the
    // drive.
    EXPECT_EQ(Methods(Heard()), (std::vector<UWORD>{4101, 4103, 4103}));
}

// A USB library held on a slow disk while the drive goes: the drive's folder is never made again.
TEST_F(cLibraryFileManagerTest, AUSBWriteHeldWhileTheDriveGoesNeverMakesTheDriveAgain)
{
    ASSERT_TRUE(QDir().mkpath(Drive()));
    {
        cSyscallMessagesPollLocker pollLock;
        // This callback names the folder even after it has been deleted, so the manager gets no
        // hint from it that the drive has gone. Presence is announced by message instead of by a
        // hot-plug manager.
        mManager = std::make_unique<tManager>(sLibraryFileLocations{FactoryFile(), UserFile(), [this] { return Drive(); }});
    }
    DeliverAll();
    Send(tManager::M_USB_PRESENCE, Bytes({1}));
    ASSERT_TRUE(mManager->HasUSBFile());
    // The gate stops the file worker just before it writes, which gives the test time to delete
    // the folder.
    cHoldGate disk;
    mManager->SetBeforeWrite([&disk] { disk.Pass(); });
    Send(4103, Message(Library("Stick", USB_LIBRARIES)));
    ASSERT_TRUE(disk.WaitForHeld(1)) << "written by the file worker";
    // The list changes at once, while the file is still waiting to be written.
    EXPECT_EQ(Names(&List(USB_LIBRARIES)), std::vector<QString>{"Stick"});
    ASSERT_TRUE(QDir(Drive()).removeRecursively());
    const std::string errors = CaptureErrors([&] {
        // Opening the gate lets the held write go on. Waiting for pending files inside the capture
        // makes sure its error is caught.
        disk.Open();
        EXPECT_TRUE(PendingFilesWritten());
    });
    EXPECT_TRUE(Contains(errors, "has gone")) << errors;
    EXPECT_FALSE(QFileInfo::exists(Drive()));
    // The hook refers to the local gate, so it is removed before the gate goes out of scope while
    // the manager lives on.
    mManager->SetBeforeWrite(nullptr);
}

// ---------------------------------------------------------------- shows

TEST_F(cLibraryFileManagerTest, AShowRecallReplacesTheUserLibraries)
{
    Build();
    Send(4098, Message(Library("In show", LOCAL_LIBRARIES)));
    // The archiver does not know the manager: on a restore it passes the show's file to this
    // callback, which loads it as the user libraries.
    cLibraryArchiverRestorer archiver([this](QIODevice& file) { mManager->LoadUserLibrariesFromShowFile(file); },
                                      UserFile());
    const QDir show(Path("show"));
    archiver.Archive(show);
    // The show's files must be finished before the next library is added, so that the show holds
    // "In show" without "After".
    ASSERT_TRUE(ShowFilesWritten());
    Send(4098, Message(Library("After", LOCAL_LIBRARIES)));
    Heard();

    archiver.Restore(show, 1);
    // The recall replaces the list and does not merge with it, so "After" is gone.
    EXPECT_EQ(Names(&List(LOCAL_LIBRARIES)), std::vector<QString>{"In show"});
    EXPECT_EQ(ReadText(UserFile()), FileOf("2", {Library("In show", LOCAL_LIBRARIES)}));
    const std::vector<sReceivedMessage> heard = Heard();
    // Subscribers are told the complete new list, an empty 4096 and then each library, and not the
    // single differences.
    ASSERT_EQ(Methods(heard), (std::vector<UWORD>{4096, 4098}));
    EXPECT_EQ(heard[1].mData, Message(Library("In show", LOCAL_LIBRARIES)));
}
} // namespace

// The Qt application object is made before any test runs, as Qt's event handling needs one.
// InitGoogleTest then takes its own flags out of the arguments.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
