
texture tex0;
matrix view = (1,0,0,0, 0,1,0,0, 0,0,1,0, 5,6,7,1);
vector diffuse = (0.25, 0.5, 0.75, 1);
technique T0 {
  pass P0 {
    Texture[0] = <tex0>;
    ColorOp[1] = Modulate2x;
    MinFilter[0] = Point;
    AddressU[0] = Clamp;
    FogEnable = True;
    FogStart = 2.5;
    SrcBlend = InvSrcAlpha;
    View = <view>;
    LightEnable[2] = True;
    LightDiffuse[2] = <diffuse>;
    LightRange[2] = 40.0;
    MaterialPower = 9;
    MaterialDiffuse = <diffuse>;
    VertexShader = XYZ | Diffuse | Tex1;
    VertexShaderConstant[10] = (1, 2, 3, 4, 5, 6, 7, 8);
    PixelShader = asm { ps.1.1  mov r0, v0 };
    PixelShaderConstant1[3] = <diffuse>;
  }
}
