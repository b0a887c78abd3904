#include "TouchScreen/Forms/NameAndColourPopup/NameAndColourPopup.h"

#include "Common/TouchScreen/UIManagers/Channel.h"

cNameAndColourPopup::cNameAndColourPopup(const cControlData& controlData, QObject* parent, bool enablePrevNext)
    : QObject(parent), cControlData(controlData), mEnablePrevNext(enablePrevNext)
{
}

cNameAndColourPopup::~cNameAndColourPopup() = default;

cChannel* cNameAndColourPopup::GetChannel() const { return mChannel.data(); }

void cNameAndColourPopup::ChangeChannel(cChannel* Channel)
{
    if (Channel == nullptr)
    {
        return;
    }
    mChannel = Channel;
    emit channelChanged(Channel);
}
