// fxcompile: our effect text to the compiled form the platform's D3DX 9 loads, so that the
// Direct3D 9 builds' effects run under a D3DX 9 that cannot compile effect text itself.
//   fxcompile <effect text> <compiled output>
// Exit code 0 on success; 1 with the message on standard error otherwise.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "d3dx9_assembler.h"
#include "fx2_compile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fxcompile <effect text> <compiled output>\n");
    return 1;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "%s: cannot be read\n", argv[1]);
    return 1;
  }
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  fx2::CompileResult result = fx2::CompileEffect(text, argv[1], fx2::AssembleWithD3DX9);
  if (!result.ok) {
    std::fprintf(stderr, "%s\n", result.error.c_str());
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(result.bytes.data()), static_cast<std::streamsize>(result.bytes.size()));
  if (!out) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
