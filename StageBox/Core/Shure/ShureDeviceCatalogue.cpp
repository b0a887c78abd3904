// The receiver classes the console drives: five families, each a list of
// device class identifiers in groups that share one record. Only the first
// and last identifier of each group are the maker's; those between are
// placeholders of our own (5EED...), there to give each group its size.
#include "StageBox/Core/Shure/ShureDeviceManager.h"

#include <cstdio>

namespace
{
// The numeric values become part of the placeholder identifiers, so each family needs its own.
// Reordering the entries changes those identifiers.
enum eFamily
{
    FAMILY_ULXD = 1,
    FAMILY_QLXD,
    FAMILY_AXT,
    FAMILY_P10T,
    FAMILY_AD,
};

// A channel property and the sets it stands in: G get, S subscribe, A subscribe after the gets.
struct sChannelProperty
{
    // The three flags are independent, so one property can stand in several sets.
    unsigned mNumber;
    bool mGet, mSubscribe, mAfterGet;
};

// Thirteen properties for every channel of a family that has channels. Seven are both fetched and
// subscribed, and nine are in the after-get set. The first three of the last row's neighbours in
// both groups, 0x1100, 0x1107 and 0x110A, stand in all three sets.
constexpr sChannelProperty kCommonChannel[] = {
    {0x001, true, true, false},   {0x102, true, true, false},   {0x802, true, true, false},
    {0x804, true, true, false},   {0x1100, true, true, true},   {0x1107, true, true, true},
    {0x110A, true, true, true},   {0x101, false, false, true},  {0x113, false, false, true},
    {0x114, false, false, true},  {0x812, false, false, true},  {0x813, false, false, true},
    {0x815, false, false, true},
};
constexpr sChannelProperty kMute = {0x104, true, true, false};
constexpr sChannelProperty kPowerSource = {0x1126, true, true, true};
constexpr sChannelProperty kOuterAntennas[] = {{0x819, false, false, true}, {0x81A, false, false, true}};

constexpr unsigned kModelName = 0x1000000;
constexpr unsigned kDeviceName = 0x1000012;
constexpr unsigned kChannelCount = 0x1060001;
constexpr unsigned kQuadversityMode = 0x1070009;
constexpr unsigned kUnused = 0x1400112;

// Channels count from 0 and lie 0x10000 apart, so a property number must stay below 0x10000 or it
// would run into the next channel. For example, property 0x104 of channel 1 is 0x2000000 + 0x10000
// + 0x104 = 0x2010104.
unsigned ChannelAddress(int channel, unsigned number)
{
    return 0x2000000u + 0x10000u * unsigned(channel) + number;
}

void AddChannel(cShureDeviceManager::DeviceReqInfo_t& info, int channel, const sChannelProperty& property)
{
    const unsigned address = ChannelAddress(channel, property.mNumber);
    if (property.mGet)
    {
        info.mPropertiesToGet.insert(address);
    }
    if (property.mSubscribe)
    {
        info.mPropertiesToSubscribe.insert(address);
    }
    if (property.mAfterGet)
    {
        info.mPropertiesToSubscribeAfterGet.insert(address);
    }
}

// Which per-family channel properties come beside the common ones.
struct sFamilyChannels
{
    bool mMute, mPowerSource, mOuterAntennas;
};

// Adds the channels from "from" up to but not including "to", on top of what the record already
// holds. When both are equal nothing is added.
void AddChannels(cShureDeviceManager::DeviceReqInfo_t& info, int from, int to, const sFamilyChannels& family)
{
    for (int channel = from; channel < to; ++channel)
    {
        for (const sChannelProperty& property : kCommonChannel)
        {
            AddChannel(info, channel, property);
        }
        if (family.mMute)
        {
            AddChannel(info, channel, kMute);
        }
        if (family.mPowerSource)
        {
            AddChannel(info, channel, kPowerSource);
        }
        if (family.mOuterAntennas)
        {
            for (const sChannelProperty& property : kOuterAntennas)
            {
                AddChannel(info, channel, property);
            }
        }
    }
}

// One group: its first and last identifiers and how many it holds.
struct sGroup
{
    // mCount includes the first and the last identifier, so it must be at least 2. mChannels is
    // the total for a receiver of the group, not what it adds to the group before.
    const char* mFirst;
    const char* mLast;
    int mCount;
    int mChannels;
};

// Groups must stand in rising order of channels. The working record only grows, so a smaller group
// placed after a larger one would keep the larger one's channels.
constexpr sGroup kUlxdGroups[] = {
    {"CCCED3F8-E139-11DF-9A61-0015C5F3F612", "30815126-2932-11ED-8BBF-0015C5F3F612", 111, 1},
    {"CCD145AC-E139-11DF-851D-0015C5F3F612", "30D40EB6-2932-11ED-8BBF-0015C5F3F612", 263, 2},
    {"CCD3A842-E139-11DF-8DA7-0015C5F3F612", "30A6F11A-2932-11ED-8BBF-0015C5F3F612", 263, 4},
};
constexpr sGroup kQlxdGroups[] = {
    {"CCE8D7E4-E139-11DF-86E4-0015C5F3F612", "0655F44A-FD5A-11E3-9F69-0015C5F3F612", 152, 1},
};
constexpr sGroup kAxtGroups[] = {
    {"CCB90E10-E139-11DF-8E92-0015C5F3F612", "CCE5DA76-E139-11DF-87B6-0015C5F3F612", 6, 2},
};
constexpr sGroup kP10TGroups[] = {
    {"CCC93646-E139-11DF-81B4-0015C5F3F612", "CCE48608-E139-11DF-8B4E-0015C5F3F612", 32, 0},
};
constexpr sGroup kADGroups[] = {
    {"CD282D40-E139-11DF-8481-0015C5F3F612", "04D7E484-FD5A-11E3-A30D-0015C5F3F612", 22, 2},
    {"CD28E12C-E139-11DF-8153-0015C5F3F612", "04DE731C-FD5A-11E3-97CF-0015C5F3F612", 22, 4},
};

// Our placeholder for position (1 based) of a family's group.
void PlaceholderText(char (&text)[37], eFamily family, int group, int position)
{
    // The text is 36 characters and its terminator, which fills the 37 bytes exactly. Family 1,
    // group 2, position 5 gives 5EED0102-0000-4000-8000-000000000005. Family, group and position
    // together keep the placeholders distinct.
    snprintf(text, sizeof(text), "5EED%02X%02X-0000-4000-8000-%012X", unsigned(family), unsigned(group),
             unsigned(position));
}
} // namespace

// The record comes by value and the map stores its own copy, so a caller may go on extending its
// working record.
void cShureDeviceManager::InsertDCID(const char* dcidText, DeviceReqInfo_t info)
{
    CCid dcid;
    textToCid(dcidText, dcid.Bytes());
    // The first insertion of an identifier wins, so an identifier listed in two groups would keep
    // the record of the group filled in first.
    mDcidInfoList.Insert(dcid, info);
}

// Each family grows one working record group by group: a group's rows keep the copy they were given.
#define SHURE_FILL_FAMILY(groups, family, familyChannels)                                                           \
    int channelsCovered = 0;                                                                                    \
    int group = 0;                                                                                              \
    for (const sGroup& g : groups)                                                                              \
    {                                                                                                           \
        AddChannels(info, channelsCovered, g.mChannels, familyChannels);                                        \
        channelsCovered = g.mChannels;                                                                          \
        ++group;                                                                                                \
        InsertDCID(g.mFirst, info);                                                                             \
        for (int position = 2; position < g.mCount; ++position)                                                 \
        {                                                                                                       \
            char text[37];                                                                                      \
            PlaceholderText(text, family, group, position);                                                     \
            InsertDCID(text, info);                                                                             \
        }                                                                                                       \
        InsertDCID(g.mLast, info);                                                                              \
    }

// Follows the same steps as the macro but is written out, because the second group changes the
// device properties between adding channels and inserting identifiers.
void cShureDeviceManager::SetupUlxdProperties()
{
    DeviceReqInfo_t info;
    info.mCategory = DEV_CATEGORY_ULXD;
    info.mPropertiesToGet = {kModelName, kDeviceName, kChannelCount};
    info.mPropertiesToSubscribe = {kDeviceName};
    const sFamilyChannels channels = {true, true, false};
    int channelsCovered = 0;
    int group = 0;
    for (const sGroup& g : kUlxdGroups)
    {
        // Only the channels not yet in the record are added: 0 for the first group, 1 for the
        // second, then 2 and 3 for the third.
        AddChannels(info, channelsCovered, g.mChannels, channels);
        channelsCovered = g.mChannels;
        // True once, at the second group. The third group inherits the property because the record
        // is carried on.
        if (++group == 2)
        {
            // The two- and four-channel receivers have one more device property.
            info.mPropertiesToGet.insert(kUnused);
            info.mPropertiesToSubscribe.insert(kUnused);
        }
        InsertDCID(g.mFirst, info);
        // Positions 1 and mCount belong to the first and last identifiers, so the loop fills 2 to
        // mCount - 1. In the first group that is 109 placeholders, 111 identifiers in all.
        for (int position = 2; position < g.mCount; ++position)
        {
            char text[37];
            PlaceholderText(text, FAMILY_ULXD, group, position);
            InsertDCID(text, info);
        }
        InsertDCID(g.mLast, info);
    }
}

void cShureDeviceManager::SetupQlxdProperties()
{
    DeviceReqInfo_t info;
    info.mCategory = DEV_CATEGORY_QLXD;
    info.mPropertiesToGet = {kModelName, kDeviceName, kChannelCount};
    info.mPropertiesToSubscribe = {kDeviceName};
    // The macro works on a local that must be called info. The parentheses around the braced value
    // are needed, since the preprocessor would otherwise split it at its commas into several
    // arguments.
    SHURE_FILL_FAMILY(kQlxdGroups, FAMILY_QLXD, (sFamilyChannels{false, true, false}))
}

void cShureDeviceManager::SetupAxtProperties()
{
    DeviceReqInfo_t info;
    info.mCategory = DEV_CATEGORY_AXT;
    // Unlike the other families with channels, the channel count is not requested here, although
    // the record still covers two channels.
    info.mPropertiesToGet = {kModelName, kDeviceName};
    info.mPropertiesToSubscribe = {kDeviceName};
    SHURE_FILL_FAMILY(kAxtGroups, FAMILY_AXT, (sFamilyChannels{true, false, false}))
}

void cShureDeviceManager::SetupP10TProperties()
{
    DeviceReqInfo_t info;
    // These classes are entered with no category and no properties added, so a lookup finds them
    // but their record asks for nothing.
    info.mCategory = DEV_CATEGORY_NONE;
    for (const sGroup& g : kP10TGroups)
    {
        InsertDCID(g.mFirst, info);
        for (int position = 2; position < g.mCount; ++position)
        {
            char text[37];
            // The group number is fixed at 1 because the table has a single group. With a second
            // one, the placeholders would repeat and Insert would drop the repeats.
            PlaceholderText(text, FAMILY_P10T, 1, position);
            InsertDCID(text, info);
        }
        InsertDCID(g.mLast, info);
    }
}

void cShureDeviceManager::SetupADProperties()
{
    DeviceReqInfo_t info;
    info.mCategory = DEV_CATEGORY_AD;
    info.mPropertiesToGet = {kModelName, kDeviceName, kChannelCount, kQuadversityMode, kUnused};
    info.mPropertiesToSubscribe = {kDeviceName, kQuadversityMode, kUnused};
    // The first group covers channels 0 and 1, and the second adds 2 and 3. The outer antenna
    // properties go only into the after-get set.
    SHURE_FILL_FAMILY(kADGroups, FAMILY_AD, (sFamilyChannels{true, false, true}))
}

#undef SHURE_FILL_FAMILY
