#include "Common/TouchScreen/UIManagers/ChannelTypes.h"

cChannelTypes::cChannelTypes(QObject* parent) : QObject(parent)
{
}
