// Library keys and library data: validity and ordering of keys, the type and
// object tables, the version 2 text block and the legacy version 1 block,
// and the message form with its size limit.
#include "Common/Surface/LibraryData.h"
#include "JVNet/Core/Message.h"
#include "tests/Support/RecordingEventLogger.h"

#include <QTextStream>

#include <gtest/gtest.h>

#include <string>

using namespace nLibrary;

namespace
{
// The stream is flushed before the string is returned, so nothing that was written can still sit
// in the stream's buffer.
QString Write(const cLibraryData& library)
{
    QString text;
    QTextStream stream(&text);
    stream << library;
    stream.flush();
    return text;
}

// Starts from a recognisable key so that a failed read shows as the name "before". The location is
// not part of the text and stays as given here, so comparing with a library from another location
// needs the second argument. The text is taken by value because the stream needs a string it may
// modify.
cLibraryData Read(QString text, eLocation location = LOCAL_LIBRARIES)
{
    cLibraryData library(sLibraryKey(QStringLiteral("before"), location, TYPE_COMP));
    QTextStream stream(&text);
    stream >> library;
    return library;
}

QList<UBYTE> Bytes(std::initializer_list<UBYTE> bytes)
{
    return QList<UBYTE>(bytes);
}

// The content does not matter to the callers, only the size, which is used to reach the message
// limit exactly.
QList<UBYTE> Filled(int count, UBYTE value)
{
    QList<UBYTE> bytes;
    bytes.reserve(count);
    for (int i = 0; i < count; ++i)
    {
        bytes.append(value);
    }
    return bytes;
}

TEST(sLibraryKeyTest, ValidityOrderingAndDescription)
{
    EXPECT_FALSE(sLibraryKey().IsValid());
    EXPECT_FALSE(cLibraryData().GetKey().IsValid());
    // The type plays no part in validity: a key with a name and a proper location is valid even
    // with INVALID_TYPE.
    EXPECT_TRUE(sLibraryKey(QStringLiteral("InvalidLibrary"), LOCAL_LIBRARIES, INVALID_TYPE).IsValid());

    const sLibraryKey lower(QStringLiteral("vocal"), LOCAL_LIBRARIES, TYPE_GATE);
    const sLibraryKey upper(QStringLiteral("Vocal"), LOCAL_LIBRARIES, TYPE_GATE);
    EXPECT_NE(lower, upper);
    // Neither key sorts before the other, so they are equivalent for the comparison although they
    // are not equal. An ordered container using it would treat "vocal" and "Vocal" as one entry.
    EXPECT_FALSE(sLibraryKey::CaseInsensitiveLibraryCompare(lower, upper));
    EXPECT_FALSE(sLibraryKey::CaseInsensitiveLibraryCompare(upper, lower));
    // By plain character codes "V" (86) would come before "a" (97). The result is true because
    // case is ignored.
    EXPECT_TRUE(sLibraryKey::CaseInsensitiveLibraryCompare(
        sLibraryKey(QStringLiteral("alpha"), USB_LIBRARIES, TYPE_FX), upper));

    // "%1" in a name is not filled in again.
    EXPECT_EQ(sLibraryKey(QStringLiteral("Kick %1"), FACTORY_LIBRARIES, TYPE_PREAMP_MODEL).Description(),
              QStringLiteral("Factory: Lib:\"Kick %1\" -- T:\"Preamp Model\""));
    EXPECT_EQ(sLibraryKey(QStringLiteral("x"), INVALID_LIBRARY_LOCATION, TYPE_RTA).Description(),
              QStringLiteral("Invalid: Lib:\"x\" -- T:\"RTA\""));
}

TEST(sLibraryKeyTest, TheTypeAndObjectTables)
{
    // The short and the long alias are the same for every type except the preamp model, whose
    // short form is "PreModel".
    for (int type = INVALID_TYPE; type <= TYPE_RTA; ++type)
    {
        const bool differs = type == TYPE_PREAMP_MODEL;
        EXPECT_EQ(sLibraryKey::GetTypeAlias(eType(type), true) != sLibraryKey::GetTypeAlias(eType(type), false),
                  differs)
            << type;
    }
    EXPECT_EQ(sLibraryKey::GetTypeAlias(TYPE_PREAMP_MODEL, true), QStringLiteral("PreModel"));
    EXPECT_EQ(sLibraryKey::GetLibraryObjects(TYPE_INPUT).size(), 11);
    EXPECT_EQ(sLibraryKey::GetLibraryObjectIndex(TYPE_MIX, OBJECT_PRE_AMP), 5);

    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    // Type 13 is not in the tables. The lookups still return something usable, "Invalid" and an
    // empty list, and each logs one error, hence the count of two below.
    EXPECT_EQ(sLibraryKey::GetTypeAlias(eType(13), false), QStringLiteral("Invalid"));
    EXPECT_TRUE(sLibraryKey::GetLibraryObjects(eType(13)).isEmpty());
    // 255 is the index that means "not found". Callers must test for it before using the result to
    // select a slot.
    EXPECT_EQ(sLibraryKey::GetLibraryObjectIndex(TYPE_GATE, OBJECT_COMP), 255);
    EXPECT_EQ(sLibraryKey::GetLibraryObjectDescription(eObject(18)), QStringLiteral("InvalidObject"));
    // The logger is a local variable, so it is taken out again before the test ends and its
    // address becomes stale.
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(log.CountErrors("Unhandled LibraryType: 13"), 2);
    EXPECT_EQ(log.CountErrors("nLibrary::eObject 6 not found for nLibrary::eType 1"), 1);
    EXPECT_EQ(log.CountErrors("Unhandled LibraryObject: 18"), 1);
}

TEST(cLibraryDataTest, SlotsFollowTheTypeAndRefuseWhatItDoesNotHold)
{
    cLibraryData gate(QStringLiteral("Kick"), LOCAL_LIBRARIES, TYPE_GATE);
    EXPECT_EQ(gate.GetDataSize(), 2);
    EXPECT_FALSE(gate.IsDataSet());
    // The object selects the slot: the sidechain is the second of the gate's two, so the first
    // stays empty. One filled slot is enough for IsDataSet().
    gate.AddLibraryData(Bytes({1, 2}), OBJECT_GATE_SC);
    EXPECT_TRUE(gate.IsDataSet());
    EXPECT_EQ(gate.GetAllLibraryData(), (QList<QList<UBYTE>>{{}, {1, 2}}));

    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    // The compressor is no object of a gate, so its index is 255, beyond the size of 2, and
    // nothing is stored. The next call offers one slot instead of two and is refused as a whole.
    gate.AddLibraryData(Bytes({9}), OBJECT_COMP);
    gate.AddAllLibraryData({{1}});
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(log.CountErrors("Library data not set! DataIndex 255 >= mDataSize 2"), 1);
    EXPECT_EQ(log.CountErrors("Unexpected data sizes, 1 != 2"), 1);
    EXPECT_EQ(gate.GetAllLibraryData(), (QList<QList<UBYTE>>{{}, {1, 2}}));

    cLibraryData copy;
    copy = gate;
    EXPECT_EQ(copy, gate);
    // Renaming and moving keep the type and therefore the data, since the type determines the
    // slots.
    copy.UpdateKey(QStringLiteral("Snare"), USB_LIBRARIES);
    EXPECT_EQ(copy.GetKey().mType, TYPE_GATE);
    EXPECT_EQ(copy.GetAllLibraryData(), gate.GetAllLibraryData());
    // Resetting empties the slots but leaves their number as the type demands.
    copy.ResetData();
    EXPECT_FALSE(copy.IsDataSet());
    EXPECT_EQ(copy.GetDataSize(), 2);
}

TEST(cLibraryDataTest, TheTextBlockOfAGateAndItsReadingBack)
{
    cLibraryData gate(QStringLiteral("Kick"), LOCAL_LIBRARIES, TYPE_GATE);
    gate.AddLibraryData(Bytes({0, 10, 255}), OBJECT_GATE);
    // After the version come the type label, the name and the type number, then three lines per
    // object: label, number and data. Each byte is followed by a comma, and a slot without data
    // gives an empty line, which keeps the line count the same for the reader.
    EXPECT_EQ(Write(gate), QStringLiteral("[Library Data Version]\n2\n[Gate]\nKick\n1\n"
                                          "[Library Object Gate]\n3\n0,a,ff,\n"
                                          "[Library Object Gate Sidechain]\n4\n\n"));
    EXPECT_EQ(Read(Write(gate)), gate);
}

TEST(cLibraryDataTest, NumbersAreWrittenInLowerCaseHex)
{
    cLibraryData ballistics(QStringLiteral("B"), FACTORY_LIBRARIES, TYPE_METERING_BALLISTICS);
    EXPECT_EQ(Write(ballistics).split('\n')[4], QStringLiteral("a"));
    cLibraryData rta(QStringLiteral("R"), FACTORY_LIBRARIES, TYPE_RTA);
    rta.AddLibraryData(Bytes({1}), OBJECT_SURFACE_RTA);
    EXPECT_EQ(Write(rta).split('\n')[9], QStringLiteral("11"));
    EXPECT_EQ(Read(Write(rta), FACTORY_LIBRARIES), rta);
}

TEST(cLibraryDataTest, AVersionOneInputBlockHasNoPreampModelObject)
{
    QString text = QStringLiteral("[Library Data Version]\n1\n[Input]\nVox\n7\n");
    const QList<eObject> objects = sLibraryKey::GetLibraryObjects(TYPE_INPUT);
    // Only ten of the eleven objects are written, each with the byte slot + 1, so the last is "a"
    // and reads back as 10. The label "[x]" is accepted because the number identifies the object.
    // The eleventh slot exists after reading but remains empty.
    for (int slot = 0; slot < 10; ++slot)
    {
        const QString object = QString::number(objects[slot], 16);
        text += QStringLiteral("[x]\n%1\n%2,\n").arg(object, QString::number(slot + 1, 16));
    }
    const cLibraryData library = Read(text);
    EXPECT_EQ(library.GetKey(), sLibraryKey(QStringLiteral("Vox"), LOCAL_LIBRARIES, TYPE_INPUT));
    const QList<QList<UBYTE>> data = library.GetAllLibraryData();
    ASSERT_EQ(data.size(), 11);
    EXPECT_EQ(data[0], Bytes({1}));
    EXPECT_EQ(data[9], Bytes({10}));
    EXPECT_TRUE(data[10].isEmpty());
}

TEST(cLibraryDataTest, DataLinesDropWhatFollowsTheLastCommaAndTakeBytesModulo256)
{
    const QString text = QStringLiteral("[Library Data Version]\n2\n[Comp]\nC\n2\n[x]\n6\n100,1ff,zz,7\n");
    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    const cLibraryData library = Read(text);
    cEventLoggerInterface::SetInstance(nullptr);
    // 0x100 is 256 and becomes 0; 0x1ff is 511 and becomes 255. The "zz" is logged and left out,
    // and the 7 is dropped without an error because no comma follows it.
    EXPECT_EQ(library.GetAllLibraryData(), (QList<QList<UBYTE>>{{0, 255}}));
    EXPECT_EQ(log.CountErrors("Invalid Conversion"), 1);
}

struct sBadBlock
{
    const char* mName;
    const char* mText;
    const char* mTrace;
    // Whether the new key had already been taken over when the error was met. It is set once name
    // and type have been read, so errors in the object part leave it changed.
    bool mKeyChanged;
};

TEST(cLibraryDataTest, ABadBlockIsTracedAndLeavesWhatItHadNotReached)
{
    // Numbers in the text are hexadecimal, so type 63 is reported as 99. In the last row object 6
    // does not belong to a gate: its index is 255 where slot 0 was due.
    const sBadBlock cases[] = {
        {"no label", "[Library Data]\n2\n", "No Library Data Version label found!", false},
        {"version not a number", "[Library Data Version]\nv2\n", "Invalid Conversion", false},
        {"unknown version", "[Library Data Version]\n3\n", "Invalid Version! 3, expected 2", false},
        {"type not a number", "[Library Data Version]\n2\n[Gate]\nG\nq\n", "Invalid Conversion", false},
        {"unknown type", "[Library Data Version]\n2\n[?]\nG\n63\n", "Unhandled LibraryType: 99", false},
        {"object not a number", "[Library Data Version]\n2\n[Gate]\nG\n1\n[x]\nz\n1,\n", "Invalid Conversion", true},
        {"object of another type", "[Library Data Version]\n2\n[Gate]\nG\n1\n[x]\n6\n1,\n", "DataIndex: 255 != 0",
         true},
    };
    for (const sBadBlock& c : cases)
    {
        SCOPED_TRACE(c.mName);
        // A new logger for each case keeps an "Invalid Conversion" from an earlier row from
        // satisfying a later one.
        cRecordingEventLogger log;
        cEventLoggerInterface::SetInstance(&log);
        const cLibraryData library = Read(QString::fromLatin1(c.mText));
        cEventLoggerInterface::SetInstance(nullptr);
        EXPECT_TRUE(log.HasErrorContaining(c.mTrace));
        EXPECT_EQ(library.GetKey().mName, QString::fromLatin1(c.mKeyChanged ? "G" : "before"));
        EXPECT_FALSE(library.IsDataSet());
    }
}

TEST(cLibraryDataTest, LegacyBlocksReadUntilAnEmptyLine)
{
    cLibraryData library(sLibraryKey(QStringLiteral("x"), USB_LIBRARIES, TYPE_COMP));
    QString text = QStringLiteral("Old Gate\nGATE\n1,2,\n3,\n\nnext\n");
    QTextStream stream(&text);
    // The block is a name, a type alias and one data line per slot. The empty line that ends it is
    // consumed, so the stream is left at the start of the next block. The location stays that of
    // the library read into.
    library.ConvertLegacyV1Library(stream);
    EXPECT_EQ(library.GetKey(), sLibraryKey(QStringLiteral("Old Gate"), USB_LIBRARIES, TYPE_GATE));
    EXPECT_EQ(library.GetAllLibraryData(), (QList<QList<UBYTE>>{{1, 2}, {3}}));
    EXPECT_EQ(stream.readLine(), QStringLiteral("next"));

    // The last line of a stream is not taken.
    QString ending = QStringLiteral("Old Comp\nCOMP\n5,");
    QTextStream endingStream(&ending);
    library.ConvertLegacyV1Library(endingStream);
    // The key has been replaced by the time the data is read, so the library is now a compressor
    // without data.
    EXPECT_EQ(library.GetKey().mType, TYPE_COMP);
    EXPECT_FALSE(library.IsDataSet());

    cRecordingEventLogger log;
    cEventLoggerInterface::SetInstance(&log);
    // RTA is not accepted as a type in this old form, so the library keeps the key from the
    // previous read.
    QString unknown = QStringLiteral("Odd\nRTA\n1,\n\n");
    QTextStream unknownStream(&unknown);
    library.ConvertLegacyV1Library(unknownStream);
    // ChannelPEQ has one slot, so of the two data lines the first is kept and the second is not
    // stored.
    QString extra = QStringLiteral("P\nChannelPEQ\n1,\n2,\n\n");
    QTextStream extraStream(&extra);
    cLibraryData peq;
    peq.ConvertLegacyV1Library(extraStream);
    cEventLoggerInterface::SetInstance(nullptr);
    EXPECT_EQ(log.CountErrors("LIBRARY_INVALID_TYPE detected, parsing libraries has failed. For: RTA"), 1);
    EXPECT_EQ(library.GetKey().mName, QStringLiteral("Old Comp"));
    EXPECT_EQ(log.CountErrors("Invalid Conversion"), 1);
    EXPECT_EQ(peq.GetAllLibraryData(), (QList<QList<UBYTE>>{{1}}));
}

TEST(cLibraryDataTest, TheMessageFormAndItsLimit)
{
    cLibraryData invalid;
    cJVNetMessage message;
    ASSERT_TRUE(invalid.PutLibraryInMessage(message, 0x1005));
    // The fixed part takes 22 bytes: the name field in 0 to 18, then location, type and slot
    // count. An invalid library is still sent, with a count of 0.
    EXPECT_EQ(message.GetLength(), 22);
    EXPECT_EQ(message.mMethod, 0x1005);
    EXPECT_EQ(message.GetDataBufferUBYTE(21), 0);

    cLibraryData gate(QStringLiteral("A name longer than eighteen"), USB_LIBRARIES, TYPE_GATE);
    gate.AddLibraryData(Filled(39974, 7), OBJECT_GATE); // 22 + 2 + 39974 + 2 = 40000
    ASSERT_TRUE(gate.PutLibraryInMessage(message, 0x1006));
    EXPECT_EQ(message.GetLength(), 40000);
    // The name is cut to 18 characters in the message alone; the text form checked below keeps it
    // whole.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(message.GetDataBuffer())), "A name longer than");
    EXPECT_EQ(message.GetDataBufferUBYTE(18), 0); // the name's NUL ends the field
    EXPECT_EQ(message.GetDataBufferUBYTE(19), USB_LIBRARIES);
    EXPECT_EQ(message.GetDataBufferUBYTE(20), TYPE_GATE);
    EXPECT_EQ(message.GetDataBufferUBYTE(21), 2);
    // Each slot is a two-byte length followed by its bytes. The empty sidechain slot still
    // contributes its length of 0, which accounts for the last two bytes.
    EXPECT_EQ(message.GetDataBufferUWORD(22), 39974);
    EXPECT_EQ(message.GetDataBufferUWORD(22 + 2 + 39974), 0);
    EXPECT_TRUE(Write(gate).contains(QStringLiteral("A name longer than eighteen\n")));

    // One more byte makes 40001, just over the limit. The refusal has to leave the caller's
    // message as it was, both length and method.
    gate.AddLibraryData(Filled(1, 1), OBJECT_GATE_SC);
    cJVNetMessage untouched(5);
    untouched.mMethod = 3;
    EXPECT_FALSE(gate.PutLibraryInMessage(untouched, 0x1006));
    EXPECT_EQ(untouched.GetLength(), 5);
    EXPECT_EQ(untouched.mMethod, 3);
}
} // namespace
