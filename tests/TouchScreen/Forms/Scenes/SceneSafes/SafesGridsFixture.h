#pragma once

// The holder's safes grids beside the in-process engine: a test gives the
// engine a mixer configuration (and the channels an input pairing), waits
// until the holder's channel proxies hold it, and has the holder's
// safes-model manager rebuild the grids as a configuration change does, all
// of them shown.
// GUI thread (the test's main thread).
#include "Common/TouchScreen/UIManagers/ChannelProxy.h"
#include "Common/TouchScreen/UIManagers/ChannelProxyList.h"
#include "Common/TouchScreen/UIManagers/SafesModelManager.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SafesModel.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeCell.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/SceneSafeHeader.h"
#include "TouchScreen/Forms/Scenes/SceneSafes/UISceneSafeManager.h"
#include "tests/TouchScreen/Forms/Scenes/SceneSafes/SafesGridsShown.h"
#include "tests/Common/TouchScreen/UIManagers/HolderChannelsFixture.h"

#include <QStringList>

class cSafesGridsFixture : public cHolderChannelsFixture
{
protected:
    cSafesModelManager* Models() const { return mHolder->GetSafesModelManager(); }
    cUISceneSafeManager* Safes() const { return Models() != nullptr ? Models()->GetSceneSafeManager() : nullptr; }
    cSafesModel* Model(nSafeTypes::eSafeFamily family) const { return Models()->GetSafesModels()->at(int(family)); }
    // The header below a model's column or row root.
    static cSceneSafeHeader* Root(cSceneSafeNode* node) { return static_cast<cSceneSafeHeader*>(node); }

    // The engine and the channels run the configuration and pairing, the proxies have followed, and
    // the grids are rebuilt for them.
    void Follow(const sMixerConfigurationSettings& configuration,
                const sInputConfigurationSettings& inputs = sInputConfigurationSettings())
    {
        ChannelsFollow(configuration);
        if (inputs != mInputs)
        {
            mChannels->NewInputConfiguration(configuration, inputs);
            mInputs = inputs;
        }
        ASSERT_TRUE(WaitUntil([&] {
            QCoreApplication::processEvents();
            for (int type = MONO_GROUP_CHANNEL; type <= STEREO_MATRIX_CHANNEL; ++type)
            {
                const eChannelStripType strip = eChannelStripType(type);
                if (mProxies->GetProxies(strip).size() != int(configuration.GetNumberOfChannels(strip)))
                {
                    return false;
                }
            }
            // The second leg of every stereo input pair has become a right-hand side.
            const cChannelProxyList& list = mProxies->GetProxies(INPUT_CHANNEL);
            int strip = 0;
            for (const cChannelProxy* proxy : list)
            {
                const bool right = strip % 2 == 1 && strip / 2 < sInputConfigurationSettings::kNumberOfInputPairs &&
                                   inputs.mIsStereo[strip / 2];
                if (proxy == nullptr || proxy->IsLeftHandSide() == right)
                {
                    return false;
                }
                ++strip;
            }
            return true;
        }));
        ASSERT_NE(Models(), nullptr);
        ShowGrids();
        // As the holder's report of a new configuration does.
        Models()->InputConfigChanged();
        Settle();
        ASSERT_TRUE(Safes()->GetMixerConfiguration() == configuration);
    }

    // Every grid shown from the first call on (SafesGridsShown.h).
    void ShowGrids()
    {
        if (!mGridsShown)
        {
            mGridsShown = true;
            ShowSafesGrids(mHolder);
        }
    }

    // The display names of a header's children.
    static QStringList Children(const cSceneSafeHeader* header)
    {
        QStringList names;
        for (int i = 0; header != nullptr && i < header->GetChildHeaderCount(); ++i)
        {
            names << header->GetChildHeaders()[i]->displayName();
        }
        return names;
    }
    // The child of a header by display name, or null.
    static cSceneSafeHeader* Child(const cSceneSafeHeader* header, const QString& name)
    {
        for (int i = 0; header != nullptr && i < header->GetChildHeaderCount(); ++i)
        {
            if (header->GetChildHeaders()[i]->displayName() == name)
            {
                return header->GetChildHeaders()[i];
            }
        }
        return nullptr;
    }

    sInputConfigurationSettings mInputs;

private:
    bool mGridsShown = false;
};
