// Validate against a device that cannot run the shader: Wine is told per application (its
// AppDefaults registry key) that the child program's device has no pixel shaders.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "d3dx8.h"
#include "test_device.h"

namespace {

// Writes a registry value that sets the child's highest pixel shader model to 0, starts the child
// from this program's own folder and takes its exit code as the verdict, 0 being success. The
// second test validates a pixel shader on an unrestricted device in this process.
const char kChild[] = "d3dx8_lowcaps_child.exe";
const char kAppKey[] = "Software\\Wine\\AppDefaults\\d3dx8_lowcaps_child.exe";
const char kKey[] = "Software\\Wine\\AppDefaults\\d3dx8_lowcaps_child.exe\\Direct3D";

DWORD RunChild() {
  char self[MAX_PATH];
  GetModuleFileNameA(nullptr, self, MAX_PATH);
  std::string path(self);
  path = path.substr(0, path.find_last_of('\\') + 1) + kChild;
  STARTUPINFOA si = {sizeof si};
  PROCESS_INFORMATION pi = {};
  std::string cmd = "\"" + path + "\"";
  if (!CreateProcessA(path.c_str(), &cmd[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                      &pi))
    return 1000;
  // A child still running after a minute yields STILL_ACTIVE, 259, as its exit code, so a hang
  // also fails the test.
  WaitForSingleObject(pi.hProcess, 60000);
  DWORD code = 1001;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  return code;
}

TEST(EffectValidate, FailsForAPixelShaderTheDeviceCannotRun) {
  HKEY key;
  ASSERT_EQ(ERROR_SUCCESS, RegCreateKeyExA(HKEY_CURRENT_USER, kKey, 0, nullptr, 0, KEY_WRITE,
                                           nullptr, &key, nullptr));
  DWORD zero = 0;
  RegSetValueExA(key, "MaxShaderModelPS", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&zero),
                 sizeof zero);
  RegCloseKey(key);
  DWORD code = RunChild();
  // RegDeleteKeyA refuses a key that has subkeys, so the inner key goes first. Both go before the
  // check.
  RegDeleteKeyA(HKEY_CURRENT_USER, kKey);
  RegDeleteKeyA(HKEY_CURRENT_USER, kAppKey);
  EXPECT_EQ(0u, code);
}

TEST(EffectValidate, PassesForTheSameShaderOnACapableDevice) {
  dvtest::TestDevice dev;
  ASSERT_TRUE(dev.ok());
  const char text[] = "technique T { pass { PixelShader = asm { ps.1.4 mov r0, v0 }; } }";
  LPD3DXEFFECT fx = nullptr;
  // The length leaves out the terminating null.
  ASSERT_EQ(D3D_OK, D3DXCreateEffect(dev.device(), text, sizeof text - 1, &fx, nullptr));
  EXPECT_EQ(D3D_OK, fx->Validate());
  fx->Release();
}

}  // namespace
