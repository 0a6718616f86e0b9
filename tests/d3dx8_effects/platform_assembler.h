#pragma once
// The platform's D3DX 9 assembler, loaded at run time: its headers clash with ours.
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace dvtest {

class PlatformAssembler {
 public:
  PlatformAssembler();
  ~PlatformAssembler();
  bool available() const { return assemble_ != nullptr; }
  bool Assemble(const std::string& source, std::vector<DWORD>& tokens, std::string& errors);

 private:
  typedef HRESULT(WINAPI* AssembleFn)(const char*, UINT, const void*, void*, DWORD, void**,
                                      void**);
  HMODULE module_ = nullptr;
  AssembleFn assemble_ = nullptr;
};

// The Direct3D 9 form of a Direct3D 8 shader: the declarations follow the version line.
std::string D3D9Source(const std::string& d3d8Source, const std::string& declarations);

}  // namespace dvtest
