#pragma once

// Shared by the follow-pan tests of the engine and the surface: one entry of
// the follow-pan list in a form a test can compare and print, read from a
// list and packed as the list's message carries it.
#include "Common/StageBox/FollowPanSettingsBase.h"
#include "tests/Support/JVNetTestHelpers.h"

#include <QByteArray>

#include <ostream>
#include <vector>

namespace nFollowPanTest
{
// The list's parameter on both sides.
constexpr UWORD kList = 0x1000;

struct sEntry
{
    int mType;
    int mNumber;
    bool mFollow;
    bool mInvert;
    bool operator==(const sEntry& other) const
    {
        return mType == other.mType && mNumber == other.mNumber && mFollow == other.mFollow &&
               mInvert == other.mInvert;
    }
};

inline void PrintTo(const sEntry& e, std::ostream* out)
{
    *out << "(" << e.mType << "," << e.mNumber << "," << e.mFollow << "," << e.mInvert << ")";
}

inline std::vector<sEntry> Entries(const cFollowPanSettingsBase::containerType& list)
{
    std::vector<sEntry> entries;
    for (const sFollowPanSetting& s : list)
    {
        entries.push_back({int(s.mChannelStripKey.mChannelStripType), s.mChannelStripKey.mChannelStripTypeNumber,
                           s.mFollow, s.mInvert});
    }
    return entries;
}

// Four bytes an entry: type, number, follow, invert.
inline QByteArray Packed(const std::vector<sEntry>& entries)
{
    QByteArray data;
    for (const sEntry& e : entries)
    {
        data += Bytes({e.mType, e.mNumber, e.mFollow ? 1 : 0, e.mInvert ? 1 : 0});
    }
    return data;
}
} // namespace nFollowPanTest
