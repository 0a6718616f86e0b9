// Run by effect_validate_test with Wine told (per application) that the device has no pixel
// shaders. Exit code 0: Validate refused the ps.1.4 technique and the fallback was found.
#include <cstdio>
#include <string>

#include "d3dx8.h"
#include "test_device.h"

namespace {

const char kEffect[] = R"(
technique Shaded { pass { PixelShader = asm { ps.1.4 mov r0, v0 }; } }
technique Plain { pass { ColorOp[0] = SelectArg1; ColorArg1[0] = Diffuse; } }
)";

int Check() {
  dvtest::TestDevice dev;
  if (!dev.ok()) return 10;
  D3DCAPS8 caps;
  dev.device()->GetDeviceCaps(&caps);
  if ((caps.PixelShaderVersion & 0xFFFF) >= 0x0104) return 11;  // the override did not apply
  LPD3DXEFFECT fx = nullptr;
  if (FAILED(D3DXCreateEffect(dev.device(), kEffect, sizeof kEffect - 1, &fx, nullptr))) return 12;
  int result = 0;
  LPCSTR name = nullptr;
  D3DXTECHNIQUE_DESC desc;
  if (FAILED(fx->SetTechnique("Shaded")) || SUCCEEDED(fx->Validate())) result = 13;
  else if (FAILED(fx->FindNextValidTechnique(nullptr, &desc)) ||
           std::string(desc.Name) != "Plain")
    result = 14;
  fx->Release();
  // A fresh effect with no technique set falls back to the first valid one.
  if (!result && SUCCEEDED(D3DXCreateEffect(dev.device(), kEffect, sizeof kEffect - 1, &fx,
                                            nullptr))) {
    if (FAILED(fx->GetTechnique(&name)) || std::string(name) != "Plain") result = 15;
    fx->Release();
  }
  return result;
}

}  // namespace

int main() {
  int r = Check();
  std::printf("lowcaps child: %d\n", r);
  return r;
}
