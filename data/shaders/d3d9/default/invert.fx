// Invert: every colour becomes its opposite.
// The chain binds the frame to every stage, or the result of the effect before this one.

technique T0
{
  pass P0
  {
    ZEnable = False;
    AlphaBlendEnable = False;
    AlphaTestEnable = False;
    FogEnable = False;
    MinFilter[0] = Point;
    MagFilter[0] = Point;
    MipFilter[0] = None;
    AddressU[0] = Clamp;
    AddressV[0] = Clamp;

    PixelShader = asm
    {
      ps_1_1
      tex t0
      mov r0, 1-t0
    };
  }
}
