/*
 * Answers QML's questions about a strip type by comparing its number with one enumerator or with
 * an inclusive run of them. The run tests hold only while the enum numbers the members of a family
 * side by side, in the order the ranges name. The object is reached through gChannelTypes, which
 * Instance and SingletonProvider read but do not set.
 */
#include "Common/TouchScreen/UIManagers/ChannelTypes.h"

#include "JVNet/Core/Trace.h"

#include <QQmlEngine>

cChannelTypes* gChannelTypes = nullptr;

namespace
{
using tType = cChannelTypes::eChannelStripTypeCopy;

// Both ends belong to the family, so a type numbered between them joins it without a change here.
bool Between(tType type, tType first, tType last)
{
    return type >= first && type <= last;
}
} // namespace

cChannelTypes::cChannelTypes(QObject* parent) : QObject(parent)
{
    // It outlives every engine: none may delete it as a singleton it handed out.
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);
}

cChannelTypes* cChannelTypes::Instance()
{
    // Null is traced but still returned, so a caller that runs before the set-up has to cope with
    // it.
    if (gChannelTypes == nullptr)
    {
        DEBUG_ERR_TRACE("%s", kNoInstanceTrace);
    }
    return gChannelTypes;
}

cChannelTypes* cChannelTypes::SingletonProvider(QQmlEngine*, QJSEngine*)
{
    return Instance();
}

bool cChannelTypes::isActiveChannelType(tType ChannelStripType) const
{
    return ChannelStripType != UNUSED_CHANNEL;
}

bool cChannelTypes::isInputChannelType(tType ChannelStripType) const
{
    return ChannelStripType == INPUT_CHANNEL;
}

bool cChannelTypes::isMixOutputChannelType(tType ChannelStripType) const
{
    // Groups, auxes, FX sends, the mains and the matrices; not wedges, IEMs, MIDI or PAFL strips.
    return Between(ChannelStripType, MONO_GROUP_CHANNEL, STEREO_MATRIX_CHANNEL);
}

bool cChannelTypes::isFXType(tType ChannelStripType) const
{
    // The return is tested by itself: it counts as an FX type, while isFXSendType covers just the
    // mono to stereo send run.
    return isFXSendType(ChannelStripType) || ChannelStripType == FX_RETURN_CHANNEL;
}

bool cChannelTypes::isFXSendType(tType ChannelStripType) const
{
    return Between(ChannelStripType, MONO_FX_SEND_CHANNEL, STEREO_FX_SEND_CHANNEL);
}

bool cChannelTypes::isGroupType(tType ChannelStripType) const
{
    return Between(ChannelStripType, MONO_GROUP_CHANNEL, STEREO_GROUP_CHANNEL);
}

bool cChannelTypes::isAuxType(tType ChannelStripType) const
{
    return Between(ChannelStripType, MONO_AUX_CHANNEL, STEREO_AUX_CHANNEL);
}

bool cChannelTypes::isMatrixType(tType ChannelStripType) const
{
    return Between(ChannelStripType, MONO_MATRIX_CHANNEL, STEREO_MATRIX_CHANNEL);
}

bool cChannelTypes::isDCAGroup(tType ChannelStripType) const
{
    return ChannelStripType == DCA_CHANNEL;
}
