#pragma once

// One of the six rotary functions a strip's rotary can take, as the pages see
// it. Its definition is guarded by the custom rotary manager's data mutex, its
// dirty flag by the manager's tick mutex; the slots run on the GUI thread.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/Surface/RotaryMode.h"
#include "Common/TouchScreen/UIManagers/ChannelStripKeyMetaType.h"
#include "JVNet/Core/Types.h"

#include <QMetaType>
#include <QMutex>
#include <QObject>
#include <QString>

#include <functional>

class cChannel;

struct sRotaryDefinition
{
    nRotaryMode::eRotaryMode mRotaryMode = nRotaryMode::NONE;
    sChannelStripKey mSendChannel;
    // Tells apart definitions of the direct out, compressor threshold, AMM priority and divergence modes.
    SLONG mValue = 0;
};

// The equality the manager applies to a new definition: only what the mode uses counts.
bool IsSameRotaryDefinition(const sRotaryDefinition& current, const sRotaryDefinition& next);

typedef UBYTE RotaryId;

class cRotaryDefinition : public QObject
{
    Q_OBJECT
    Q_PROPERTY(nRotaryMode::eRotaryMode rotaryMode READ rotaryMode WRITE setRotaryMode NOTIFY rotaryDefinitionChanged)
    Q_PROPERTY(sChannelStripKey sendChannel READ sendChannel NOTIFY rotaryDefinitionChanged)
    Q_PROPERTY(QString description READ description NOTIFY rotaryDefinitionChanged)
public:
    // The channel finder names a send channel's strip; it may give null.
    typedef std::function<cChannel*(sChannelStripKey)> tChannelFinder;

    cRotaryDefinition(QMutex& dataMutex, QMutex& tickMutex, tChannelFinder finder, QObject* parent);

    sRotaryDefinition definition() const;
    nRotaryMode::eRotaryMode rotaryMode() const { return definition().mRotaryMode; }
    sChannelStripKey sendChannel() const { return definition().mSendChannel; }
    QString description() const;

    // Under the tick mutex, which the caller holds.
    bool IsDirtyLocked() const { return mDirty; }
    void SetDirtyLocked(bool dirty) { mDirty = dirty; }
    // Stores the definition when it differs by the equality; true when it did.
    bool StoreIfDifferent(const sRotaryDefinition& definition);

public slots:
    void setRotaryMode(nRotaryMode::eRotaryMode RotaryMode);
    void setSendChannel(eChannelStripType SendChannelType, int SendChannelTypeNumber);
    void setRotaryDefinition(sRotaryDefinition RotaryDefinition);

signals:
    void rotaryDefinitionChanged();

private:
    void MarkDirty();

    sRotaryDefinition mDefinition;
    QMutex& mDataMutex;
    bool mDirty = false;
    QMutex& mTickMutex;
    tChannelFinder mFinder;
};

Q_DECLARE_METATYPE(sRotaryDefinition)
