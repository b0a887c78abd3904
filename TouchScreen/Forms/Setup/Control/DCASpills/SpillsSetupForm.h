#pragma once

// The back end of the Control tab's "DCA Spills" page: how a DCA spill lays its members out on the
// surface, kept by the surface's "Bank Switcher Manager": order and layout lists, the bank switches
// of the banks the surface has, direction, frozen strips, the DCA's own place and the spill itself.
// Made on first use by the Control tab's lazy holder with the screen's control data, on the GUI
// thread, where it lives; the tab calls DestroyDrivers before it goes. The drivers are its Qt
// children. A change from the page needs the current user's control permission; one without it is
// refused and traced.
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/ControlData.h"
#include "QtGUIComponents/Drivers/QtBooleanSwitchDriver.h"
#include "QtGUIComponents/Drivers/QtListBoxBackend.h"

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class cSpillsSetupForm : public QObject, public cControlData
{
    Q_OBJECT
public:
    enum eSpillOrder
    {
        Numerical = 0,
        Strip = 1,
    };
    Q_ENUM(eSpillOrder)
    enum eSpillLayout
    {
        Auto = 0,
        Manual = 1,
    };
    Q_ENUM(eSpillLayout)

private:
    Q_PROPERTY(QString unitTypeString READ GetUnitTypeString CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<cSpillsSetupForm::eSpillOrder>* spillOrderSelectDriver READ GetSpillOrderSelectDriver
                   CONSTANT)
    Q_PROPERTY(cQtListBoxBackend<cSpillsSetupForm::eSpillLayout>* spillLayoutSelectDriver READ
                   GetSpillLayoutSelectDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bank1SwitchDriver READ GetBank1SwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* bank2SwitchDriver READ GetBank2SwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* spillActiveSwitchDriver READ GetSpillActiveSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* rightToLeftSwitchDriver READ GetRightToLeftSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* frozenStripsSwitchDriver READ GetFrozenStripsSwitchDriver CONSTANT)
    Q_PROPERTY(cQtBooleanSwitchDriver* placeDCAOnSurfaceDriver READ GetPlaceDCAOnSurfaceDriver CONSTANT)
    // Whether the current user may change the page's controls.
    Q_PROPERTY(bool controlAllowed READ IsControlAllowed NOTIFY controlAllowedChanged)

public:
    static constexpr const char* kTargetName = "Bank Switcher Manager";
    static constexpr const char* kHalfSizeUnitType = "TRELON_HALF";
    static constexpr UBYTE kReadDivider = 50;
    static constexpr UWORD kSpillActiveParameter = 0x1015;
    static constexpr UWORD kSpillOrderParameter = 0x1016;
    static constexpr UWORD kSpillLayoutParameter = 0x1017;
    // Plus the bank's number.
    static constexpr UWORD kFirstBankParameter = 0x1018;
    static constexpr UWORD kRightToLeftParameter = 0x101B;
    static constexpr UWORD kFrozenStripsParameter = 0x101C;
    static constexpr UWORD kPlaceDCAParameter = 0x101D;

    cSpillsSetupForm(const cControlData& controlData, QObject* parent);
    ~cSpillsSetupForm() override;

    // Every driver linked both ways, the current value sent at once; the bank switches only for
    // the banks the surface has.
    void CreateAssignments();
    // The list boxes', bank switches' and spill switch's net objects; again, nothing.
    void DestroyDrivers();

    const QString& GetUnitTypeString() const { return mUnitTypeString; }
    bool IsHalfSize() const { return mUnitTypeString == QLatin1String(kHalfSizeUnitType); }
    const std::string& GetTargetName() const { return mTargetName; }
    // The parameters the bank switches are linked to, first bank first.
    const std::vector<UWORD>& GetLinkedBankParameters() const { return mBankParameters; }

    cQtListBoxBackend<eSpillOrder>* GetSpillOrderSelectDriver() const { return mSpillOrder; }
    cQtListBoxBackend<eSpillLayout>* GetSpillLayoutSelectDriver() const { return mSpillLayout; }
    cQtBooleanSwitchDriver* GetBank1SwitchDriver() const { return mBank1; }
    cQtBooleanSwitchDriver* GetBank2SwitchDriver() const { return mBank2; }
    cQtBooleanSwitchDriver* GetSpillActiveSwitchDriver() const { return mSpillActive; }
    cQtBooleanSwitchDriver* GetRightToLeftSwitchDriver() const { return mRightToLeft; }
    cQtBooleanSwitchDriver* GetFrozenStripsSwitchDriver() const { return mFrozenStrips; }
    cQtBooleanSwitchDriver* GetPlaceDCAOnSurfaceDriver() const { return mPlaceDCA; }

    bool IsControlAllowed() const;

    // The page's presses: a switch of this page inverted, a list's row chosen. Each is refused,
    // with a trace, without the control permission, and for a driver that is not this page's.
    Q_INVOKABLE bool toggle(QObject* Driver);
    Q_INVOKABLE bool selectOrder(int Index);
    Q_INVOKABLE bool selectLayout(int Index);

signals:
    void controlAllowedChanged();

private:
    void CreateUI();
    cQtBooleanSwitchDriver* MakeSwitch(const char* name);

    const QString mUnitTypeString;
    const std::string mTargetName;
    // The surface's banks, as its hardware description lists them.
    const std::vector<UWORD> mBankParameters;
    cQtListBoxBackend<eSpillOrder>* mSpillOrder = nullptr;
    cQtListBoxBackend<eSpillLayout>* mSpillLayout = nullptr;
    cQtBooleanSwitchDriver* mBank1 = nullptr;
    cQtBooleanSwitchDriver* mBank2 = nullptr;
    cQtBooleanSwitchDriver* mSpillActive = nullptr;
    cQtBooleanSwitchDriver* mRightToLeft = nullptr;
    cQtBooleanSwitchDriver* mFrozenStrips = nullptr;
    cQtBooleanSwitchDriver* mPlaceDCA = nullptr;
    bool mDestroyed = false;
};
