#pragma once

// The order of the RF-device browser's channel list, chosen by the surface preference
// rfDeviceListSortMode: by node, device or channel name (ignoring case), or by assigned audio
// source (type, then number; no source is type 17 and comes after the sockets' types). The sort
// is stable, so rows with equal keys keep the order the browser built them in; any other mode
// sorts by node. A holder offers nodeName(), deviceName() and channelDescription() as QString and
// GetAssignedSource() as an sAudioSource. Plain functions: GUI thread, as the browser that sorts.
#include "Common/StageBox/AudioSource.h"
#include "JVNet/Core/Types.h"

#include <QList>
#include <QString>

#include <algorithm>

class cExternalDeviceChannelSort
{
public:
    enum eRFDeviceListSortOrder : UBYTE
    {
        SORT_BY_NODE = 0,
        SORT_BY_DEVICE = 1,
        SORT_BY_CHANNEL = 2,
        SORT_BY_ASSIGNED = 3,
    };

    template <class Holder>
    static void Sort(QList<Holder*>& holders, UBYTE sortMode)
    {
        std::stable_sort(holders.begin(), holders.end(),
                         [sortMode](const Holder* first, const Holder* second)
                         { return Less(*first, *second, sortMode); });
    }

    template <class Holder>
    static bool Less(const Holder& first, const Holder& second, UBYTE sortMode)
    {
        switch (sortMode)
        {
        case SORT_BY_DEVICE:
            return Before(first.deviceName(), second.deviceName());
        case SORT_BY_CHANNEL:
            return Before(first.channelDescription(), second.channelDescription());
        case SORT_BY_ASSIGNED:
            return Before(first.GetAssignedSource(), second.GetAssignedSource());
        default:
            return Before(first.nodeName(), second.nodeName());
        }
    }

    static bool Before(const QString& first, const QString& second)
    {
        return QString::compare(first, second, Qt::CaseInsensitive) < 0;
    }
    // The type as a signed number first, then the number as an unsigned one.
    static bool Before(const sAudioSource& first, const sAudioSource& second)
    {
        const SLONG firstType = SLONG(first.mSourceType);
        const SLONG secondType = SLONG(second.mSourceType);
        if (firstType != secondType)
        {
            return firstType < secondType;
        }
        return first.mSourceNumber < second.mSourceNumber;
    }
};
