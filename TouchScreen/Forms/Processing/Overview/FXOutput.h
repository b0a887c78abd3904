#pragma once

// One output of an FX unit of the rack, as the source lists show it: the unit, the output index
// (0 or 1), its names for a mono and a stereo source, and the send point it feeds. Made and owned
// by the FX output model on the GUI thread; the unit outlives it.
#include "JVNet/Core/Types.h"

#include <QObject>
#include <QPointer>
#include <QString>

class cAudioSendPoint;
class cFXUnit;

class cFXOutput : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString reallyShortNameMono READ GetReallyShortNameMono CONSTANT)
    Q_PROPERTY(QString reallyShortNameStereo READ GetReallyShortNameStereo CONSTANT)
    Q_PROPERTY(QObject* audioSendPoint READ GetAudioSendPointObject CONSTANT)
    Q_PROPERTY(cFXUnit* fxUnit READ GetFXUnit CONSTANT)
public:
    cFXOutput(cFXUnit* unit, UBYTE output, QObject* parent = nullptr);

    cFXUnit* GetFXUnit() const { return mUnit.data(); }
    UBYTE GetOutput() const { return mOutput; }
    // "FX Unit <unit>\nOP <output>" and "FX Unit <unit>\nOP <output>/<output + 1>", counted from 1.
    QString GetReallyShortNameMono() const;
    QString GetReallyShortNameStereo() const;
    // Null without a unit or while the unit has no such output.
    cAudioSendPoint* GetAudioSendPoint() const;
    QObject* GetAudioSendPointObject() const;

private:
    QPointer<cFXUnit> mUnit;
    const UBYTE mOutput;
};
