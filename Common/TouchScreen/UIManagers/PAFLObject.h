#pragma once

// One side of a PAFL bus on the touch screen: the parent of the bus's
// external input (its receive point) and of its output (its send point), the
// carrier of the bus's display attributes and validity, and of the switch
// driver that mirrors whether anything is listened to on the bus. Objects
// 0/1 are the sides of bus 1, 2/3 those of bus 2; only the left-hand side of
// a bus is linked. Made, refreshed and deleted on the GUI thread by the PAFL
// manager, which owns it through its QObject tree; the patching manager
// calls the validation operations inside its operations and the update
// operations when it flushes to the GUI thread. No lock of its own.
#include "Common/TouchScreen/UIManagers/AudioSendReceivePoint.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class cAudioSendReceivePointManager;

class cPAFLObject : public QObject, public cAudioReceivePointParent, public cAudioSendPointParent
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ GetName CONSTANT)
    Q_PROPERTY(QString ShortName READ GetShortName CONSTANT)
    Q_PROPERTY(bool Stereo READ IsStereo CONSTANT)
    Q_PROPERTY(bool LeftHandSide READ LeftHandSide CONSTANT)
    Q_PROPERTY(QColor Colour READ GetColour CONSTANT)
    Q_PROPERTY(bool IsValid READ IsValid NOTIFY IsValidChanged)
    Q_PROPERTY(bool HasExtInputAssigned READ HasExtInputAssigned NOTIFY HasExtInputAssignedChanged)
    Q_PROPERTY(bool IsAssignedToOutput READ IsAssignedToOutput NOTIFY IsAssignedToOutputChanged)
    Q_PROPERTY(cQtBooleanSwitchDriver* paflActiveDriver READ GetActiveDriver CONSTANT)
public:
    static constexpr UBYTE kNumberOfObjects = 4;
    // The bus's external input and its output, as the patching manager numbers them.
    static constexpr UBYTE kTargetType = 32;
    static constexpr UBYTE kSourceType = 16;
    // The engine object and its first PAFL-active parameter (one per bus).
    static constexpr const char* kActiveObjectName = "DCA Levels and Mutes";
    static constexpr UWORD kFirstActiveParameter = 4242;
    static constexpr UBYTE kActiveReadInterval = 50;

    cPAFLObject(QObject* parent, UBYTE number, cAudioSendReceivePointManager* manager);

    UBYTE GetNumber() const { return mNumber; }
    QString GetName() const { return mName; }
    QString GetShortName() const { return mShortName; }
    bool IsStereo() const { return true; }
    bool LeftHandSide() const { return mLeftHandSide; }
    QColor GetColour() const { return mColour; }
    bool IsValid() const { return mIsValid; }
    cQtBooleanSwitchDriver* GetActiveDriver() const { return mActiveDriver; }

    void ClaimParentage();
    void SetupAttributes();
    // Recomputed from the stage box's mixer configuration; always announced, changed or not.
    void AssignIsValid();
    // Makes (false) or removes (true) the active driver's link to the bus's engine parameter.
    void Link(bool remove);
    void DestroyDrivers();

    // The source patched to the bus's external input; the muted send point, with a trace, when
    // the object holds no such input. Null without a patching manager.
    cAudioSendPoint* GetExtInputSendPoint() const;
    bool HasExtInputAssigned() const;
    QList<cAudioReceivePoint*> GetOutputReceivePoints() const;
    bool IsAssignedToOutput() const;
    // A PAFL bus imposes no patching rules of its own.
    QList<sAudioPatchTask> PAFLInputValidation() const { return {}; }
    QList<sAudioPatchTask> PAFLOutputValidation() const { return {}; }

    void ValidateReceivePointChanges() override;
    void ValidateSendPointChanges() override;
    void UpdateReceivePoint() override;
    void UpdateSendPoint() override;

signals:
    void ReceivePointUpdated(cPAFLObject* object);
    void SendPointUpdated(cPAFLObject* object);
    void IsValidChanged(bool IsValid);
    void HasExtInputAssignedChanged(bool HasExtInputAssigned);
    void IsAssignedToOutputChanged(bool IsAssignedToOutput);

private:
    // The stage box's PAFL bus count; 0 before there is a stage box.
    static UBYTE CurrentPAFLCount();

    const UBYTE mNumber;
    // The holder may release the patching manager first; the points then go with it.
    QPointer<cAudioSendReceivePointManager> mManager;
    QString mName;
    QString mShortName;
    QColor mColour;
    bool mIsValid = false;
    bool mLeftHandSide = false;
    cQtBooleanSwitchDriver* mActiveDriver = nullptr;
};
