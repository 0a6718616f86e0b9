
matrix wvp = (1, 0, 0, 0,  0, 1, 0, 0,  0, 0, 1, 0,  0, 0, 0, 1);
vector tint = (1, 0.5, 0, 1);
texture tex;
dword fog = 0xff102030;
float start = 10.5;
string label = "label";
technique T0 {
  pass P0 {
    FogColor = <fog>; FogStart = <start>; FogEnd = 2.5; Texture[0] = <tex>; MinFilter[0] = Point;
    View = <wvp>; LightDiffuse[1] = (1, 0, 0, 1); LightEnable[1] = True; MaterialPower = 3;
    VertexShader = asm { vs_1_1 };
    VertexShaderConstant4[0] = <wvp>;
    PixelShader = asm { ps_1_1 };
    PixelShaderConstant[0] = <tint>;
    PixelShaderConstant[1] = (0, 0, 0.25, 0);
  }
  pass { VertexShader = XYZ | Diffuse; PixelShader = NULL; Texture[0] = NULL; }
}
technique T1 { pass P0 { ZEnable = False; } }
