#pragma once

// The back end of the touch screen's metering page (the "Meters" tab of each
// screen): one meter strip per input, mix, FX return and monitor channel, made
// once, and the lists the tabs show (inputs, FX, mixes and the two rows of each
// of the four user views), which share those strips. The input and mix strips
// follow the global metering source points, offered as two list boxes linked to
// the engine's "Global Metering Sources"; a source point, configuration or user
// view change relinks or reshuffles the strips, never makes new ones.
// One for the whole touch screen, shared by both screens (each has its own tab
// model), built on first use by the UI manager holder on the GUI thread and
// released by DestroyDrivers and a deferred deletion. Link changes only queue
// commands for the system builder; no lock of its own.
#include "Common/MeteringUtility.h"
#include "Common/StageBox/MixerConfigurationSettings.h"
#include "Common/TouchScreen/UIManagers/Lazy.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "TouchScreen/Core/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Processing/MeterStripBackend.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

class cChannel;
class cChannelManager;
class cCustomMeterConfig;
class cTabModel;

using MetersModel = QQmlObjectListModel<cMeterStripBackend>;

class cMeteringFormBackend : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cQtListBoxBackend<eMeterType>* inputMeteringSourcePointDriver READ GetInputMeteringSourcePointDriver
                   CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<eMeterType>* mixMeteringSourcePointDriver READ GetMixMeteringSourcePointDriver
                   CONSTANT)
    Q_PROPERTY(MetersModel* inputMeters READ GetInputMeters CONSTANT)
    Q_PROPERTY(MetersModel* fxMeters READ GetFXMeters CONSTANT)
    Q_PROPERTY(MetersModel* mixMeters READ GetMixMeters CONSTANT)
    Q_PROPERTY(MetersModel* userMetersTab1Row1 READ GetUserMetersTab1Row1 CONSTANT)
    Q_PROPERTY(MetersModel* userMetersTab1Row2 READ GetUserMetersTab1Row2 CONSTANT)
    Q_PROPERTY(MetersModel* userMetersTab2Row1 READ GetUserMetersTab2Row1 CONSTANT)
    Q_PROPERTY(MetersModel* userMetersTab2Row2 READ GetUserMetersTab2Row2 CONSTANT)
    Q_PROPERTY(MetersModel* userMetersTab3Row1 READ GetUserMetersTab3Row1 CONSTANT)
    Q_PROPERTY(MetersModel* userMetersTab3Row2 READ GetUserMetersTab3Row2 CONSTANT)
    Q_PROPERTY(MetersModel* userMetersTab4Row1 READ GetUserMetersTab4Row1 CONSTANT)
    Q_PROPERTY(MetersModel* userMetersTab4Row2 READ GetUserMetersTab4Row2 CONSTANT)
    Q_PROPERTY(cTabModel* leftFormTabModel READ GetLeftFormTabModel CONSTANT)
    Q_PROPERTY(cTabModel* rightFormTabModel READ GetRightFormTabModel CONSTANT)
public:
    enum eMeteringTab
    {
        Inputs = 0,
        FX = 1,
        Mix = 2,
        User_1 = 3,
        User_2 = 4,
        User_3 = 5,
        User_4 = 6,
        RTA = 7,
    };
    Q_ENUM(eMeteringTab)

    typedef QPair<eMeterType, QString> tDescribedMeterType;
    static constexpr UBYTE NUMBER_OF_INPUT_METERING_SOURCE_POINTS = 4;
    static constexpr UBYTE NUMBER_OF_MIX_METERING_SOURCE_POINTS = 6;
    static const std::array<tDescribedMeterType, NUMBER_OF_INPUT_METERING_SOURCE_POINTS>
        DESCRIBED_INPUT_METERING_SOURCE_POINTS;
    static const std::array<tDescribedMeterType, NUMBER_OF_MIX_METERING_SOURCE_POINTS>
        DESCRIBED_MIX_METERING_SOURCE_POINTS;
    static constexpr UBYTE kNumberOfUserViews = 4;
    // Every view index at once, where an operation allows it.
    static constexpr UBYTE kAllViews = 255;
    static constexpr const char* kInputListName = "Input Metering Source Points";
    static constexpr const char* kMixListName = "Mix Metering Source Points";

    cMeteringFormBackend(Lazy<cChannelManager>& channelManager, QObject* parent);
    ~cMeteringFormBackend() override;

    // The page's QML, which loads before its back end is built; any thread, once is enough.
    static void LoadPageResources();

    static QStringList InputMeteringSourcePointStrings();
    static QStringList MixMeteringSourcePointStrings();
    static QList<eMeterType> InputMeteringSourcePoints();
    static QList<eMeterType> MixMeteringSourcePoints();

    cQtListBoxBackend<eMeterType>* GetInputMeteringSourcePointDriver() const { return mInputSourcePoints; }
    cQtListBoxBackend<eMeterType>* GetMixMeteringSourcePointDriver() const { return mMixSourcePoints; }
    MetersModel* GetInputMeters() const { return mInputMeters; }
    MetersModel* GetFXMeters() const { return mFXMeters; }
    MetersModel* GetMixMeters() const { return mMixMeters; }
    MetersModel* GetMixAndFXMeters() const { return mMixAndFXMeters; }
    MetersModel* GetMonitorMeters() const { return mMonitorMeters; }
    // View 0..3, row 0 or 1; null outside them.
    MetersModel* GetUserMeters(int view, int row) const;
    MetersModel* GetUserMetersTab1Row1() const { return mUserRows[0][0]; }
    MetersModel* GetUserMetersTab1Row2() const { return mUserRows[0][1]; }
    MetersModel* GetUserMetersTab2Row1() const { return mUserRows[1][0]; }
    MetersModel* GetUserMetersTab2Row2() const { return mUserRows[1][1]; }
    MetersModel* GetUserMetersTab3Row1() const { return mUserRows[2][0]; }
    MetersModel* GetUserMetersTab3Row2() const { return mUserRows[2][1]; }
    MetersModel* GetUserMetersTab4Row1() const { return mUserRows[3][0]; }
    MetersModel* GetUserMetersTab4Row2() const { return mUserRows[3][1]; }
    cTabModel* GetLeftFormTabModel() const { return mLeftTabModel; }
    cTabModel* GetRightFormTabModel() const { return mRightTabModel; }
    cMeterStripBackend* GetSpacer() const { return mSpacer; }
    const char* GetRepeaterName() const { return mRepeaterName; }
    eMeterType GetInputMeterType() const { return mInputMeterType; }
    eMeterType GetMixMeterType() const { return mMixMeterType; }

    void CreateMeters(Lazy<cChannelManager>& channelManager);
    void ReconfigureMixesAndFX();
    // Nothing for a given type of 0; without a type each strip takes its channel's main meter point.
    void LinkMeters(MetersModel* list, std::optional<eMeterType> meterType, bool remove);
    void LinkToIntermediates(MetersModel* list);
    void ConfigureCustomMeters();
    void ConfigureCustomMeters(cCustomMeterConfig* config, UBYTE viewIndex);
    // 255 clears every view.
    void UnconfigureCustomMeters(UBYTE viewIndex);
    // One view only: 255 is refused with a trace.
    void UnconfigureCustomMeterForViewIndex(UBYTE viewIndex);
    void DestroyDrivers();

public slots:
    void ConfigurationChanged();
    void CustomMeteringChanged(cCustomMeterConfig* Config, UBYTE CustomViewIndex);
    void setInputMeteringSourceType(eMeterType NewMeterType);
    void setMixMeteringSourceType(eMeterType NewMeterType);
    void InputConfigChanged();
    void MixerConfigChanged();

private:
    void FillTabs(cTabModel* model);
    cMeterStripBackend* MakeStrip(cChannel* channel);
    void ConnectToHolder();
    // The strip that a user view's entry names, with the traces of the entries that name none.
    cMeterStripBackend* StripForEntry(cChannel* channel) const;
    static cMeterStripBackend* FindByKey(const MetersModel* list, sChannelStripKey key);
    // Relinks one list from the current type to another; nothing when it is the same.
    void ChangeSourceType(MetersModel* list, eMeterType& current, eMeterType next);

    cQtListBoxBackend<eMeterType>* mInputSourcePoints = nullptr;
    cQtListBoxBackend<eMeterType>* mMixSourcePoints = nullptr;
    MetersModel* mInputMeters = nullptr;
    // The mix outputs' strips, then the FX returns': not offered to QML.
    MetersModel* mMixAndFXMeters = nullptr;
    MetersModel* mFXMeters = nullptr;
    MetersModel* mMixMeters = nullptr;
    MetersModel* mMonitorMeters = nullptr;
    std::array<std::array<MetersModel*, 2>, kNumberOfUserViews> mUserRows{};
    cMeterStripBackend* mSpacer = nullptr;
    char mRepeaterName[128] = "";
    eMeterType mInputMeterType = METER_TYPE_NONE;
    eMeterType mMixMeterType = METER_TYPE_NONE;
    bool mTearingDown = false;
    cTabModel* mLeftTabModel = nullptr;
    cTabModel* mRightTabModel = nullptr;
};
