#pragma once

// The rack's FX outputs, two a unit in rack order (output 0, then output 1), for the preamp's
// "Rack FX" source choice and the talkback settings. Built once from the rack the holder gives;
// it does not change afterwards. GUI thread; owns its items, not the rack.
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Processing/Overview/FXOutput.h"

#include <QObject>

class cFXRack;

class cFXOutputModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QObject* fxOutputs READ GetFXOutputsObject CONSTANT)
public:
    // Outputs a unit.
    static constexpr UBYTE kOutputsPerUnit = 2;

    explicit cFXOutputModel(cFXRack* rack, QObject* parent = nullptr);

    QQmlObjectListModel<cFXOutput>* GetFXOutputs() const { return mOutputs; }
    QObject* GetFXOutputsObject() const { return mOutputs; }

private:
    QQmlObjectListModel<cFXOutput>* mOutputs;
};
