/*
 * Converts an audio source into its display text by way of a position in the socket-location
 * names, and scales meter levels.
 */
#include "Common/TouchScreen/UIManagers/ExternalDeviceTouchScreenDefs.h"

#include "Common/TouchScreen/UIManagers/SocketLocationNames.h"

int cExternalDeviceTouchScreenDefs::SourcePosition(int sourceType)
{
    switch (sourceType)
    {
    case SOURCE_LOCAL_INPUT:
        return 1;
    case SOURCE_IO_MODULE_1_INPUT:
        return 3;
    case SOURCE_IO_MODULE_2_INPUT:
        return 4;
    case SOURCE_PZ_INPUT:
        return 2;
    default:
        return 0;
    }
}

QString cExternalDeviceTouchScreenDefs::GetSourceDescriptionText(int sourceType)
{
    const QString name = nSocketLocations::Name(SourcePosition(sourceType));
    return name.isEmpty() ? QStringLiteral("???") : name;
}

QString cExternalDeviceTouchScreenDefs::SourceDescription(const sAudioSource& source)
{
    // Socket numbers count from 0 but are shown from 1.
    return QStringLiteral("%1: %2").arg(GetSourceDescriptionText(source.mSourceType)).arg(int(source.mSourceNumber) + 1);
}

GAIN cExternalDeviceTouchScreenDefs::MeterGain(SLONG wholeDecibels)
{
    const SLONG clamped = wholeDecibels < -128 ? -128 : wholeDecibels > 127 ? 127 : wholeDecibels;
    // -20 gives -5120; the limits give -32768 and 32512, both within signed 16 bits.
    return GAIN(clamped * 256);
}
