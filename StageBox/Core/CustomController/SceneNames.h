#pragma once

// "Custom Controller Scene Names": one parameter per scene (0x1001 + n for
// scene n, 0 to 499) that a custom controller links to, to be sent that
// scene's name at once and again whenever it changes. Names are asked of the
// engine's scene manager only for scenes someone has linked to, and cached;
// the scene manager's header-changed inform (0x1000 here) says which scene to
// look at again. Created by the custom-controller configuration manager under
// the message-poll lock and owned by it; syscall thread only; no lock.
// Unregisters itself when deleted.
#include "JVNet/Core/NetObject.h"
#include "JVNet/Core/Types.h"

#include <QString>

#include <functional>
#include <map>
#include <string>

class cQRMStageBoxSceneManager;

namespace CustomController
{
class cSceneNames : public cNetObject
{
public:
    static constexpr const char* kName = "Custom Controller Scene Names";
    static constexpr UWORD kNumberOfScenes = 500;
    static constexpr UWORD kNumberOfParameters = 1 + kNumberOfScenes;
    static constexpr UWORD kSceneHeaderChangedMethod = 0x1000;
    static constexpr UWORD kFirstSceneNameParameter = 0x1001;
    // The scene manager's inform of a changed scene header, carrying the scene number.
    static constexpr UWORD kSceneManagerHeaderChangedParameter = 0x100C;

    using tNameSource = std::function<QString(UWORD scene)>;

    // Names are read from sceneManager (which may be null: every name empty).
    explicit cSceneNames(cQRMStageBoxSceneManager* sceneManager);
    // Names are read from names; sceneManagerName is what ConnectToSceneManager links from.
    cSceneNames(tNameSource names, const char* sceneManagerName);
    ~cSceneNames() override;

    void EntrypointMessage(cJVNetMessage& message) override;
    void UpdateNewObject(UWORD connectionId, UWORD handle, UWORD destinationMethod, UWORD sourceMethod) override;

    // One one-way link from the scene manager's header-changed parameter, no value sent at once.
    void ConnectToSceneManager();
    void SceneHeaderChanged(const cJVNetMessage& message);

    // The scenes asked about so far and their last names.
    const std::map<UWORD, QString>& GetCache() const { return mCache; }

private:
    QString NameOf(UWORD scene) const;
    // The name as NUL-terminated text.
    static void AppendName(cJVNetMessage& message, const QString& name);

    tNameSource mNames;
    std::string mSceneManagerName;
    std::map<UWORD, QString> mCache;
};
} // namespace CustomController
