#pragma once

// One entry of the preamp page's signal-generator source list: the generator's
// send point, shown without a name. Owned by the preamp page; GUI thread.
#include <QObject>
#include <QString>

class cAudioSendPoint;

class cSigGenAudioSourceWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString reallyShortNameMono READ GetReallyShortName CONSTANT)
    Q_PROPERTY(QString reallyShortNameStereo READ GetReallyShortName CONSTANT)
    Q_PROPERTY(cAudioSendPoint* audioSendPoint READ GetAudioSendPoint CONSTANT)
public:
    cSigGenAudioSourceWrapper(cAudioSendPoint* point, QObject* parent) : QObject(parent), mPoint(point) {}

    QString GetReallyShortName() const { return QString(); }
    cAudioSendPoint* GetAudioSendPoint() const { return mPoint; }

private:
    cAudioSendPoint* const mPoint;
};
