#include "Common/Surface/SceneManagement/SurfaceSceneManagerIntermediateData.h"

#include "JVNet/Core/Message.h"
#include "JVNet/Core/Trace.h"

cSurfaceSceneManagerIntermediateData::cSurfaceSceneManagerIntermediateData(
    cSceneManagerIntermediateDataParent* parent, const char* name, const char* prefix, const char* managerName)
    : cSceneManagerIntermediateData(nSceneDataTarget::SURFACE, parent, name, prefix, managerName)
{
}

cSurfaceSceneManagerIntermediateData::~cSurfaceSceneManagerIntermediateData()
{
    if (IsRegistered())
    {
        Unregister();
    }
}

void cSurfaceSceneManagerIntermediateData::GotSceneRecallFilter(cJVNetMessage&)
{
    DEBUG_ERR_TRACE("Failed to get scene recall filter");
    SetState(STATE_IDLE);
}

void cSurfaceSceneManagerIntermediateData::SceneGotInfo(cJVNetMessage&)
{
    // The first part of the answer ends the fetch; the parts after it find the client idle.
    DEBUG_ERR_TRACE("A whole surface scene cannot be fetched here");
    SetState(STATE_IDLE);
    Parent()->GetSceneFailed(Target());
}

void cSurfaceSceneManagerIntermediateData::ExtractSceneHeader(cJVNetMessage&)
{
}

void cSurfaceSceneManagerIntermediateData::ExtractSceneFilter(cJVNetMessage&)
{
}

void cSurfaceSceneManagerIntermediateData::ExtractSceneDataLength(cJVNetMessage&)
{
}

void cSurfaceSceneManagerIntermediateData::ExtractSceneData(cJVNetMessage&)
{
}
