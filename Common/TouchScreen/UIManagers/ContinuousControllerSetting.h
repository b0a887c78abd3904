#pragma once

// One rotary or fader of the touch screen's copy of an IP controller's settings: the setting the
// controller holds (current) and the copy the page shows and edits (working). The current setting
// belongs to the controller UI manager: it is read and replaced only under the manager's mutex, on
// the GUI or the syscall thread, and each replacement refreshes the working copy by a queued call
// on the GUI thread, which then signals. The working copy is GUI-thread only. Owned by its layer
// data (Qt parent).
#include "Common/SoftSettings/IPCtlrContinuousControllerSetting.h"
#include "Common/SoftControls/IPCtlrManagerBase.h"
#include "JVNet/Core/Types.h"

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

class cIPCtlrUILayerData;
class cIPCtlrUIManager;

class cContinuousControllerSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString name READ GetName CONSTANT)
    Q_PROPERTY(QVariant ccSetting READ GetWorkingVariant NOTIFY ccSettingChanged)
public:
    cContinuousControllerSetting(UBYTE layer, UWORD index, QString name, cIPCtlrUIManager* manager,
                                 cIPCtlrUILayerData* parent);
    ~cContinuousControllerSetting() override;

    // "Layer n - Rotary m" and the like; an unknown type is traced and gives the layer prefix alone.
    static QString GetSelectedCCLabelString(eIPControllerManagerType type, UBYTE layer, UWORD index);

    const QString& GetName() const { return mName; }
    UBYTE GetLayer() const { return mLayer; }
    UWORD GetIndex() const { return mIndex; }

    // GUI thread: a copy of the current setting, owned by the caller.
    std::unique_ptr<cIPCtlrContinuousControllerSetting> ReadCCSetting() const;
    // GUI thread: hands the setting to the manager (the caller keeps it).
    void WriteCCSetting(const cIPCtlrContinuousControllerSetting* setting);
    // GUI thread: the working copy becomes a copy of setting.
    void SetSetting(const cIPCtlrContinuousControllerSetting* setting);
    const cIPCtlrContinuousControllerSetting& GetWorkingSetting() const { return *mWorking; }

    // Under the manager's mutex, any thread: the current setting and its replacement (by a copy, or
    // taken over); the working copy follows on the GUI thread.
    const cIPCtlrContinuousControllerSetting& CurrentSetting() const { return *mCurrent; }
    void SetCurrentCopy(const cIPCtlrContinuousControllerSetting& setting);
    void SetSettingFromRemote(cIPCtlrContinuousControllerSetting* setting);

public slots:
    // Builds a setting from the function and the page's values and hands it to the manager; the
    // working copy then shows the current setting again. An unknown function, or a user without
    // the controller set-up permission, sends nothing (traced).
    void apply(nIPCtlrContinuousController::eFunction Function, QJSValue Data);
    void reset();

signals:
    void ccSettingChanged();

private:
    QVariant GetWorkingVariant() const { return QVariant::fromValue(*mWorking); }
    void QueueReset();

    const UBYTE mLayer;
    const UWORD mIndex;
    const QString mName;
    cIPCtlrUIManager* const mManager;
    std::unique_ptr<cIPCtlrContinuousControllerSetting> mCurrent;
    std::unique_ptr<cIPCtlrContinuousControllerSetting> mWorking;
};
