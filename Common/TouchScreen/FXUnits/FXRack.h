#pragma once

// The touch screen's FX units, one per FX slot of the engine, in a list model QML pages show
// ("fxUnits": the unit as "qtObject", its objectName and IsFXReturnShort). The rack owns the model
// and the model the units. Made by the UI manager holder on the GUI thread under the message-poll
// lock (the units register net objects), which also holds it for DestroyDrivers; everything else
// on the GUI thread. No lock of its own.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"

#include <QObject>

class cAudioSendReceivePointManager;
class cFXUnit;

class cFXRack : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModelBase* fxUnits READ GetFXUnitsModel CONSTANT)
public:
    static constexpr UBYTE kNumberOfUnits = 12;

    // The units claim their points in manager, which may be null where no patching model exists.
    explicit cFXRack(cAudioSendReceivePointManager* manager);
    // A rack of fewer units, as a smaller console has; more than kNumberOfUnits are not made.
    cFXRack(UBYTE numberOfUnits, cAudioSendReceivePointManager* manager);
    ~cFXRack() override;

    void DestroyDrivers();
    void CreateAssignments(const char* prefix);
    void ReCheckIfDualMonoInsert();

    // Null beyond the rack's units, without a trace.
    cFXUnit* GetFXUnit(UBYTE index) const;
    QQmlObjectListModelBase* GetFXUnitsModel() const { return mFXUnits; }

private:
    QQmlObjectListModel<cFXUnit>* mFXUnits;
};
