#pragma once

// The scene-safes matrix's QML, shaders and textures, from this library, before a page or a renderer
// needs them (a static build drops resources nothing names); once, from any number of calls. GUI thread.
void InitialiseSceneSafesMatrixResources();
