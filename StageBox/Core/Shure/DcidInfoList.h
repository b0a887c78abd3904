#pragma once

// The receiver catalogue's map from a device class identifier to its record.
// A class keeps the record of its first insertion. Filled before the receiver
// side starts its threads and only read afterwards, so it has no lock.
#include "StageBox/Core/Shure/Cid.h"

#include <map>

template <typename tRecord>
class DcidInfoList
{
public:
    virtual ~DcidInfoList() = default;

    // False, and the entry left as it was, when the class is already there.
    bool Insert(const CCid& dcid, const tRecord& record) { return mEntries.emplace(dcid, record).second; }
    // Null when the class is unknown.
    const tRecord* Find(const CCid& dcid) const
    {
        const auto it = mEntries.find(dcid);
        return it != mEntries.end() ? &it->second : nullptr;
    }
    size_t Size() const { return mEntries.size(); }
    const std::map<CCid, tRecord>& Entries() const { return mEntries; }

private:
    std::map<CCid, tRecord> mEntries;
};
