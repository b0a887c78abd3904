#pragma once

// The fixed list of one kind of mix output's legs (mono and stereo groups,
// auxes and matrices, the main, the PAFL buses), each told the channel now
// behind it by SetChannels. Held by the mix outputs wrapper; GUI thread.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Core/SimpleFilterModelObject.h"
#include "TouchScreen/Forms/Processing/Overview/MixOutput.h"

#include <QObject>

class cChannel;

class cMixOutputsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cMixOutput>* mixOutputs READ GetMixOutputs CONSTANT)
public:
    static constexpr int kMixItems = 42;

    // type: an eAudioSourceType.
    cMixOutputsModel(QObject* parent, UBYTE type);

    QQmlObjectListModel<cMixOutput>* GetMixOutputs() const { return mMixOutputs; }
    UBYTE GetType() const { return mType; }

    // The items in order take the list's channels row by row; the items after the last row lose theirs.
    void SetChannels(const ListModelHelper<cChannel>& channels);

private:
    QQmlObjectListModel<cMixOutput>* const mMixOutputs;
    const UBYTE mType;
};
