/*
 * Builds the fixed rows for one type of mix output, then matches channels to them purely by
 * position. The rows are made once and later only pointed at other channels, so the item objects
 * stay the same. An unlisted type leaves the list empty.
 */
#include "TouchScreen/Forms/Processing/Overview/MixOutputsModel.h"

#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/Channel.h"

cMixOutputsModel::cMixOutputsModel(QObject* parent, UBYTE type)
    : QObject(parent), mMixOutputs(new QQmlObjectListModel<cMixOutput>(this)), mType(type)
{
    switch (type)
    {
    case SOURCE_MONO_GROUP:
    case SOURCE_MONO_AUX:
    case SOURCE_MONO_MATRIX:
        for (int item = 0; item < kMixItems; ++item)
        {
            mMixOutputs->append(new cMixOutput(0, mMixOutputs, UBYTE(item), false, type));
        }
        break;
    case SOURCE_STEREO_GROUP:
    case SOURCE_STEREO_AUX:
    case SOURCE_STEREO_MATRIX:
        for (int item = 0; item < kMixItems; ++item)
        {
            // Two rows make one stereo output, so the 42 rows are 21 pairs: row 5 is number 2,
            // side 1.
            mMixOutputs->append(new cMixOutput(UBYTE(item % 2), mMixOutputs, UBYTE(item / 2), true, type));
        }
        break;
    case SOURCE_MAIN:
        for (UBYTE item = 0; item < 3; ++item)
        {
            // Number and side both equal the row here, so the three legs are named "1 L", "2 R"
            // and "3 C".
            mMixOutputs->append(new cMixOutput(item, mMixOutputs, item, true, type));
        }
        break;
    case SOURCE_PAFL:
        for (UBYTE item = 0; item < 4; ++item)
        {
            // Two buses of two legs: row 3 is number 1, side 1.
            mMixOutputs->append(new cMixOutput(UBYTE(item % 2), mMixOutputs, UBYTE(item / 2), true, type));
        }
        break;
    default:
        break;
    }
}

void cMixOutputsModel::SetChannels(const ListModelHelper<cChannel>& channels)
{
    int row = 0;
    auto channel = channels.begin();
    // Stops at the shorter of the two; channels beyond the last row are ignored.
    for (; row < mMixOutputs->count() && channel != channels.end(); ++row, ++channel)
    {
        mMixOutputs->at(row)->SetChannel(*channel);
    }
    for (; row < mMixOutputs->count(); ++row)
    {
        cMixOutput* const item = mMixOutputs->at(row);
        // Rows that are already empty are skipped, so they emit no needless channelChanged.
        if (item->GetChannel() != nullptr)
        {
            item->SetChannel(nullptr);
        }
    }
}
