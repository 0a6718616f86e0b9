/*
 * Keeps the single generation run and its error texts, and gives failing functions one way out:
 * FailGeneration records the texts, closes the run and returns the 1 that the exports pass on. The
 * texts live outside genState so that they outlast the run they describe.
 */
#include "tools/d3d8/generation_state.h"

#include <cstdio>

#include "core/trace.h"
#include "graphics/graphics_state.h"
#include "tools/d3d8/generation_texts.h"
#include "tools/tool_device.h"

DistantLandGenState* genState;
GenerationErrors genErrors;

namespace {

template <class T>
void ReleaseRef(T*& object) {
  if (object) object->Release();
  object = nullptr;
}

}  // namespace

// Stores the pointer what and not a copy, so it must be a text that stays alive, such as a
// constant.
void SetGenerationError(const char* what, HRESULT hr) {
  genErrors.lastError = what;
  // Emptied first so that a failed lookup cannot leave the previous error's text.
  genErrors.detailBuffer[0] = '\0';
  D3DXGetErrorStringA(hr, genErrors.detailBuffer, sizeof(genErrors.detailBuffer));
  genErrors.detailBuffer[sizeof(genErrors.detailBuffer) - 1] = '\0';
  genErrors.lastErrorDetail = genErrors.detailBuffer;
}

BYTE GenerationNotInThisBuild() {
  FeatureNotBuilt("distant-land generation");
  genErrors.lastError = gentext::kNotInThisBuild;
  genErrors.lastErrorDetail = gentext::kNotApplicable;
  return 1;
}

BYTE FailGeneration(const char* what, HRESULT hr) {
  SetGenerationError(what, hr);
  CloseGeneration();
  return 1;
}

void CloseGeneration() {
  if (DistantLandGenState* s = genState) {
    // A job that failed half-way still has its scene open on the device.
    if (s->sceneOpen && realDevice) realDevice->EndScene();
    ReleaseRef(s->effect);
    ReleaseRef(s->worldQuad);
    ReleaseRef(s->defaultTexture);
    ReleaseRef(s->renderTargetSurface);
    ReleaseRef(s->renderTarget);
    ReleaseRef(s->outputSurface);
    ReleaseRef(s->outputTexture);
    for (IDirect3DVertexBuffer8*& quad : s->cellQuads) ReleaseRef(quad);
    delete s;
    genState = nullptr;
  }
  // Outside the test, so the device goes even when there is no state, and last, after the objects
  // made from it.
  ReleaseToolDevice();
}
