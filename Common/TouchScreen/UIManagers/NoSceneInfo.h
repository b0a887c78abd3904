#pragma once

// The "No Scene" choice in front of the scene lists of the pages (row 0 of
// the scene client's sceneSelection). GUI thread; owned by its Qt parent.
#include "TouchScreen/Forms/Scenes/SceneInfoBase.h"

class NoSceneInfo : public cSceneInfoBase
{
    Q_OBJECT
public:
    explicit NoSceneInfo(QObject* parent = nullptr) : cSceneInfoBase(parent) {}
    ~NoSceneInfo() override;

    QString GetName() const override { return QStringLiteral("No Scene"); }
};
