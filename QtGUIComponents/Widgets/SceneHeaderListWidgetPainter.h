#pragma once

// A row of the scene list: the scene's number and name, with up to five status
// icons in fixed cells at the right (data, lock, recall filters, cross-fade,
// embedded recalls), each shown only when its flag allows. Holds a copy of the
// header. GUI thread; owned by its list (QObject parent).
#include "Common/SceneHeader.h"
#include "JVNet/Core/Types.h"
#include "QtGUIComponents/Widgets/AbstractListItem.h"

class cSceneHeaderListWidgetPainter : public cAbstractListItem
{
    Q_OBJECT
public:
    cSceneHeaderListWidgetPainter(UWORD sceneNumber, cSceneHeader header, QObject* parent);

    // "1)  Intro" for scene 0 named Intro.
    QString GetDescription() const override;
    void CustomPaint(QPainter& painter, QRect& rect) override;

    // Which icons the row may show; all at first.
    bool mShowTick = true;
    bool mShowLock = true;
    bool mShowFilter = true;
    bool mShowCrossFade = true;
    bool mShowEmbeddedRecall = true;

private:
    UWORD mSceneNumber;
    cSceneHeader mHeader;
    QRect mIconRect;
};
