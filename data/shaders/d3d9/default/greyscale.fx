// Greyscale: the frame's luminance, weighted as the eye sees red, green and blue.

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
      def c0, 0.299, 0.587, 0.114, 0
      tex t0
      dp3 r0, t0, c0
    };
  }
}
