
matrix worldviewproj;
vector tint = (1, 0, 0, 1);
technique T0 {
  pass P0 {
    VertexShader = decl {
      stream 0;
      float v0[3];
      d3dcolor v5[1];
      float v7[2];
    }
    asm {
      vs.1.1
      m4x4 oPos, v0, c0   ; c0..c3 hold the columns
      mov oD0, v5
    };
    VertexShaderConstant4[0] = <worldviewproj>;
    PixelShader = asm {
      ps.1.4
      mov r0, c0
    };
    PixelShaderConstant[0] = <tint>;
  }
}
