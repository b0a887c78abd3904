#pragma once

// The graphic EQ page of a mix channel: the 28 faders with their graph, the
// in/out switch, the type list, two output meters and the library; and, for
// the "12 Band Mix PEQ" type, the twelve bands of the mix EQ with their graph.
// Everything links once to the screen's channel selector and the metering
// repeater; a channel change relinks nothing. Made by the processing screen on
// the GUI thread; DestroyDrivers goes before deletion.
#include "Common/StageBox/GraphicEQType.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"
#include "QtGUIComponents/QQmlObjectListModel.h"
#include "TouchScreen/Forms/Processing/PEQ/PEQBandDrivers.h"

#include <QObject>
#include <QPointer>

class cChannel;
class cGEQBackend;
class cGEQDriver;
class cLibraryPopupBackend;
class cPEQDriver;
class cQtBooleanSwitchDriver;
class cQtSignalSlotMeterDriver;

class cGEQFormBackend : public QObject, public cControlData
{
    Q_OBJECT
    Q_PROPERTY(cGEQBackend* geqBackend READ GetGEQBackend CONSTANT)
    Q_PROPERTY(cGEQDriver* geqGraphDriver READ GetGEQGraphDriver CONSTANT)
    Q_PROPERTY(cChannel* channel READ GetChannel NOTIFY channelChanged)
    Q_PROPERTY(cQtSignalSlotMeterDriver* leftOutputMeterDriver READ GetLeftOutputMeterDriver CONSTANT)
    Q_PROPERTY(cQtSignalSlotMeterDriver* rightOutputMeterDriver READ GetRightOutputMeterDriver CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<nGEQ::eType>* geqTypeDriver READ GetGEQTypeDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* inOutSwitchDriver READ GetInOutSwitchDriver CONSTANT)
    Q_PROPERTY(cLibraryPopupBackend* libraryPopupBackend READ GetLibraryPopupBackend CONSTANT)
    Q_PROPERTY(cPEQDriver* peqGraphDriver READ GetPEQGraphDriver CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cPEQBandDrivers>* bands READ GetBands CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* fillCurvesDriver READ GetFillCurvesDriver CONSTANT)
public:
    typedef cQtListBoxBackend<nGEQ::eType> tTypeList;

    static constexpr UBYTE kNumberOfFaders = 28;
    static constexpr UBYTE kNumberOfBands = 12;
    static constexpr UWORD kFirstFader = 0x1079;
    // True is out: a bypass.
    static constexpr UWORD kInOut = 0x1095;
    static constexpr UWORD kType = 0x1097;
    static constexpr UWORD kGraphBandData = 0x1098;
    static constexpr UWORD kGraphRedraw = 0x1099;
    // Band k's parameter is the base plus k, "HPF" 0 to "LPF" 11.
    static constexpr UWORD kBandWidth = 0x109A;
    static constexpr UWORD kBandFrequency = 0x10A6;
    static constexpr UWORD kBandGain = 0x10B2;
    static constexpr UWORD kBandFrequencyRange = 0x10BE;
    static constexpr UWORD kBandBypass = 0x10CA;
    static constexpr UWORD kHPFType = 0x10D6;
    static constexpr UWORD kLPFType = 0x10D7;
    static constexpr UWORD kLPFSlope = 0x10D8;
    static constexpr UWORD kHPFSlope = 0x10D9;
    static constexpr UWORD kLeftMeter = 0x18F6;
    static constexpr UWORD kRightMeter = 0x18F8;
    static constexpr UWORD kMinimumFrequency = 10699;
    static constexpr UWORD kMaximumFrequency = 56622;
    static constexpr UWORD kBandPassDefault = 26007;
    static const char* const kBandNames[kNumberOfBands];

    cGEQFormBackend(const cControlData& controlData, QObject* parent);
    ~cGEQFormBackend() override;

    void DestroyDrivers();

    cChannel* GetChannel() const { return mChannel.data(); }
    cGEQBackend* GetGEQBackend() const { return mFaders; }
    cGEQDriver* GetGEQGraphDriver() const { return mGraph; }
    cQtSignalSlotMeterDriver* GetLeftOutputMeterDriver() const { return mLeftMeter; }
    cQtSignalSlotMeterDriver* GetRightOutputMeterDriver() const { return mRightMeter; }
    tTypeList* GetGEQTypeDriver() const { return mType; }
    cQtBooleanSwitchDriver* GetInOutSwitchDriver() const { return mInOut; }
    cLibraryPopupBackend* GetLibraryPopupBackend() const { return mLibraryPopup; }
    cPEQDriver* GetPEQGraphDriver() const { return mPEQGraph; }
    QQmlObjectListModel<cPEQBandDrivers>* GetBands() const { return mBands; }
    cQtBooleanSwitchDriver* GetFillCurvesDriver() const { return mFillCurves; }

public slots:
    // Only a channel with a graphic EQ (a mix with processing) is taken; any other is ignored.
    void ChangeChannel(cChannel* channel);

signals:
    void channelChanged(cChannel* channel);

private:
    void CreateUI();
    void CreateBandDrivers();
    void CreateStaticAssignments();
    void AssignBands(const char* name);

    QPointer<cChannel> mChannel;
    cGEQBackend* mFaders = nullptr;
    cGEQDriver* mGraph = nullptr;
    cQtBooleanSwitchDriver* mInOut = nullptr;
    tTypeList* mType = nullptr;
    cQtSignalSlotMeterDriver* mLeftMeter = nullptr;
    cQtSignalSlotMeterDriver* mRightMeter = nullptr;
    cLibraryPopupBackend* mLibraryPopup = nullptr;
    cPEQDriver* mPEQGraph = nullptr;
    cQtBooleanSwitchDriver* mFillCurves = nullptr;
    QQmlObjectListModel<cPEQBandDrivers>* mBands = nullptr;
    bool mDriversDestroyed = false;
};
