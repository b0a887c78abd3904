/*
 * Creates one model for each kind of mix output and passes the channel manager's lists to them.
 * The constructor subscribes to configuration changes and then runs the same slot itself, so the
 * first fill and later refreshes take one path. Each run hands over complete lists, while the
 * models themselves are never replaced, so pointers held by QML stay good.
 */
#include "TouchScreen/Forms/Processing/Overview/MixOutputsModelsWrapper.h"

#include "Common/StageBox/AudioSource.h"
#include "Common/TouchScreen/UIManagers/ChannelManager.h"
#include "Common/TouchScreen/UIManagers/UIManagerHolder.h"

cMixOutputsModelsWrapper::cMixOutputsModelsWrapper(QObject* parent)
    : QObject(parent),
      mMonoGroup(new cMixOutputsModel(this, SOURCE_MONO_GROUP)),
      mStereoGroup(new cMixOutputsModel(this, SOURCE_STEREO_GROUP)),
      mMonoAux(new cMixOutputsModel(this, SOURCE_MONO_AUX)),
      mStereoAux(new cMixOutputsModel(this, SOURCE_STEREO_AUX)),
      mMonoMatrix(new cMixOutputsModel(this, SOURCE_MONO_MATRIX)),
      mStereoMatrix(new cMixOutputsModel(this, SOURCE_STEREO_MATRIX)),
      mMain(new cMixOutputsModel(this, SOURCE_MAIN)),
      mPAFL(new cMixOutputsModel(this, SOURCE_PAFL))
{
    if (cUIManagerHolder* const holder = cUIManagerHolder::Instance())
    {
        connect(holder, &cUIManagerHolder::mixerConfigurationChanged, this,
                &cMixOutputsModelsWrapper::MixerConfigurationChanged);
    }
    // The signal tells only of later changes, so the first fill is done by hand. The slot ignores
    // its argument.
    MixerConfigurationChanged(false);
}

void cMixOutputsModelsWrapper::MixerConfigurationChanged(bool)
{
    cUIManagerHolder* const holder = cUIManagerHolder::Instance();
    cChannelManager* const channels = holder != nullptr ? holder->GetChannelManager() : nullptr;
    // Without a channel manager the models keep the channels they had; they are not emptied.
    if (channels == nullptr)
    {
        return;
    }
    // The PAFL buses have no channels.
    mMonoGroup->SetChannels(channels->GetMonoGroupChannels());
    // A stereo model has a row for each leg, left then right, and takes channels row by row, so
    // the order of this list decides which leg a channel lands on.
    mStereoGroup->SetChannels(channels->GetAllStereoGroupChannels());
    mMonoAux->SetChannels(channels->GetMonoAuxChannel());
    mStereoAux->SetChannels(channels->GetAllStereoAuxChannels());
    mMonoMatrix->SetChannels(channels->GetMonoMatrixChannels());
    mStereoMatrix->SetChannels(channels->GetAllStereoMatrixChannels());
    mMain->SetChannels(channels->GetAllMainChannels());
}
