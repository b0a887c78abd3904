#pragma once

// Binds a meter-like widget to a metering parameter of a named object: makes
// the widget's display driver (and so its meter net object) and queues the
// links to it. A QObject child of the widget; GUI thread. The display driver
// is deleted under the message-poll lock as soon as the widget announces its
// deletion, so no level reaches a half-destroyed widget.
#include "QtGUIComponents/Drivers/MeterWidgetDisplayDriver.h"
#include "QtGUIComponents/Widgets/MeterWidgetBase.h"

#include <QObject>

class cMeterWidgetDriverWrapper : public QObject
{
    Q_OBJECT
public:
    static constexpr int kNameLength = 128;

    cMeterWidgetDriverWrapper(cMeterWidgetBase* widget, const char* name, GAIN attackStep, GAIN decayStep,
                              bool peakHold, UBYTE holdCount);
    ~cMeterWidgetDriverWrapper() override;

    // Any non-zero remove takes the link away.
    void Link(const char* objectName, UWORD parameter, UBYTE remove);
    void Unlink();
    const char* GetObjectName() const;
    cMeterNet* GetMeterNet() const { return mDisplayDriver != nullptr ? mDisplayDriver->GetMeterNet() : nullptr; }
    bool IsLinked() const { return mLink.mLinked; }
    UWORD GetLinkedParameter() const { return mLink.mParameter; }

    void SetAttackAndDecayStep(GAIN attack, GAIN decay);
    void SetAttackStep(GAIN attack);
    void SetDecayStep(GAIN decay);
    void ResetMeterBallistics();
    GAIN GetAttackStep() const;
    GAIN GetDecayStep() const;

    // One meter's link to its display driver, shared with the stereo pair's wrapper.
    struct sLink
    {
        char mObjectName[kNameLength] = "";
        UWORD mParameter = 0;
        bool mLinked = false;
    };
    static void LinkMeter(cMeterWidgetBase* widget, cMeterWidgetDisplayDriver* driver, sLink& link,
                          const char* objectName, UWORD parameter, UBYTE remove);
    static cMeterWidgetDisplayDriver* MakeDriver(cMeterWidgetBase* widget, const char* name, GAIN attackStep,
                                                 GAIN decayStep, bool peakHold, UBYTE holdCount);
    static void DeleteDriver(cMeterWidgetDisplayDriver*& driver);
    // False, with a trace, for a name that is missing or does not fit the stored link.
    static bool NameFits(cMeterWidgetDisplayDriver* driver, const char* objectName);

public slots:
    void MeterWidgetAboutToBeDeleted();

private:
    cMeterWidgetDisplayDriver* mDisplayDriver = nullptr;
    cMeterWidgetBase* mWidget;
    sLink mLink;
};
