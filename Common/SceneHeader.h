#pragma once

// A scene's header: its name, description, cross-fade time and four flags.
// A plain value, copied freely; its message form is 328 bytes wherever a
// header travels.
#include "JVNet/Core/Types.h"

#include <QByteArray>

class cJVNetMessage;

class cSceneHeader
{
public:
    static constexpr int kMaximumNameLength = 20;
    static constexpr int kMaximumDescriptionLength = 300;
    static constexpr UWORD kNameOffset = 0;
    static constexpr UWORD kDescriptionOffset = kNameOffset + kMaximumNameLength + 1;
    static constexpr UWORD kCrossFadeTimeOffset = kDescriptionOffset + kMaximumDescriptionLength + 1;
    static constexpr UWORD kLockedOffset = kCrossFadeTimeOffset + 2;
    static constexpr UWORD kHasDataOffset = kLockedOffset + 1;
    static constexpr UWORD kHasFiltersOffset = kHasDataOffset + 1;
    static constexpr UWORD kHasEmbeddedRecallsOffset = kHasFiltersOffset + 1;
    static constexpr UWORD kMessageLength = kHasEmbeddedRecallsOffset + 1;

    // Empty texts, time 0, every flag false.
    void Reset() { *this = cSceneHeader(); }

    // Sets the length to 328 and writes the form; texts longer than their
    // fields are cut so that every field keeps its NUL.
    void CreateJVNetMessage(cJVNetMessage& message) const;
    // Reads each text only within its field, up to its NUL; a message shorter
    // than the form is refused with a trace and changes nothing.
    bool UnpackJVNetMessage(const cJVNetMessage& message);

    bool operator==(const cSceneHeader& other) const;
    bool operator!=(const cSceneHeader& other) const { return !(*this == other); }

    QByteArray mName;
    QByteArray mDescription;
    UWORD mCrossFadeTime = 0; // 1/256 s
    bool mLocked = false;
    bool mHasData = false;
    bool mHasFilters = false;
    bool mHasEmbeddedRecalls = false;
};
static_assert(cSceneHeader::kMessageLength == 328, "the header form is 328 bytes");
