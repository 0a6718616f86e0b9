// The cell texture job: one square of a cell's sheet, the sum of four source textures each
// tinted by its colour (the settings program puts each texture's share of the square into
// its colour). t1 and t3 repeat along the sheet with the first set of coordinates, t2 and
// t4 with the second, shifted set, so their repeats do not line up.

texture t1;
texture t2;
texture t3;
texture t4;
vector c1;
vector c2;
vector c3;
vector c4;

technique T0
{
  pass P0
  {
    ZEnable = False;
    ZWriteEnable = False;
    CullMode = None;
    Lighting = False;
    FogEnable = False;
    AlphaBlendEnable = False;
    AlphaTestEnable = False;
    Texture[0] = <t1>;
    Texture[1] = <t2>;
    Texture[2] = <t3>;
    Texture[3] = <t4>;
    MinFilter[0] = Linear;
    MagFilter[0] = Linear;
    MipFilter[0] = Linear;
    AddressU[0] = Clamp;
    AddressV[0] = Clamp;
    MinFilter[1] = Linear;
    MagFilter[1] = Linear;
    MipFilter[1] = Linear;
    AddressU[1] = Clamp;
    AddressV[1] = Clamp;
    MinFilter[2] = Linear;
    MagFilter[2] = Linear;
    MipFilter[2] = Linear;
    AddressU[2] = Clamp;
    AddressV[2] = Clamp;
    MinFilter[3] = Linear;
    MagFilter[3] = Linear;
    MipFilter[3] = Linear;
    AddressU[3] = Clamp;
    AddressV[3] = Clamp;
    PixelShaderConstant1[0] = <c1>;
    PixelShaderConstant1[1] = <c2>;
    PixelShaderConstant1[2] = <c3>;
    PixelShaderConstant1[3] = <c4>;
    PixelShader = asm
    {
      ps.1.4
      def c7, 0, 0, 0, 1
      texld r0, t0
      texld r1, t1
      texld r2, t0
      texld r3, t1
      mul r0.rgb, r0, c0
      mad r0.rgb, r1, c1, r0
      mad r0.rgb, r2, c2, r0
      mad r0.rgb, r3, c3, r0
      mov r0.a, c7.a
    };
  }
}
