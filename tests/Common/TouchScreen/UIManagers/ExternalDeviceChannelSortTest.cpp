// The orders of the RF-device browser's channel list over small holders: by node, device, channel
// and assigned source, any other mode by node, always stable.
#include "Common/TouchScreen/UIManagers/ExternalDeviceChannelSort.h"

#include <gtest/gtest.h>

#include <QList>
#include <QString>

#include <vector>

namespace
{
// What the browser's channel holders offer the sort.
class cHolder
{
public:
    cHolder(int id, const char* node, const char* device, const char* channel, UBYTE type, UWORD number)
        : mId(id), mNode(node), mDevice(device), mChannel(channel), mSource(MakeAudioSource(type, number))
    {
    }
    QString nodeName() const { return mNode; }
    QString deviceName() const { return mDevice; }
    QString channelDescription() const { return mChannel; }
    sAudioSource GetAssignedSource() const { return mSource; }
    int Id() const { return mId; }

private:
    int mId;
    QString mNode;
    QString mDevice;
    QString mChannel;
    sAudioSource mSource;
};

typedef cExternalDeviceChannelSort tSort;

// Equal keys: "Alpha"/"alpha", "beta"/"Beta", "rx-1"/"RX-1", "Rx-2"/"rx-2", "Ch 1"/"ch 1", and the
// sources (0, 1) twice and no source (type 17) twice.
std::vector<int> Sorted(UBYTE mode)
{
    static const cHolder holders[] = {
        {0, "beta", "Rx-2", "Ch 2", SOURCE_MUTED_CHANNEL, 0},
        {1, "Alpha", "rx-1", "Ch 1", SOURCE_LOCAL_INPUT, 0xFFFF},
        {2, "alpha", "RX-1", "ch 1", SOURCE_IO_MODULE_2_INPUT, 1},
        {3, "Gamma", "Rx-0", "Ch 3", SOURCE_LOCAL_INPUT, 1},
        {4, "Beta", "rx-2", "Ch 0", SOURCE_LOCAL_INPUT, 1},
        {5, "", "Rx-9", "", SOURCE_MUTED_CHANNEL, 0},
    };
    QList<const cHolder*> list;
    for (const cHolder& holder : holders)
    {
        list.append(&holder);
    }
    tSort::Sort(list, mode);
    std::vector<int> ids;
    for (const cHolder* holder : list)
    {
        ids.push_back(holder->Id());
    }
    return ids;
}

TEST(ExternalDeviceChannelSortTest, EachModeSortsByItsKeyAndEqualKeysKeepTheirOrder)
{
    struct sCase
    {
        const char* mWhat;
        UBYTE mMode;
        std::vector<int> mIds;
    };
    const sCase cases[] = {
        {"by node, ignoring case", tSort::SORT_BY_NODE, {5, 1, 2, 0, 4, 3}},
        {"by device, names that differ in case only are equal", tSort::SORT_BY_DEVICE, {3, 1, 2, 0, 4, 5}},
        {"by channel", tSort::SORT_BY_CHANNEL, {5, 4, 1, 2, 0, 3}},
        // Local inputs by number (0xFFFF as the largest), then I/O port 2, then no source.
        {"by assigned source", tSort::SORT_BY_ASSIGNED, {3, 4, 1, 2, 0, 5}},
        {"an unknown mode, by node", 4, {5, 1, 2, 0, 4, 3}},
        {"the largest mode, by node", 255, {5, 1, 2, 0, 4, 3}},
    };
    for (const sCase& c : cases)
    {
        EXPECT_EQ(Sorted(c.mMode), c.mIds) << c.mWhat;
    }
}

TEST(ExternalDeviceChannelSortTest, HoldersWithoutASourceFollowEverySocketSource)
{
    for (UBYTE type : {SOURCE_LOCAL_INPUT, SOURCE_IO_MODULE_1_INPUT, SOURCE_IO_MODULE_2_INPUT, SOURCE_PZ_INPUT})
    {
        const sAudioSource none = MakeAudioSource(SOURCE_MUTED_CHANNEL, 0);
        const sAudioSource socket = MakeAudioSource(type, 0xFFFF);
        EXPECT_TRUE(tSort::Before(socket, none)) << int(type);
        EXPECT_FALSE(tSort::Before(none, socket)) << int(type);
        EXPECT_FALSE(tSort::Before(socket, socket)) << int(type);
    }
    QList<const cHolder*> empty;
    tSort::Sort(empty, tSort::SORT_BY_ASSIGNED);
    EXPECT_TRUE(empty.isEmpty());
}
} // namespace
