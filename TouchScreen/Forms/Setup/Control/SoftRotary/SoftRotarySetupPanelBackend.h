#pragma once

// One soft rotary's row on the soft-rotary setup page and the working copy the
// page's selection popup edits: it mirrors block `index` of the east
// soft-rotary net object, holds edits until Apply writes them into the block
// (which the net object sends to the surface on its next tick) and reloads from
// the block on Cancel or any change of the blocks. Made by the setup back end,
// its Qt child; GUI thread only. It reads and writes a block under the net
// object's lock for the copy alone and raises every signal after it; no lock of
// its own. The channel-name connections it makes at Apply are kept and dropped
// by their handles at the next Apply or when it goes.
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/FXUnits/FXUnitTypes.h"
#include "Surface/Core/SoftRotaries/SoftRotaryTypes.h"

#include <QMetaObject>
#include <QObject>
#include <QString>

class cChannel;
class cEastSoftRotaryControlNetObject;
class cFXUnit;
class cRotaryFunctionPairs;

class cSoftRotarySetupPanelBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cRotaryFunctionPairs* functionPair READ GetFunctionPair WRITE setFunctionPair NOTIFY functionPairChanged)
    Q_PROPERTY(nSoftRotary::eBlockBehaviour behaviour READ GetBehaviour WRITE setBehaviour NOTIFY behaviourChanged)
    Q_PROPERTY(QString title READ GetTitle NOTIFY titleChanged)
    Q_PROPERTY(QString behaviourLabel READ GetBehaviourLabel NOTIFY behaviourChanged)
    Q_PROPERTY(QString channelInfo READ getChannelInfo NOTIFY channelInfoChanged)
    Q_PROPERTY(QString destChannelInfo READ getDestChannelInfo NOTIFY destChannelInfoChanged)
    Q_PROPERTY(sChannelStripKey sourceChannelStripKey READ GetSourceChannelStripKey WRITE SetSourceChannelStripKey
                   NOTIFY sourceChannelStripKeyChanged)
    Q_PROPERTY(sChannelStripKey destinationChannelStripKey READ GetDestinationChannelStripKey WRITE
                   SetDestinationChannelStripKey NOTIFY destinationChannelStripKeyChanged)
    // The keys' parts, for QML, which cannot read the key's fields.
    Q_PROPERTY(int sourceChannelType READ GetSourceChannelType NOTIFY sourceChannelStripKeyChanged)
    Q_PROPERTY(int sourceChannelNumber READ GetSourceChannelNumber NOTIFY sourceChannelStripKeyChanged)
    Q_PROPERTY(int destinationChannelType READ GetDestinationChannelType NOTIFY destinationChannelStripKeyChanged)
    Q_PROPERTY(int destinationChannelNumber READ GetDestinationChannelNumber NOTIFY destinationChannelStripKeyChanged)
    Q_PROPERTY(int fxUnitNumber READ fxUnitNumber WRITE setFxUnitNumber NOTIFY fxUnitNumberChanged)
    Q_PROPERTY(int fxUnitType READ GetFxUnitType WRITE SetFxUnitType NOTIFY fxUnitTypeChanged)
    Q_PROPERTY(bool isFXType READ isFXType NOTIFY isFXTypeChanged)
    Q_PROPERTY(QString sendPoint READ GetSendPoint WRITE SetSendPoint NOTIFY fxRoutingChanged)
    Q_PROPERTY(QString recievePoint READ GetRecievePoint WRITE SetRecievePoint NOTIFY fxRoutingChanged)
public:
    static constexpr const char* kLockedLabel = "Channel Locked";
    static constexpr const char* kFollowSelLabel = "Follow Sel";
    static constexpr const char* kFollowMixLabel = "Follow Mix";

    cSoftRotarySetupPanelBackend(int index, QObject* parent);
    ~cSoftRotarySetupPanelBackend() override;

    // The panel takes the block as it is shown; a control type, behaviour or channel type outside
    // the vocabulary is traced and shown as unused, without behaviour or without a channel (the
    // block itself is left as it is until an Apply).
    void LoadControlFromBlock(const sSoftControlBlock& block);
    // Copies the function first: handed its own copy, it does nothing; the copy it replaces goes
    // by deleteLater, since QML may still hold it.
    void setFunctionPair(const cRotaryFunctionPairs* pair);
    void setBehaviour(nSoftRotary::eBlockBehaviour behaviour);

    cRotaryFunctionPairs* GetFunctionPair() const { return mFunctionPair; }
    nSoftRotary::eControlType GetControlType() const;
    nSoftRotary::eBlockBehaviour GetBehaviour() const { return mBehaviour; }
    QString GetTitle() const { return mTitle; }
    QString GetBehaviourLabel() const;
    sChannelStripKey GetSourceChannelStripKey() const { return mSource; }
    sChannelStripKey GetDestinationChannelStripKey() const { return mDestination; }
    void SetSourceChannelStripKey(const sChannelStripKey& key);
    void SetDestinationChannelStripKey(const sChannelStripKey& key);
    int GetSourceChannelType() const { return int(mSource.mChannelStripType); }
    int GetSourceChannelNumber() const { return mSource.mChannelStripTypeNumber; }
    int GetDestinationChannelType() const { return int(mDestination.mChannelStripType); }
    int GetDestinationChannelNumber() const { return mDestination.mChannelStripTypeNumber; }
    int GetFxUnitType() const { return int(mFxUnitType); }
    void SetFxUnitType(int type);
    QString GetSendPoint() const { return mSendPoint; }
    QString GetRecievePoint() const { return mRecievePoint; }
    void SetSendPoint(const QString& point);
    void SetRecievePoint(const QString& point);
    // The channel-name connections made at the last Apply (0, 1 or 2).
    int GetNameConnectionCount() const;

public slots:
    QString getChannelInfo() const;
    QString getDestChannelInfo() const;
    int GetControlIndex() const { return mIndex; }
    void UpdateChannelLockedName() { emit channelInfoChanged(); }
    void UpdateChannelSendName() { emit destChannelInfoChanged(); }
    int fxUnitNumber() const { return mFxUnitNumber; }
    // A number for which the rack has no unit shows effect type 0 and no routing names; the
    // signals go out all the same.
    void setFxUnitNumber(int UnitNumber);
    bool isFXType() const;
    // Refused, with a trace, without the current user's rotary-function permission: false and
    // nothing written.
    bool applyButtonPressed();
    void cancelButtonPressed();
    void setBehaviourToDefault();
    void setSourceChannel(int Type, int ChannelNumber);
    void setDestinationChannel(int Type, int ChannelNumber);
    void resetSourceChannel();

signals:
    void functionPairChanged();
    void behaviourChanged();
    void titleChanged();
    void channelInfoChanged();
    void destChannelInfoChanged();
    void sourceChannelStripKeyChanged();
    void destinationChannelStripKeyChanged();
    void fxUnitNumberChanged();
    void fxUnitTypeChanged();
    void isFXTypeChanged();
    void fxRoutingChanged();

private:
    static cEastSoftRotaryControlNetObject* NetObject();
    static cChannel* FindChannel(sChannelStripKey key);
    static cFXUnit* FindFXUnit(int number);
    static QString ChannelText(const char* label, sChannelStripKey key);
    void SetTitle();
    sSoftControlBlock SetBlockFromUI();
    void ListenForNameChanges();
    void StopListeningForNameChanges();
    void ReplaceFunction(const QString& description, nSoftRotary::eControlType type);

    const int mIndex;
    cRotaryFunctionPairs* mFunctionPair = nullptr;
    nSoftRotary::eBlockBehaviour mBehaviour = nSoftRotary::SRBB_NO_BEHAVIOUR;
    sChannelStripKey mSource;
    sChannelStripKey mDestination;
    int mFxUnitNumber = -1;
    eFXUnitType mFxUnitType = FX_UNIT_EMPTY_RACK;
    QString mTitle;
    QString mSendPoint;
    QString mRecievePoint;
    QMetaObject::Connection mSourceNameConnection;
    QMetaObject::Connection mDestinationNameConnection;
};
