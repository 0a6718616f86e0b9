// fxcompile: our effect text to the compiled form the platform's D3DX 9 loads, so that the
// Direct3D 9 builds' effects run under a D3DX 9 that cannot compile effect text itself.
//   fxcompile <effect text> <compiled output> [<effect text> <compiled output> ...]
// Several pairs in one run spare the build a process start per effect. Exit code 0 when every
// effect compiled; 1 with the messages on standard error otherwise (the others are written).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "d3dx9_assembler.h"
#include "fx2_compile.h"

namespace {

bool CompileOne(const char* source, const char* output) {
  std::ifstream in(source, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", source);
    return false;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fx2::CompileResult result = fx2::CompileEffect(text, source, fx2::AssembleWithD3DX9);
  if (!result.ok) {
    std::fprintf(stderr, "%s\n", result.error.c_str());
    return false;
  }
  std::ofstream out(output, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", output);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 != 1) {
    std::fprintf(stderr, "usage: fxcompile <effect text> <compiled output> [<effect text> <compiled output> ...]\n");
    return 1;
  }
  bool ok = true;
  for (int i = 1; i + 1 < argc; i += 2) ok = CompileOne(argv[i], argv[i + 1]) && ok;
  return ok ? 0 : 1;
}
