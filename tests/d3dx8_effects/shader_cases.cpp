/*
 * Supplies one fixed table of vertex and pixel shaders, from vs.1.0 and ps.1.0 up to ps.1.4, to
 * whichever test asks for it. Each entry pairs a Direct3D 8 source with the dcl lines its Direct3D
 * 9 form needs. Vertex shaders have such lines and pixel shaders have an empty string. The sources
 * are meant to be valid, so between them they exercise register types, modifiers, matrix
 * instructions, co-issued pairs and phases rather than errors.
 */
#include "shader_cases.h"

namespace dvtest {

// A new entry must put its version on a line of its own, because the declarations are inserted
// after the first newline; a comment on that line does no harm. Its declarations must name each v
// register the source reads. For "vs def" the Direct3D 9 text starts vs.1.1, dcl_position v0, def
// c10.
const std::vector<ShaderCase>& ShaderCases() {
  // Built on the first call and kept until the program ends, so the returned reference and the
  // string pointers in it stay valid. The dcl semantics follow Direct3D 8's fixed input numbering:
  // v0 is position, v1 blend weight, v5 diffuse and v7 the first texture coordinate. Pixel shader
  // entries must also keep within the slot limits: "ps.1.1 modifiers" has nine arithmetic
  // instructions besides its nop, but two co-issued pairs bring them down to seven of the eight
  // slots.
  static const std::vector<ShaderCase> cases = {
      {"vs transform", "vs.1.1\nm4x4 oPos, v0, c0\nmov oD0, v5\nmov oT0.xy, v7\n",
       "dcl_position v0\ndcl_color v5\ndcl_texcoord v7\n"},
      {"vs dp4 rows",
       "vs.1.1 ; rows\ndp4 oPos.x, v0, c0\ndp4 oPos.y, v0, c1\n// two more\n"
       "dp4 oPos.z, v0, c2\ndp4 oPos.w, v0, c3\nmov oT0, v7.yxzw\n",
       "dcl_position v0\ndcl_texcoord v7\n"},
      {"vs arithmetic",
       "vs.1.1\nmov r0, v0\nadd r1, r0, c4\nsub r2, r1, -r0\nmad r3, r0, c5.x, r1\n"
       "mul r4, r3.wzyx, r2\nrcp r5.x, r4.w\nrsq r5.y, r4.x\ndp3 r6.x, r0, r1\n"
       "min r7, r0, r1\nmax r8, r0, r1\nslt r9, r0, r1\nsge r10, r0, r1\nexp r11, r0.x\n"
       "log r11.y, r0.y\nlit r7, r1\ndst r8, r0, r1\nfrc r9.xy, r0\nexpp r10, r0.z\n"
       "logp r10.w, r0.w\nm4x3 r1.xyz, r0, c10\nm3x4 r2, r0, c20\nm3x3 r3.xyz, r0, c30\n"
       "m3x2 r4.xy, r0, c40\nmov oPos, r0\nmov oD0, r1\n",
       "dcl_position v0\n"},
      {"vs relative and outputs",
       "vs.1.1\nmov a0.x, v1.x\nmov r0, c[a0.x + 4]\nadd r1, r0, -c[a0.x]\n"
       "mov r2, c[3 + a0.x].zzzw\nmov oPos, r0\nmov oFog.x, r1.w\nmov oPts.x, r1.z\n"
       "mov oD1, r2\nmov oT7.xyz, r1\nmov oT3, c95\n",
       "dcl_position v0\ndcl_blendweight v1\n"},
      {"vs def", "vs.1.1\ndef c10, 1.0, -0.5, 25.0, 0\nmov oPos, v0\nmov oD0, c10\n",
       "dcl_position v0\n"},
      {"vs.1.0", "vs.1.0\nmov oPos, v0\nmov oD0.xyzw, v5.zyxw\n",
       "dcl_position v0\ndcl_color v5\n"},
      {"ps.1.0", "ps.1.0\ntex t0\ntexm3x3pad t1, t0\ntexm3x3pad t2, t0\ntexm3x3tex t3, t0\n"
       "mul r0, t0, v0\n",
       ""},
      {"ps.1.1 basic", "ps.1.1\ntex t0\ntexcoord t1\nmul r0, t0, v0\nadd r0, r0, t1\n", ""},
      {"ps.1.1 modifiers",
       "ps.1.1\ndef c0, 0.5, 0.25, 1.0, 0.0\ntex t0\ntex t1\nmul_x2 r0, t0_bias, v0\n"
       "mad_x4 r1, 1-t0, c0, -v1\nsub_d2 r0.rgb, r0, r1_bx2\n+mov_sat r0.a, -r1_bias.a\n"
       "lrp r1, c0.a, r0, t1\ncnd r0, r0.a, r1, t0\ndp3_sat r1.rgb, t0_bx2, -v0_bx2\n"
       "+add r1.a, r0.b, c0\nnop\nmov r0, r1\n",
       ""},
      {"ps.1.1 bump and matrices",
       "ps.1.1\ndef c0, 0, 0, 1, 1\ntex t0\ntexbem t1, t0\ntexm3x2pad t2, t0_bx2\n"
       "texm3x2tex t3, t0_bx2\nmov r0, t1\nmul r0, r0, t3\n",
       ""},
      {"ps.1.1 texm3x3",
       "ps.1.1\ndef c0, 0, 0, 1, 1\ntex t0\ntexm3x3pad t1, t0_bx2\ntexm3x3pad t2, t0_bx2\n"
       "texm3x3spec t3, t0_bx2, c0\nmov r0, t3\n",
       ""},
      {"ps.1.1 vspec and reg2",
       "ps.1.1\ntex t0\ntexm3x3pad t1, t0_bx2\ntexm3x3pad t2, t0_bx2\ntexm3x3vspec t3, t0_bx2\n"
       "mov r0, t3\n",
       ""},
      {"ps.1.1 texreg2 and texbeml",
       "ps.1.1\ntex t0\ntexreg2ar t1, t0\ntexreg2gb t2, t0\ntexbeml t3, t0\n"
       "add r0, t1, t2\nmul r0, r0, t3\n",
       ""},
      {"ps.1.2", "ps.1.2\ntex t0\ntexreg2rgb t1, t0\ntexdp3tex t2, t0\ntexkill t3\n"
       "cmp r0, t0, t1, t2\ndp4 r1, t0, t1\nmov r0.a, r1\n",
       ""},
      {"ps.1.2 texm3x3", "ps.1.2\ntex t0\ntexm3x3pad t1, t0\ntexm3x3pad t2, t0\ntexm3x3 t3, t0\n"
       "mov r0, t3\n",
       ""},
      {"ps.1.3", "ps.1.3\ntex t0\ntexm3x2pad t1, t0\ntexm3x2depth t2, t0\ntexdp3 t3, t0\n"
       "mov r0, t3\n",
       ""},
      {"ps.1.4 single phase",
       "ps.1.4\ndef c0, 1, 0, 0, 1\ntexld r0, t0\ntexcrd r1.rgb, t1\nmul r0, r0, c0\n"
       "add_x8 r2, r0, r1_x2\nmad_d8 r3, -r2_bx2, r0_bias, 1-r1\ncmp r4, r0, r1, r2.r\n"
       "cnd_sat r5, r0.a, r1, r2.g\nlrp_d4 r0, r1.b, r0, r3\n",
       ""},
      {"ps.1.4 phase",
       "ps.1.4\ntexld r0, t0\ntexcrd r1.rgb, t1.xyz\nmul r0, r0, c0\nphase\n"
       "texld r2, r0\ntexld r3, t2\ntexkill r1\nmul_x2 r0.rgb, r2, v0\n+mov r0.a, c0.b\n"
       "dp4 r1, r3, v1\n",
       ""},
      {"ps.1.4 texdepth and dw",
       "ps.1.4\ntexcrd r0.rgb, t0_dw.xyw\ntexcrd r5.rgb, t1\nmov r5.r, r0\nphase\n"
       "texld r1, r0_dz.xyz\ntexdepth r5\ntexkill t3\nmov r0, r1\n",
       ""},
      {"ps.1.4 bem", "ps.1.4\ntexld r1, t1\ntexcrd r2.rgb, t0\nbem r2.rg, r2, r1\nphase\n"
       "texld r0, r2\nmov r0, r0\n",
       ""},
      {"ps.1.4 bem of a coordinate", "ps.1.4\ntexld r1, t1\nbem r2.rg, t0, r1\nphase\ntexld r0, r2\nmov r0, r0\n", ""},
      {"ps.1.1 nop before tex", "ps.1.1\nnop\ntex t0\nnop\ntex t1\nmul r0, t0, t1\n", ""},
  };
  return cases;
}

}  // namespace dvtest
