// Our assembler against the platform's D3DX 9 assembler, token by token, and the Direct3D 8
// runtime accepting and running what ours writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "d3dx8.h"
#include "platform_assembler.h"
#include "shader_cases.h"
#include "test_device.h"
#include "test_support/files.h"
#include "test_support/paths.h"

namespace {

using Tokens = std::vector<DWORD>;

// Streams are compared as text so that a failed expectation prints the tokens of both sides in
// readable form.
std::string Hex(const std::vector<DWORD>& t) {
  std::string s;
  char buf[16];
  for (DWORD v : t) {
    std::snprintf(buf, sizeof buf, "%08X ", unsigned(v));
    s += buf;
  }
  return s;
}

struct Assembled {
  bool ok = false;
  Tokens tokens, constants;
  std::string errors;
};

// Assembles from memory and copies the results into plain vectors, so callers have no buffers to
// release. The constants come back apart from the function tokens because Direct3D 8 takes them
// through the vertex declaration.
Assembled Ours(const std::string& src) {
  Assembled a;
  LPD3DXBUFFER shader = nullptr, constants = nullptr, errors = nullptr;
  a.ok = SUCCEEDED(D3DXAssembleShader(src.data(), UINT(src.size()), 0, &constants, &shader,
                                      &errors));
  // A buffer that was not produced leaves its vector empty. Sizes are in bytes, hence the division
  // by 4, and the copy has to come before Release.
  auto take = [](LPD3DXBUFFER b, Tokens& out) {
    if (!b) return;
    const DWORD* p = static_cast<const DWORD*>(b->GetBufferPointer());
    out.assign(p, p + b->GetBufferSize() / 4);
    b->Release();
  };
  take(shader, a.tokens);
  take(constants, a.constants);
  if (errors) {
    a.errors = static_cast<const char*>(errors->GetBufferPointer());
    errors->Release();
  }
  return a;
}

// What a Direct3D 9 stream becomes in the Direct3D 8 layout: vs_1_1 input declarations (dcl)
// do not exist there (the stream declaration binds inputs), and a vertex shader's `def`
// constants move from the function into that declaration as constant-memory tokens.
void ToD3D8Layout(const Tokens& d3d9, bool vertex, Tokens& function, Tokens& declConstants) {
  function.clear();
  declConstants.clear();
  size_t i = 0;
  // The version token is copied before the loop so that it is not examined as an opcode.
  if (!d3d9.empty()) function.push_back(d3d9[i++]);
  while (i < d3d9.size()) {
    DWORD t = d3d9[i];
    DWORD op = t & 0xFFFF;
    if (vertex && op == 31 && i + 2 < d3d9.size()) {  // dcl, usage token, register
      i += 3;
      continue;
    }
    if (vertex && op == 81 && i + 5 < d3d9.size()) {  // def c#, four floats
      // Builds the declaration token for one constant register: type 4 in the top three bits, a
      // count of 1 at bit 25, and the register number from the low 11 bits of the destination
      // token. For c1 that is 0x82000001. The four floats follow as raw bits, and the whole def
      // takes six tokens.
      declConstants.push_back((4u << 29) | (1u << 25) | (d3d9[i + 1] & 0x7FF));
      declConstants.insert(declConstants.end(), d3d9.begin() + i + 2, d3d9.begin() + i + 6);
      i += 6;
      continue;
    }
    function.push_back(t);
    ++i;
  }
}

// Each case is assembled by both assemblers. The platform's Direct3D 9 output is rewritten by
// ToD3D8Layout, and then function and constants are compared separately.
TEST(ShaderAssembler, MatchesPlatformAssemblerInDirect3D8Layout) {
  dvtest::PlatformAssembler platform;
  ASSERT_TRUE(platform.available()) << "d3dx9_28.dll not found";
  for (const dvtest::ShaderCase& c : dvtest::ShaderCases()) {
    SCOPED_TRACE(c.name);
    Assembled ours = Ours(c.source);
    ASSERT_TRUE(ours.ok) << ours.errors;
    Tokens theirs, function, constants;
    std::string errors;
    ASSERT_TRUE(platform.Assemble(dvtest::D3D9Source(c.source, c.d3d9Declarations), theirs,
                                  errors))
        << errors;
    // The high word of the version token tells the kinds apart: 0xFFFE for vertex shaders, 0xFFFF
    // for pixel shaders. The layout step needs this because a pixel shader keeps its def
    // instructions in the function.
    bool vertex = (theirs[0] & 0xFFFF0000u) == 0xFFFE0000u;
    ToD3D8Layout(theirs, vertex, function, constants);
    EXPECT_EQ(Hex(ours.tokens), Hex(function)) << "platform raw: " << Hex(theirs);
    EXPECT_EQ(Hex(ours.constants), Hex(constants));
  }
}

TEST(ShaderAssembler, Direct3D8DeviceAcceptsEveryStream) {
  dvtest::TestDevice dev;
  ASSERT_TRUE(dev.ok());
  for (const dvtest::ShaderCase& c : dvtest::ShaderCases()) {
    SCOPED_TRACE(c.name);
    Assembled ours = Ours(c.source);
    ASSERT_TRUE(ours.ok) << ours.errors;
    DWORD handle = 0;
    // Vertex shaders need a declaration to be created, while pixel shaders are created from the
    // function tokens alone.
    if ((ours.tokens[0] & 0xFFFF0000u) == 0xFFFE0000u) {
      // Every input register declared, so any shader of the table can bind.
      std::vector<DWORD> decl = {D3DVSD_STREAM(0)};
      for (DWORD r = 0; r < 16; ++r) decl.push_back(D3DVSD_REG(r, D3DVSDT_FLOAT4));
      // The def constants belong inside the declaration, so they go in before the end token.
      decl.insert(decl.end(), ours.constants.begin(), ours.constants.end());
      decl.push_back(D3DVSD_END());
      EXPECT_EQ(D3D_OK, dev.device()->CreateVertexShader(decl.data(), ours.tokens.data(),
                                                         &handle, 0));
      // The creation check does not stop the test, so the handle may still be 0 here.
      if (handle) dev.device()->DeleteVertexShader(handle);
    } else {
      EXPECT_EQ(D3D_OK, dev.device()->CreatePixelShader(ours.tokens.data(), &handle));
      if (handle) dev.device()->DeletePixelShader(handle);
    }
  }
}

TEST(ShaderAssembler, VertexAndPixelShaderPairDrawsKnownColour) {
  dvtest::TestDevice dev;
  ASSERT_TRUE(dev.ok());
  // The vertex shader's def reaches the device through the declaration: c1 scales diffuse.
  const char* vs =
      "vs.1.1\ndef c1, 0.5, 1.0, 0.0, 1.0\nmov oPos, v0\nmul oD0, v5, c1\nmov oT0, v7\n";
  // Unlike the vertex shader's c1, this c0 stays in the function stream and needs no declaration.
  // It adds full blue to the interpolated diffuse colour.
  const char* ps =
      "ps.1.4\ndef c0, 0.0, 0.0, 1.0, 0.0\ntexcrd r1.rgb, t0\nadd r0.rgb, v0, c0\n"
      "+mov r0.a, v0\n";
  Assembled v = Ours(vs), p = Ours(ps);
  ASSERT_TRUE(v.ok && p.ok) << v.errors << p.errors;
  // The register numbers must match the v0, v5 and v7 that the vertex shader reads. The elements
  // follow one another in stream 0: 12 bytes of position, 4 of colour and 8 of texture
  // coordinates.
  std::vector<DWORD> decl = {D3DVSD_STREAM(0), D3DVSD_REG(0, D3DVSDT_FLOAT3),
                             D3DVSD_REG(5, D3DVSDT_D3DCOLOR), D3DVSD_REG(7, D3DVSDT_FLOAT2)};
  decl.insert(decl.end(), v.constants.begin(), v.constants.end());
  decl.push_back(D3DVSD_END());
  DWORD vsh = 0, psh = 0;
  ASSERT_EQ(D3D_OK, dev.device()->CreateVertexShader(decl.data(), v.tokens.data(), &vsh, 0));
  ASSERT_EQ(D3D_OK, dev.device()->CreatePixelShader(p.tokens.data(), &psh));
  dev.device()->SetRenderState(D3DRS_LIGHTING, FALSE);
  dev.device()->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  dev.device()->SetRenderState(D3DRS_ZENABLE, FALSE);
  dev.Clear(0xFF000000);
  dev.device()->SetVertexShader(vsh);
  dev.device()->SetPixelShader(psh);
  dev.DrawClipQuad(0xFFFF8000);  // (1, 0.5, 0) * (0.5, 1, 0) + (0, 0, 1) = (0.5, 0.5, 1)
  uint32_t px = dev.Pixel(16, 16);
  // Half intensity is 127.5 in eight bits, so either rounding is accepted. Blue is exactly 0 + 1
  // and must be full. The black clear makes a quad that was not drawn fail these checks.
  EXPECT_NEAR(int((px >> 16) & 0xFF), 0x80, 2);
  EXPECT_NEAR(int((px >> 8) & 0xFF), 0x80, 2);
  EXPECT_EQ(0xFFu, px & 0xFF);
  // Both shaders are unbound before they are deleted; a plain vertex format takes the vertex
  // shader's place.
  dev.device()->SetPixelShader(0);
  dev.device()->SetVertexShader(D3DFVF_XYZ);
  dev.device()->DeletePixelShader(psh);
  dev.device()->DeleteVertexShader(vsh);
}

TEST(ShaderAssembler, ErrorsNameTheLine) {
  struct Case {
    const char* source;
    const char* error;
  } cases[] = {
      {"mov r0, v0\n", "line 1: expected a shader version (vs.1.0, vs.1.1, ps.1.0 to ps.1.4)"},
      {"vs.1.1\nmov r0, v0\nfoo r0, r1\n", "line 3: unknown instruction 'foo'"},
      {"ps.1.1\ntexld r0, t0\n", "line 2: instruction not allowed in this shader version 'texld'"},
      {"vs.1.1\nmov r12, v0\n", "line 2: register number out of range"},
      {"vs.1.1\nadd r0, c0, c1\n", "line 2: more than one constant register read"},
      {"ps.1.1\nmov r0, t0\ntex t1\n",
       "line 3: texture instruction after an arithmetic instruction"},
      {"ps.1.4\nmov r0, v0\nphase\nphase\n", "line 4: phase only once, in ps.1.4"},
      {"vs.1.1\nmov c0, v0\n", "line 2: register cannot be written"},
      {"ps.1.1\nmul r0, t0,\n", "line 3: expected a register"},
  };
  for (const Case& c : cases) {
    Assembled a = Ours(c.source);
    EXPECT_FALSE(a.ok) << c.source;
    EXPECT_EQ(c.error, a.errors) << c.source;
  }
}

TEST(ShaderAssembler, FromFileReadsTheFileAndFailsOnAMissingOne) {
  std::string dir = dvtest::FreshTempDir("assembler_from_file");
  std::string path = dir + "\\shader.vsh";
  ASSERT_TRUE(dvtest::WriteText(path, "vs.1.1\nmov oPos, v0\n"));
  LPD3DXBUFFER shader = nullptr, errors = nullptr;
  // The null argument is the constants output, which a caller may leave out.
  ASSERT_EQ(D3D_OK, D3DXAssembleShaderFromFileA(path.c_str(), 0, nullptr, &shader, &errors));
  ASSERT_NE(nullptr, shader);
  EXPECT_EQ(5u * 4u, shader->GetBufferSize());  // version, mov and its two registers, end
  shader->Release();
  // Cleared so that the check after the missing file cannot be confused by the pointer just
  // released.
  shader = nullptr;
  EXPECT_TRUE(FAILED(D3DXAssembleShaderFromFileA((dir + "\\missing.vsh").c_str(), 0, nullptr,
                                                 &shader, &errors)));
  EXPECT_EQ(nullptr, shader);
}

using ValidateFn = HRESULT(WINAPI*)(const DWORD*, const DWORD*, BOOL, DWORD*);

// The Direct3D 8 runtime's own validator of pixel shader streams.
ValidateFn RuntimeValidator() {
  // Finds the module only if it is already loaded, so a device has to be created before this is
  // called. Otherwise the result is null.
  HMODULE d3d8 = GetModuleHandleA("d3d8.dll");
  return d3d8 ? reinterpret_cast<ValidateFn>(GetProcAddress(d3d8, "ValidatePixelShader")) : nullptr;
}

TEST(ShaderAssembler, FilesIncludeTheirNeighboursAndDefineNames) {
  std::string dir = dvtest::FreshTempDir("assembler_include");
  // XFORM(oPos) expands to "m4x4 oPos, v0, c[CV_WVP]" and then to c[4], so the file must assemble
  // to the same tokens as the plain source with c4 compared below.
  ASSERT_TRUE(dvtest::WriteText(dir + "\\consts.h", "#define CV_WVP 4\n#define XFORM(d) m4x4 d, v0, c[CV_WVP]\n"));
  ASSERT_TRUE(dvtest::WriteText(dir + "\\shader.vsh", "#include \"consts.h\"\nvs.1.1\nXFORM(oPos)\nmov oD0, v5\n"));
  ASSERT_TRUE(dvtest::WriteText(dir + "\\broken.vsh", "#include \"consts.h\"\nvs.1.1\nXFORM(oPos)\nmov oD9, v5\n"));
  LPD3DXBUFFER shader = nullptr, errors = nullptr;
  ASSERT_EQ(D3D_OK, D3DXAssembleShaderFromFileA((dir + "\\shader.vsh").c_str(), 0, nullptr, &shader, &errors));
  const DWORD* p = static_cast<const DWORD*>(shader->GetBufferPointer());
  // The tokens are copied out because the buffer is released before they are compared.
  Tokens fromFile(p, p + shader->GetBufferSize() / 4);
  shader->Release();
  EXPECT_EQ(Hex(fromFile), Hex(Ours("vs.1.1\nm4x4 oPos, v0, c4\nmov oD0, v5\n").tokens));
  shader = nullptr;
  EXPECT_EQ(D3DXERR_INVALIDDATA,
            D3DXAssembleShaderFromFileA((dir + "\\broken.vsh").c_str(), 0, nullptr, &shader, &errors));
  ASSERT_NE(errors, nullptr);
  EXPECT_EQ(std::string("line 4: register number out of range"), static_cast<const char*>(errors->GetBufferPointer()));
  errors->Release();
  // From memory, a missing header is named.
  Assembled a = Ours("#include \"no_such_header.h\"\nvs.1.1\n");
  EXPECT_FALSE(a.ok);
  EXPECT_EQ("line 1: cannot open include file 'no_such_header.h'", a.errors);
}

TEST(ShaderAssembler, RuntimeValidatorAcceptsEveryPixelStream) {
  dvtest::TestDevice dev;  // loads the runtime
  ASSERT_TRUE(dev.ok());
  ValidateFn validate = RuntimeValidator();
  ASSERT_NE(validate, nullptr);
  for (const dvtest::ShaderCase& c : dvtest::ShaderCases()) {
    Assembled ours = Ours(c.source);
    ASSERT_TRUE(ours.ok) << c.name << ": " << ours.errors;
    // The validator is for pixel shaders, so streams with another version word are skipped.
    if ((ours.tokens[0] & 0xFFFF0000u) != 0xFFFF0000u) continue;
    // The check does not stop the loop, so one rejected stream does not hide the result of the
    // cases after it.
    EXPECT_EQ(S_OK, validate(ours.tokens.data(), nullptr, FALSE, nullptr)) << c.name;
  }
}

}  // namespace
