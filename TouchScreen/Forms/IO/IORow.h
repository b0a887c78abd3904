#pragma once

// One row of a patch matrix: a channel, an FX unit output, a PAFL bus or a socket seen through the
// same properties, which the header cells bind to and the matrices read. A row wraps its object
// without owning it; whoever asks for the rows of a group owns the rows it gets and deletes them
// before the wrapped objects go. GUI thread only, like the models it wraps; no lock.
#include "Common/StageBox/AudioSource.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "TouchScreen/Forms/IO/PatchingMatrixTypes.h"

#include <QColor>
#include <QObject>
#include <QString>

class cSocket;

class cIORow : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY NameChanged)
    Q_PROPERTY(QString ShortName READ ShortName NOTIFY ShortNameChanged)
    Q_PROPERTY(QString part READ part NOTIFY partChanged)
    Q_PROPERTY(bool Stereo READ Stereo NOTIFY StereoChanged)
    Q_PROPERTY(bool LeftHandSide READ LeftHandSide NOTIFY LeftHandSideChanged)
    Q_PROPERTY(QColor colour READ colour NOTIFY ColourChanged)
    Q_PROPERTY(bool Visible READ Visible NOTIFY VisibleChanged)
    Q_PROPERTY(bool Assigned READ Assigned NOTIFY AssignedChanged)
    Q_PROPERTY(QString AssignmentString READ AssignmentString NOTIFY AssignmentStringChanged)
    Q_PROPERTY(QString ChannelNumber READ ChannelNumber CONSTANT)
    Q_PROPERTY(bool virtualInputActive READ virtualInputActive WRITE setVirtualInputActive NOTIFY
                   virtualInputActiveChanged)
    Q_PROPERTY(QObject* raw READ raw CONSTANT)
public:
    explicit cIORow(QObject* parent = nullptr) : QObject(parent) {}
    ~cIORow() override = default;

    virtual QString name() const = 0;
    virtual QString ShortName() const = 0;
    virtual QString part() const { return QString(); }
    virtual bool Stereo() const = 0;
    virtual bool LeftHandSide() const = 0;
    virtual QColor colour() const = 0;
    virtual bool Visible() const = 0;
    // The row as a patching source.
    virtual eAudioSourceType SourceType() const = 0;
    virtual int SourceNumber() const = 0;
    virtual bool Assigned() const = 0;
    virtual QObject* raw() const = 0;
    virtual ePatchScreenGroupings Grouping() const = 0;
    // The socket the row is patched from, or null.
    virtual cSocket* lookupAssignment() const = 0;
    virtual QString AssignmentString() const = 0;
    virtual QString ChannelNumber() const { return QString(); }
    virtual bool virtualInputActive() const { return false; }

    // The title of a row group, translated; empty for the groups that have none.
    static QString GetChannelTypeName(ePatchScreenGroupings grouping);
    // The row group of a strip type on each side of the patching, and its kind as a source.
    static ePatchScreenGroupings GetInputPatchDestinationType(eChannelStripType type);
    static ePatchScreenGroupings GetOutputPatchSourceType(eChannelStripType type);
    static eAudioSourceType TranslateChannelStripTypeToAudioSourceType(eChannelStripType type);

public slots:
    virtual void setVirtualInputActive(bool) {}

signals:
    void NameChanged(QString name);
    void ShortNameChanged(QString name);
    void partChanged(QString part);
    void StereoChanged(bool stereo);
    void LeftHandSideChanged(bool left);
    void ColourChanged(QColor colour);
    void VisibleChanged(bool visible);
    void AssignedChanged(bool assigned);
    void AssignmentStringChanged(QString text);
    void virtualInputActiveChanged();
};
