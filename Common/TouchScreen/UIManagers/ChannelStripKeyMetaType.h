#pragma once

// Strip keys and their types travel through queued signals and QML properties of several
// touch-screen managers; declared once here.
#include "Common/StageBox/MixerConfigurationSettings.h"

#include <QMetaType>

Q_DECLARE_METATYPE(sChannelStripKey)
Q_DECLARE_METATYPE(eChannelStripType)
