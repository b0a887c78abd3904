/*
 * Builds the labels and finds the send point of one FX output by asking its weakly held unit on
 * each call, with nothing cached. Once the unit is gone, the labels show unit 0 and the send point
 * is null.
 */
#include "TouchScreen/Forms/Processing/Overview/FXOutput.h"

#include "Common/TouchScreen/FXUnits/FXUnit.h"
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"

cFXOutput::cFXOutput(cFXUnit* unit, UBYTE output, QObject* parent) : QObject(parent), mUnit(unit), mOutput(output)
{
}

QString cFXOutput::GetReallyShortNameMono() const
{
    const int unit = mUnit.isNull() ? 0 : mUnit->GetIndex() + 1;
    return QStringLiteral("FX Unit %1\nOP %2").arg(unit).arg(int(mOutput) + 1);
}

QString cFXOutput::GetReallyShortNameStereo() const
{
    const int unit = mUnit.isNull() ? 0 : mUnit->GetIndex() + 1;
    // Unit index 2 with output 0 gives "FX Unit 3", then "OP 1/2" on the second line.
    return QStringLiteral("FX Unit %1\nOP %2/%3").arg(unit).arg(int(mOutput) + 1).arg(int(mOutput) + 2);
}

cAudioSendPoint* cFXOutput::GetAudioSendPoint() const
{
    return mUnit.isNull() ? nullptr : mUnit->GetAudioSendPoint(mOutput);
}

QObject* cFXOutput::GetAudioSendPointObject() const
{
    // The cast passes a null point on as null.
    return dynamic_cast<QObject*>(GetAudioSendPoint());
}
