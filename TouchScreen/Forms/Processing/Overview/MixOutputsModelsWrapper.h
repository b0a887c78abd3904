#pragma once

// The eight mix output models the UI manager holder offers QML, one per kind
// of mix output, each following the channel manager's channels of its kind
// at construction and on every mixer configuration change. GUI thread; made
// and released by the holder's lazy slot.
#include "TouchScreen/Forms/Processing/Overview/MixOutputsModel.h"

#include <QObject>

class cMixOutputsModelsWrapper : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMixOutputsModel* monoGroupModel READ GetMonoGroupModel CONSTANT)
    Q_PROPERTY(cMixOutputsModel* stereoGroupModel READ GetStereoGroupModel CONSTANT)
    Q_PROPERTY(cMixOutputsModel* monoAuxModel READ GetMonoAuxModel CONSTANT)
    Q_PROPERTY(cMixOutputsModel* stereoAuxModel READ GetStereoAuxModel CONSTANT)
    Q_PROPERTY(cMixOutputsModel* monoMatrixModel READ GetMonoMatrixModel CONSTANT)
    Q_PROPERTY(cMixOutputsModel* stereoMatrixModel READ GetStereoMatrixModel CONSTANT)
    Q_PROPERTY(cMixOutputsModel* mainModel READ GetMainModel CONSTANT)
    Q_PROPERTY(cMixOutputsModel* paflModel READ GetPAFLModel CONSTANT)
public:
    explicit cMixOutputsModelsWrapper(QObject* parent = nullptr);

    cMixOutputsModel* GetMonoGroupModel() const { return mMonoGroup; }
    cMixOutputsModel* GetStereoGroupModel() const { return mStereoGroup; }
    cMixOutputsModel* GetMonoAuxModel() const { return mMonoAux; }
    cMixOutputsModel* GetStereoAuxModel() const { return mStereoAux; }
    cMixOutputsModel* GetMonoMatrixModel() const { return mMonoMatrix; }
    cMixOutputsModel* GetStereoMatrixModel() const { return mStereoMatrix; }
    cMixOutputsModel* GetMainModel() const { return mMain; }
    cMixOutputsModel* GetPAFLModel() const { return mPAFL; }

public slots:
    void MixerConfigurationChanged(bool showRestore);

private:
    cMixOutputsModel* const mMonoGroup;
    cMixOutputsModel* const mStereoGroup;
    cMixOutputsModel* const mMonoAux;
    cMixOutputsModel* const mStereoAux;
    cMixOutputsModel* const mMonoMatrix;
    cMixOutputsModel* const mStereoMatrix;
    cMixOutputsModel* const mMain;
    cMixOutputsModel* const mPAFL;
};
