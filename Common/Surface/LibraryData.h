#pragma once

// Libraries: named, stored sets of processing settings that the user recalls
// onto a channel or unit. sLibraryKey names one by name, location and type;
// cLibraryData holds one, its key and, per object kind of its type, that
// object's settings as raw bytes in the form the object's owner defines.
// Values with no lock; the library file managers own them on their thread.
#include "JVNet/Core/Types.h"

#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <vector>

class cJVNetMessage;
class QTextStream;

namespace nLibrary
{
Q_NAMESPACE

enum eLocation
{
    FACTORY_LIBRARIES = 0,
    LOCAL_LIBRARIES = 1,
    USB_LIBRARIES = 2,
    INVALID_LIBRARY_LOCATION = 3,
};
Q_ENUM_NS(eLocation)

enum eType
{
    INVALID_TYPE = 0,
    TYPE_GATE = 1,
    TYPE_COMP = 2,
    TYPE_CHANNEL_PEQ = 3,
    TYPE_GEQ = 4,
    TYPE_FX = 5,
    TYPE_FX_UNIT_PEQ = 6,
    TYPE_INPUT = 7,
    TYPE_MIX = 8,
    TYPE_PREAMP_MODEL = 9,
    TYPE_METERING_BALLISTICS = 10,
    TYPE_DYNAMICS = 11,
    TYPE_RTA = 12,
};
Q_ENUM_NS(eType)

enum eObject
{
    OBJECT_TRIM = 0,
    OBJECT_HPF = 1,
    OBJECT_LPF = 2,
    OBJECT_GATE = 3,
    OBJECT_GATE_SC = 4,
    OBJECT_CHANNEL_PEQ = 5,
    OBJECT_COMP = 6,
    OBJECT_DELAY = 7,
    OBJECT_PRE_AMP = 8,
    OBJECT_GEQ = 9,
    OBJECT_FX_UNIT = 10,
    OBJECT_FX_UNIT_PEQ = 11,
    OBJECT_STEREO_IMAGE = 12,
    OBJECT_PREAMP_MODEL = 13,
    OBJECT_METERING_BALLISTICS = 14,
    OBJECT_DYNAMICS = 15,
    OBJECT_STAGEBOX_RTA = 16,
    OBJECT_SURFACE_RTA = 17,
};
Q_ENUM_NS(eObject)
} // namespace nLibrary

Q_DECLARE_METATYPE(nLibrary::eLocation)
Q_DECLARE_METATYPE(nLibrary::eType)

struct sLibraryKey
{
    static constexpr UBYTE kNoObjectIndex = 255;

    // The invalid key: "InvalidLibrary", INVALID_LIBRARY_LOCATION, INVALID_TYPE.
    sLibraryKey();
    sLibraryKey(QString name, nLibrary::eLocation location, nLibrary::eType type);

    bool operator==(const sLibraryKey& other) const;
    bool operator!=(const sLibraryKey& other) const { return !(*this == other); }
    // False only for the invalid key's three fields together.
    bool IsValid() const;
    // Name against name in lower case; the order of library lists.
    static bool CaseInsensitiveLibraryCompare(const sLibraryKey& a, const sLibraryKey& b);
    // `Location: Lib:"name" -- T:"alias"`.
    QString Description() const;

    QString GetTypeAlias(bool shortForm) const { return GetTypeAlias(mType, shortForm); }
    static QString GetTypeAlias(nLibrary::eType type, bool shortForm);
    QList<nLibrary::eObject> GetLibraryObjects() const { return GetLibraryObjects(mType); }
    static QList<nLibrary::eObject> GetLibraryObjects(nLibrary::eType type);
    // The object's slot in the type's list, or 255 with a trace.
    UBYTE GetLibraryObjectIndex(nLibrary::eObject object) const { return GetLibraryObjectIndex(mType, object); }
    static UBYTE GetLibraryObjectIndex(nLibrary::eType type, nLibrary::eObject object);
    static QString GetLibraryObjectDescription(nLibrary::eObject object);
    static bool IsKnownType(int type);

    QString mName;
    nLibrary::eLocation mLocation;
    nLibrary::eType mType;
};

class cLibraryData
{
public:
    static constexpr UWORD kMessageNameLength = 18;
    static constexpr UWORD kMessageHeaderLength = 22;
    static constexpr UWORD kMaximumMessageLength = 40000;
    static constexpr int kTextVersion = 2;

    // A name as a message carries it: encoded (local 8-bit, or UTF-8), at most kMessageNameLength
    // bytes, cut before a character that would not fit whole, so that no peer decodes half of one.
    static QByteArray MessageName(const QString& name, bool utf8 = false);

    // The invalid key and no slots.
    cLibraryData();
    cLibraryData(QString name, nLibrary::eLocation location, nLibrary::eType type);
    explicit cLibraryData(const sLibraryKey& key);
    cLibraryData(const cLibraryData& other);
    cLibraryData& operator=(const cLibraryData& other);
    virtual ~cLibraryData();

    // Takes the key and makes one empty slot per object of its type.
    void SetKeyAndResetData(const sLibraryKey& key);
    // Renames and moves the library; type and data stay.
    void UpdateKey(QString name, nLibrary::eLocation location);
    // Empties every slot; the slot count stays.
    void ResetData();
    bool IsDataSet() const;
    // Replaces one object's bytes; an object the type does not hold changes nothing.
    void AddLibraryData(const QList<UBYTE>& data, nLibrary::eObject object);
    // Replaces every slot's bytes; a list of another size changes nothing.
    void AddAllLibraryData(const QList<QList<UBYTE>>& data);
    QList<QList<UBYTE>> GetAllLibraryData() const;

    bool operator==(const cLibraryData& other) const;
    bool operator!=(const cLibraryData& other) const { return !(*this == other); }

    // Reads a legacy version-1 block (name, keyword, data lines, an empty line).
    void ConvertLegacyV1Library(QTextStream& stream);
    // False, and the message untouched, when the form would pass 40,000 bytes.
    bool PutLibraryInMessage(cJVNetMessage& message, UWORD method) const;

    const sLibraryKey& GetKey() const { return mKey; }
    UBYTE GetDataSize() const { return mDataSize; }

private:
    friend QTextStream& operator<<(QTextStream& stream, const cLibraryData& library);
    friend QTextStream& operator>>(QTextStream& stream, cLibraryData& library);

    void ReadObjects(QTextStream& stream, int version);

    sLibraryKey mKey;
    std::vector<QList<UBYTE>> mData;
    UBYTE mDataSize = 0;
};

// The text block of library files, version 2.
QTextStream& operator<<(QTextStream& stream, const cLibraryData& library);
// Versions 1 and 2; a block that fails before its objects changes nothing,
// one that fails among them keeps the slots read so far.
QTextStream& operator>>(QTextStream& stream, cLibraryData& library);
