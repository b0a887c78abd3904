#pragma once

// Names one show file: its name, its location, its size in KB and its
// last-modified time as text. Every show message carries a key in one
// 42-byte form (a rename: key and new name in 59 bytes). A plain value,
// copied freely, any thread.
#include "JVNet/Core/Types.h"
#include "Surface/Core/ShowManagement/ShowFolders.h"

#include <QString>

class cJVNetMessage;

struct sShowKey
{
    static constexpr int kNameFieldLength = 17;
    static constexpr int kLocationOffset = 17;
    static constexpr int kSizeOffset = 18;
    static constexpr int kDateOffset = 20;
    static constexpr int kDateFieldLength = 21;
    static constexpr int kLegacyOffset = 41;
    static constexpr UWORD kMessageLength = 42;
    static constexpr int kNewNameOffset = 42;
    static constexpr UWORD kRenameMessageLength = 59;
    static constexpr const char* kInvalidName = "InvalidShow";
    static constexpr const char* kInvalidDate = "Invalid";
    static constexpr const char* kDateFormat = "dd.MM.yy  hh:mm:ssAP";

    QString mName = kInvalidName;
    eShowLocation mLocation = SHOW_LOCATION_NONE;
    UWORD mSize = 0;
    QString mDate = kInvalidDate;

    sShowKey() = default;
    sShowKey(QString name, eShowLocation location, UWORD size, QString date);

    // Name (case-sensitive) and location only.
    bool operator==(const sShowKey& other) const;
    bool operator!=(const sShowKey& other) const { return !(*this == other); }
    bool IsValid() const;

    static QString LocationDescription(eShowLocation location);
    QString Description() const;
    static bool CaseInsensitiveShowCompare(const sShowKey& a, const sShowKey& b);

    // Method, length 42 + extra and the key with the legacy flag; the extra bytes are the caller's.
    void PutShowKeyInMessage(cJVNetMessage& message, UWORD method, bool legacy, int extra) const;
    // Method, length 59 and the rename form.
    void PutShowKeyInMessage(cJVNetMessage& message, UWORD method, const QString& newName) const;
    // The caller checks the length; a field without its NUL ends at the field's end.
    void GetShowKeyFromMessage(const cJVNetMessage& message, UBYTE offset);
    void GetNewNameFromMessage(const cJVNetMessage& message);
    static bool GetLegacyBoolFromMessage(const cJVNetMessage& message);
};
