// Sepia: the luminance of the frame tinted like an old photograph.

vector sepiaTone = (1.0, 0.82, 0.6, 1.0);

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
    PixelShaderConstant[1] = <sepiaTone>;

    PixelShader = asm
    {
      ps_1_1
      def c0, 0.299, 0.587, 0.114, 0
      tex t0
      dp3 r1, t0, c0
      mul r0, r1, c1
    };
  }
}
