#pragma once

// Binds both meters of a stereo-ready container: a display driver each
// (named after the prefix with "L-M Ch" and "R Ch"), and their links, which
// a change between mono and stereo removes unless kept. A QObject child of
// the container; GUI thread.
#include "QtGUIComponents/Widgets/MeterWidgetDriverWrapper.h"
#include "QtGUIComponents/Widgets/StereoReadyMeterContainer.h"

class cStereoReadyMeterDriverWrapper : public QObject
{
    Q_OBJECT
public:
    cStereoReadyMeterDriverWrapper(cStereoReadyMeterContainer* container, const char* namePrefix);
    ~cStereoReadyMeterDriverWrapper() override;

    void Link(const char* objectName, UWORD leftParameter, UWORD rightParameter, UBYTE remove,
              bool keepLinksOnStereoChange);
    void LinkLeft(const char* objectName, UWORD parameter, UBYTE remove);
    void LinkRight(const char* objectName, UWORD parameter, UBYTE remove);
    void UnlinkMeters();
    void SetStereo(bool stereo);
    bool IsStereo() const { return mStereo; }

    const char* GetLeftAudioObjectName() const;
    const char* GetRightAudioObjectName() const;
    bool IsLeftLinked() const { return mLeft.mLinked; }
    bool IsRightLinked() const { return mRight.mLinked; }

public slots:
    void MeterWidgetAboutToBeDeleted();

private:
    cMeterWidgetDisplayDriver* mLeftDriver = nullptr;
    cMeterWidgetDisplayDriver* mRightDriver = nullptr;
    cStereoReadyMeterContainer* mContainer;
    cMeterWidgetDriverWrapper::sLink mLeft;
    cMeterWidgetDriverWrapper::sLink mRight;
    bool mStereo;
    bool mKeepLinksOnStereoChange = false;
};
