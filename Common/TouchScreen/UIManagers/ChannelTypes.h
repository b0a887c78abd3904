#pragma once

// The QML singleton "ChannelTypes" ("Trelon" 1.0): the channel-strip type numbers by name and
// which family a type belongs to. Stateless. The one instance is made by the program's graphics
// set-up before any page loads, kept in gChannelTypes until the process ends (the engine never
// owns it); GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QObject>

class QJSEngine;
class QQmlEngine;

class cChannelTypes : public QObject
{
    Q_OBJECT
public:
    // eChannelStripType as QML knows it.
    enum eChannelStripTypeCopy
    {
        UNUSED_CHANNEL = NO_CHANNEL,
        INPUT_CHANNEL = ::INPUT_CHANNEL,
        MONO_GROUP_CHANNEL = ::MONO_GROUP_CHANNEL,
        STEREO_GROUP_CHANNEL = ::STEREO_GROUP_CHANNEL,
        MONO_AUX_CHANNEL = ::MONO_AUX_CHANNEL,
        STEREO_AUX_CHANNEL = ::STEREO_AUX_CHANNEL,
        MONO_FX_SEND_CHANNEL = ::MONO_FX_SEND_CHANNEL,
        STEREO_FX_SEND_CHANNEL = ::STEREO_FX_SEND_CHANNEL,
        MAIN_CHANNEL = ::MAIN_CHANNEL,
        MONO_MATRIX_CHANNEL = ::MONO_MATRIX_CHANNEL,
        STEREO_MATRIX_CHANNEL = ::STEREO_MATRIX_CHANNEL,
        FX_RETURN_CHANNEL = ::FX_RETURN_CHANNEL,
        DCA_CHANNEL = ::DCA_CHANNEL,
        MONO_WEDGE_CHANNEL = ::MONO_WEDGE_CHANNEL,
        STEREO_IEM_CHANNEL = ::STEREO_IEM_CHANNEL,
        MIDI_STRIP = ::MIDI_CHANNEL,
        MONO_PAFL_CHANNEL = ::MONO_PAFL_CHANNEL,
        STEREO_PAFL_CHANNEL = ::STEREO_PAFL_CHANNEL,
        NUMBER_OF_CHANNEL_STRIP_TYPES = 18,
    };
    Q_ENUM(eChannelStripTypeCopy)

    static constexpr const char* kNoInstanceTrace = "gChannelTypes is NULL";

    explicit cChannelTypes(QObject* parent = nullptr);

    // The instance in gChannelTypes; null, with a trace, before the graphics set-up made it.
    static cChannelTypes* Instance();
    // The provider of the QML singleton: the same.
    static cChannelTypes* SingletonProvider(QQmlEngine* engine, QJSEngine* scriptEngine);

public slots:
    bool isActiveChannelType(cChannelTypes::eChannelStripTypeCopy ChannelStripType) const;
    bool isInputChannelType(cChannelTypes::eChannelStripTypeCopy ChannelStripType) const;
    bool isMixOutputChannelType(cChannelTypes::eChannelStripTypeCopy ChannelStripType) const;
    bool isFXType(cChannelTypes::eChannelStripTypeCopy ChannelStripType) const;
    bool isFXSendType(cChannelTypes::eChannelStripTypeCopy ChannelStripType) const;
    bool isGroupType(cChannelTypes::eChannelStripTypeCopy ChannelStripType) const;
    bool isAuxType(cChannelTypes::eChannelStripTypeCopy ChannelStripType) const;
    bool isMatrixType(cChannelTypes::eChannelStripTypeCopy ChannelStripType) const;
    bool isDCAGroup(cChannelTypes::eChannelStripTypeCopy ChannelStripType) const;
};

// Made by InitGraphicsGlobals; never deleted.
extern cChannelTypes* gChannelTypes;
