/*
 * Fills the table of function pointers from a DLL by name and joins the library's two error texts,
 * which can be asked for even before loading because unset pointers are checked.
 */
#include "generation_exports.h"

namespace {

template <class F>
bool Find(HMODULE library, const char* name, F& out, std::string* missing) {
  out = reinterpret_cast<F>(GetProcAddress(library, name));
  // Only the first failure is kept, so the caller must pass an empty string; a text already in it
  // would stay.
  if (!out && missing && missing->empty()) *missing = name;
  return out != nullptr;
}

}  // namespace

bool GenerationExports::Load(const std::string& path, std::string* missing) {
  library = LoadLibraryA(path.c_str());
  if (!library) {
    if (missing) *missing = path;
    return false;
  }
  // The &= does not short-circuit, so the lookups go on after a failure and each pointer ends up
  // found or null.
  bool ok = Find(library, "Vyr_DL_CreateDevice", CreateDevice, missing);
  ok &= Find(library, "Vyr_DL_Validate", Validate, missing);
  ok &= Find(library, "Vyr_DL_CreateMesh", CreateMesh, missing);
  ok &= Find(library, "Vyr_DL_CreateTexture", CreateTexture, missing);
  ok &= Find(library, "Vyr_DL_ReleaseTexture", ReleaseTexture, missing);
  ok &= Find(library, "Vyr_DL_CloseDevice", CloseDevice, missing);
  ok &= Find(library, "Vyr_DL_GetLastError", GetLastError, missing);
  ok &= Find(library, "Vyr_DL_GetLastError2", GetLastError2, missing);
  ok &= Find(library, "Vyr_DL_BeginWorldTexCreation", BeginWorldTexCreation, missing);
  ok &= Find(library, "Vyr_DL_RenderWorldTexture", RenderWorldTexture, missing);
  ok &= Find(library, "Vyr_DL_EndWorldTexCreation", EndWorldTexCreation, missing);
  ok &= Find(library, "Vyr_DL_BeginCellTexCreation", BeginCellTexCreation, missing);
  ok &= Find(library, "Vyr_DL_RenderCellTexture", RenderCellTexture, missing);
  ok &= Find(library, "Vyr_DL_SaveCellTexture", SaveCellTexture, missing);
  ok &= Find(library, "Vyr_DL_EndCellTexCreation", EndCellTexCreation, missing);
  return ok;
}

std::string GenerationExports::LastError() const {
  // A null pointer or null text becomes "(none)", since building a std::string from null is
  // undefined.
  const char* what = GetLastError ? GetLastError() : nullptr;
  const char* detail = GetLastError2 ? GetLastError2() : nullptr;
  return std::string(what ? what : "(none)") + ": " + (detail ? detail : "(none)");
}
