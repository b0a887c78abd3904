/*
 * Keeps one library entry as a key plus one byte list per object of its type, writes it to a
 * network message or to versioned text, and reads it back from text. The type table fixes which
 * objects a type has and in what order. SetKeyAndResetData sizes the slots from that table, so it
 * has to run before data is stored, and the writers and readers then walk the slots in the same
 * order. Unreadable text is traced, not reported to the caller.
 */
#include "Common/Surface/LibraryData.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <iterator>

using namespace nLibrary;

namespace
{
const char* const kInvalidName = "InvalidLibrary";
// Written as the first line of the text form and compared exactly on reading, so changing it makes
// texts already saved unreadable.
const char* const kVersionLabel = "[Library Data Version]";

struct sTypeRow
{
    eType mType;
    const char* mAlias;
    const char* mShortAlias;
    std::vector<eObject> mObjects;
    const char* mLegacyKeyword; // null: no legacy form
};

// RowOf uses the type's number as the index, so the rows must stay in the order of the eType
// values. The order of objects within a row is the slot order; messages and legacy text identify a
// slot by position alone, so reordering a row changes what their data means.
const std::vector<sTypeRow>& TypeTable()
{
    static const std::vector<sTypeRow> table = {
        {INVALID_TYPE, "Invalid", "Invalid", {}, nullptr},
        {TYPE_GATE, "Gate", "Gate", {OBJECT_GATE, OBJECT_GATE_SC}, "GATE"},
        {TYPE_COMP, "Comp", "Comp", {OBJECT_COMP}, "COMP"},
        {TYPE_CHANNEL_PEQ, "PEQ", "PEQ", {OBJECT_CHANNEL_PEQ}, "ChannelPEQ"},
        {TYPE_GEQ, "NEQ", "NEQ", {OBJECT_GEQ}, "NEQ"},
        {TYPE_FX, "FX", "FX", {OBJECT_FX_UNIT}, "FX"},
        {TYPE_FX_UNIT_PEQ, "FX PEQ", "FX PEQ", {OBJECT_FX_UNIT_PEQ}, "FXUnitPEQ"},
        {TYPE_INPUT,
         "Input",
         "Input",
         {OBJECT_TRIM, OBJECT_HPF, OBJECT_LPF, OBJECT_GATE, OBJECT_GATE_SC, OBJECT_CHANNEL_PEQ, OBJECT_COMP,
          OBJECT_DELAY, OBJECT_PRE_AMP, OBJECT_STEREO_IMAGE, OBJECT_PREAMP_MODEL},
         "Input"},
        {TYPE_MIX,
         "Mix",
         "Mix",
         {OBJECT_TRIM, OBJECT_CHANNEL_PEQ, OBJECT_COMP, OBJECT_GEQ, OBJECT_DELAY, OBJECT_PRE_AMP},
         "Mix"},
        {TYPE_PREAMP_MODEL, "Preamp Model", "PreModel", {OBJECT_PREAMP_MODEL}, nullptr},
        {TYPE_METERING_BALLISTICS, "Ballistics", "Ballistics", {OBJECT_METERING_BALLISTICS}, nullptr},
        {TYPE_DYNAMICS, "Wistro", "Wistro", {OBJECT_DYNAMICS}, nullptr},
        {TYPE_RTA, "RTA", "RTA", {OBJECT_STAGEBOX_RTA, OBJECT_SURFACE_RTA}, nullptr},
    };
    return table;
}

// Indexed by the eObject value, so the entries must follow the order of that enumeration.
const char* const kObjectDescriptions[] = {
    "Library Object Trim",         "Library Object HPF",
    "Library Object LPF",          "Library Object Gate",
    "Library Object Gate Sidechain", "Library Object Channel PEQ",
    "Library Object Compressor",   "Library Object Delay",
    "Library Object Preamp",       "Library Object GEQ",
    "Library Object FX Unit",      "Library Object FX Unit PEQ",
    "Library Object Stereo Image", "Library Object Preamp Model",
    "Library Object Metering Ballistics", "Library Object Wistro",
    "Library Object Stagebox RTA", "Library Object Surface RTA",
};

// Null, after a trace, for a number without a row; callers must test for it. INVALID_TYPE has a
// row of its own with no objects.
const sTypeRow* RowOf(int type)
{
    if (!sLibraryKey::IsKnownType(type))
    {
        DEBUG_ERR_TRACE("Unhandled LibraryType: %d", type);
        return nullptr;
    }
    return &TypeTable()[size_t(type)];
}

QString Hex(unsigned value)
{
    return QString::number(value, 16);
}

// Reads base 16 without needing a prefix: "1f" gives 31. An empty line fails too, which is how a
// text that ends early is noticed.
bool ReadHex(const QString& line, int& value)
{
    bool ok = false;
    value = line.toInt(&ok, 16);
    if (!ok)
    {
        DEBUG_ERR_TRACE("Invalid Conversion");
    }
    return ok;
}

// "a,b,c," -> bytes a, b, c: what follows the last comma is dropped; a part
// that is no number is skipped with a trace.
QList<UBYTE> ParseBytes(const QString& line)
{
    // Keeping empty parts means there is at least one part to remove, even for an empty line,
    // which then gives no bytes. "1f,0," splits into "1f", "0" and "", and gives 31 and 0.
    QStringList parts = line.split(QLatin1Char(','), Qt::KeepEmptyParts);
    parts.removeLast();
    QList<UBYTE> bytes;
    for (const QString& part : parts)
    {
        bool ok = false;
        const uint value = part.toUInt(&ok, 16);
        if (!ok)
        {
            DEBUG_ERR_TRACE("Invalid Conversion");
            continue;
        }
        // Larger numbers keep their low eight bits: "1ff" is 511 and is stored as 255.
        bytes.append(UBYTE(value % 256));
    }
    return bytes;
}
} // namespace

// ---------------------------------------------------------------- sLibraryKey

sLibraryKey::sLibraryKey()
    : mName(QString::fromLatin1(kInvalidName)), mLocation(INVALID_LIBRARY_LOCATION), mType(INVALID_TYPE)
{
}

sLibraryKey::sLibraryKey(QString name, eLocation location, eType type)
    : mName(std::move(name)), mLocation(location), mType(type)
{
}

bool sLibraryKey::operator==(const sLibraryKey& other) const
{
    return mName == other.mName && mLocation == other.mLocation && mType == other.mType;
}

// A key is invalid when name, location and type all equal the defaults; a difference in one field
// is enough to make it valid.
bool sLibraryKey::IsValid() const
{
    return !(*this == sLibraryKey());
}

// A strict less-than on the lower-case names, usable for sorting. Names that differ only in case
// rank as equal, and location and type play no part.
bool sLibraryKey::CaseInsensitiveLibraryCompare(const sLibraryKey& a, const sLibraryKey& b)
{
    return a.mName.toLower() < b.mName.toLower();
}

QString sLibraryKey::Description() const
{
    static const char* const kLocations[] = {"Factory", "User", "USB"};
    const int at = int(mLocation);
    const QString location = at >= 0 && at < 3 ? QString::fromLatin1(kLocations[at]) : QStringLiteral("Invalid");
    // Passing the three strings in one arg() call fills the markers in a single pass, so a name
    // that contains "%3" is not expanded itself.
    return QStringLiteral("%1: Lib:\"%2\" -- T:\"%3\"").arg(location, mName, GetTypeAlias(false));
}

bool sLibraryKey::IsKnownType(int type)
{
    return type >= 0 && size_t(type) < TypeTable().size();
}

QString sLibraryKey::GetTypeAlias(eType type, bool shortForm)
{
    const sTypeRow* row = RowOf(type);
    if (row == nullptr)
    {
        return QStringLiteral("Invalid");
    }
    return QString::fromLatin1(shortForm ? row->mShortAlias : row->mAlias);
}

QList<eObject> sLibraryKey::GetLibraryObjects(eType type)
{
    const sTypeRow* row = RowOf(type);
    QList<eObject> objects;
    if (row != nullptr)
    {
        std::copy(row->mObjects.begin(), row->mObjects.end(), std::back_inserter(objects));
    }
    return objects;
}

// The position of an object within the type's row, so it differs between types: OBJECT_COMP is 0
// for TYPE_COMP, 6 for TYPE_INPUT and 2 for TYPE_MIX. Callers compare the result with mDataSize,
// so kNoObjectIndex must stay above the largest slot count.
UBYTE sLibraryKey::GetLibraryObjectIndex(eType type, eObject object)
{
    const QList<eObject> objects = GetLibraryObjects(type);
    const int index = objects.indexOf(object);
    if (index < 0)
    {
        DEBUG_ERR_TRACE("nLibrary::eObject %d not found for nLibrary::eType %d", int(object), int(type));
        return kNoObjectIndex;
    }
    return UBYTE(index);
}

QString sLibraryKey::GetLibraryObjectDescription(eObject object)
{
    if (int(object) < 0 || size_t(object) >= std::size(kObjectDescriptions))
    {
        DEBUG_ERR_TRACE("Unhandled LibraryObject: %d", int(object));
        return QStringLiteral("InvalidObject");
    }
    return QString::fromLatin1(kObjectDescriptions[object]);
}

// ---------------------------------------------------------------- cLibraryData

cLibraryData::cLibraryData() = default;

cLibraryData::cLibraryData(QString name, eLocation location, eType type)
{
    SetKeyAndResetData(sLibraryKey(std::move(name), location, type));
}

cLibraryData::cLibraryData(const sLibraryKey& key)
{
    SetKeyAndResetData(key);
}

cLibraryData::cLibraryData(const cLibraryData& other)
{
    *this = other;
}

cLibraryData& cLibraryData::operator=(const cLibraryData& other)
{
    // Without this test, assigning an entry to itself would empty its slots before they were
    // copied.
    if (this != &other)
    {
        SetKeyAndResetData(other.mKey);
        mData = other.mData;
        mDataSize = other.mDataSize;
    }
    return *this;
}

cLibraryData::~cLibraryData() = default;

// Drops the old data and makes one empty slot per object of the new type: 11 for TYPE_INPUT, none
// for INVALID_TYPE. It keeps mDataSize equal to the size of mData, which the index checks
// elsewhere rely on.
void cLibraryData::SetKeyAndResetData(const sLibraryKey& key)
{
    mKey = key;
    mDataSize = UBYTE(sLibraryKey::GetLibraryObjects(key.mType).size());
    mData.assign(mDataSize, QList<UBYTE>());
}

// The type is left alone, so the slots and their data still match the key.
void cLibraryData::UpdateKey(QString name, eLocation location)
{
    mKey.mName = std::move(name);
    mKey.mLocation = location;
}

void cLibraryData::ResetData()
{
    for (QList<UBYTE>& slot : mData)
    {
        slot.clear();
    }
}

// One slot with bytes is enough; an entry with some empty slots still counts as set.
bool cLibraryData::IsDataSet() const
{
    return std::any_of(mData.begin(), mData.end(), [](const QList<UBYTE>& slot) { return !slot.isEmpty(); });
}

void cLibraryData::AddLibraryData(const QList<UBYTE>& data, eObject object)
{
    const UBYTE index = mKey.GetLibraryObjectIndex(object);
    if (index >= mDataSize)
    {
        DEBUG_ERR_TRACE("Library data not set! DataIndex %d >= mDataSize %d", int(index), int(mDataSize));
        return;
    }
    mData[index] = data;
}

// Takes the lists in slot order. The count must match exactly, since the copy below does not check
// the end of mData; on a mismatch the old data stays.
void cLibraryData::AddAllLibraryData(const QList<QList<UBYTE>>& data)
{
    if (data.size() != int(mDataSize))
    {
        DEBUG_ERR_TRACE("Unexpected data sizes, %d != %d", int(data.size()), int(mDataSize));
        return;
    }
    std::copy(data.begin(), data.end(), mData.begin());
}

QList<QList<UBYTE>> cLibraryData::GetAllLibraryData() const
{
    QList<QList<UBYTE>> data;
    std::copy(mData.begin(), mData.end(), std::back_inserter(data));
    return data;
}

bool cLibraryData::operator==(const cLibraryData& other) const
{
    return mKey == other.mKey && mData == other.mData;
}

QByteArray cLibraryData::MessageName(const QString& name, bool utf8)
{
    // Every character takes a byte at least: more than the field's length in characters never fits.
    QString text = name.left(kMessageNameLength);
    QByteArray bytes = utf8 ? text.toUtf8() : text.toLocal8Bit();
    while (bytes.size() > kMessageNameLength)
    {
        // A character outside the basic plane takes two QChars, so both halves are removed
        // together; half a pair could not be encoded properly. Encoding again after each cut is
        // needed because characters differ in their number of bytes.
        text.chop(text.size() >= 2 && text.at(text.size() - 1).isLowSurrogate() ? 2 : 1);
        bytes = utf8 ? text.toUtf8() : text.toLocal8Bit();
    }
    return bytes;
}

// Sums the length first and returns false with the message untouched when it exceeds the limit.
// Slots of 10 and 4 bytes need the header plus 2 + 10 + 2 + 4 = 18 bytes.
bool cLibraryData::PutLibraryInMessage(cJVNetMessage& message, UWORD method) const
{
    ULONG length = kMessageHeaderLength;
    for (const QList<UBYTE>& slot : mData)
    {
        length += 2 + ULONG(slot.size());
    }
    if (length > kMaximumMessageLength)
    {
        return false;
    }
    message.mMethod = method;
    message.SetLength(UWORD(length));
    UBYTE* out = message.GetDataBuffer();
    // Zeroing the header pads a short name and gives the header bytes not written below a defined
    // value.
    std::memset(out, 0, kMessageHeaderLength);
    const QByteArray name = MessageName(mKey.mName);
    std::memcpy(out, name.constData(), size_t(name.size()));
    // The name sits in front of these fixed positions, so its length limit must not reach past
    // byte 18.
    out[19] = UBYTE(mKey.mLocation);
    out[20] = UBYTE(mKey.mType);
    out[21] = mDataSize;
    UWORD at = kMessageHeaderLength;
    for (const QList<UBYTE>& slot : mData)
    {
        // An empty slot still writes its length of 0, so the slots after it keep their position.
        message.SetDataBufferUWORD(UWORD(slot.size()), at);
        at = UWORD(at + 2);
        std::copy(slot.begin(), slot.end(), out + at);
        at = UWORD(at + slot.size());
    }
    return true;
}

// Reads three lines per object: description, object number and bytes. The key must already be set,
// because it gives the objects to expect. An early return leaves the slots read so far filled.
void cLibraryData::ReadObjects(QTextStream& stream, int version)
{
    const QList<eObject> objects = mKey.GetLibraryObjects();
    for (int slot = 0; slot < objects.size(); ++slot)
    {
        // Nothing may be read from the stream for this object, or the lines that follow would be
        // taken for the wrong ones. Its slot stays empty.
        if (version == 1 && objects[slot] == OBJECT_PREAMP_MODEL)
        {
            continue; // version 1 blocks had no preamp model
        }
        stream.readLine(); // the description
        int object = 0;
        if (!ReadHex(stream.readLine(), object))
        {
            return;
        }
        UBYTE found = sLibraryKey::kNoObjectIndex;
        // Checks the range before the cast; a number outside it keeps kNoObjectIndex and is turned
        // away below, after its byte line has been read.
        if (object >= 0 && object <= OBJECT_SURFACE_RTA)
        {
            found = mKey.GetLibraryObjectIndex(eObject(object));
        }
        // A difference in order is only traced. The object number decides the slot, so a
        // compressor listed first in a Mix block still goes to slot 2.
        if (found != slot)
        {
            DEBUG_ERR_TRACE("DataIndex: %d != %d", int(found), slot);
        }
        const QList<UBYTE> bytes = ParseBytes(stream.readLine());
        if (found >= mDataSize)
        {
            DEBUG_ERR_TRACE("Invalid Conversion");
            return;
        }
        mData[found] = bytes;
    }
}

// The older form has a name, a type keyword and then one line of bytes per slot, with no object
// numbers, so lines are matched to slots by position. An unknown keyword leaves the entry as it
// was.
void cLibraryData::ConvertLegacyV1Library(QTextStream& stream)
{
    const QString name = stream.readLine();
    const QString keyword = stream.readLine();
    const auto& table = TypeTable();
    const auto row = std::find_if(table.begin(), table.end(), [&](const sTypeRow& r) {
        return r.mLegacyKeyword != nullptr && keyword == QLatin1String(r.mLegacyKeyword);
    });
    if (row == table.end())
    {
        DEBUG_ERR_TRACE("LIBRARY_INVALID_TYPE detected, parsing libraries has failed. For: %s",
                        keyword.toLocal8Bit().constData());
        return;
    }
    // The text carries no location, so the one already in the key is kept.
    SetKeyAndResetData(sLibraryKey(name, mKey.mLocation, row->mType));
    QString line = stream.readLine();
    for (int slot = 0; !stream.atEnd() && !line.isEmpty(); ++slot)
    {
        const QList<UBYTE> bytes = ParseBytes(line);
        if (slot >= mDataSize)
        {
            DEBUG_ERR_TRACE("Invalid Conversion");
            return;
        }
        mData[size_t(slot)] = bytes;
        line = stream.readLine();
    }
}

// Writes the version, type, object numbers and bytes in hexadecimal, as the reader expects. The
// location is not written.
QTextStream& operator<<(QTextStream& stream, const cLibraryData& library)
{
    const sLibraryKey& key = library.mKey;
    stream << kVersionLabel << '\n'
           << Hex(cLibraryData::kTextVersion) << '\n'
           << '[' << key.GetTypeAlias(false) << "]\n"
           << key.mName << '\n'
           << Hex(unsigned(key.mType)) << '\n';
    const QList<eObject> objects = key.GetLibraryObjects();
    if (objects.size() != int(library.mDataSize))
    {
        DEBUG_ERR_TRACE("Unexpected data sizes, %d != %d", int(library.mDataSize), int(objects.size()));
        return stream;
    }
    for (int slot = 0; slot < objects.size(); ++slot)
    {
        stream << '[' << sLibraryKey::GetLibraryObjectDescription(objects[slot]) << "]\n"
               << Hex(unsigned(objects[slot])) << '\n';
        for (UBYTE byte : library.mData[size_t(slot)])
        {
            // The comma after the last byte is required, because ParseBytes drops whatever follows
            // the last comma.
            stream << Hex(byte) << ',';
        }
        stream << '\n';
    }
    return stream;
}

// A wrong label, version or type returns before the entry is touched. Once the key is set, the old
// data is gone, and a later error leaves a partly filled entry. The stream's status is not changed
// to show a failure.
QTextStream& operator>>(QTextStream& stream, cLibraryData& library)
{
    if (stream.readLine() != QLatin1String(kVersionLabel))
    {
        DEBUG_ERR_TRACE("No Library Data Version label found!");
        return stream;
    }
    int version = 0;
    if (!ReadHex(stream.readLine(), version))
    {
        return stream;
    }
    if (version != 1 && version != cLibraryData::kTextVersion)
    {
        DEBUG_ERR_TRACE("Invalid Version! %d, expected %d", version, cLibraryData::kTextVersion);
        return stream;
    }
    // The alias is there for people reading the text; the type number below decides.
    stream.readLine(); // the alias
    const QString name = stream.readLine();
    int type = 0;
    if (!ReadHex(stream.readLine(), type))
    {
        return stream;
    }
    if (!sLibraryKey::IsKnownType(type))
    {
        DEBUG_ERR_TRACE("Unhandled LibraryType: %d", type);
        return stream;
    }
    // The location comes from the entry being read into, so a caller that needs a certain one sets
    // it beforehand or calls UpdateKey afterwards.
    library.SetKeyAndResetData(sLibraryKey(name, library.mKey.mLocation, eType(type)));
    library.ReadObjects(stream, version);
    return stream;
}
