// Vignette: the frame darkens towards its corners, by the distance from the centre alone.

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
      ps_1_4
      def c0, 0.5, 0.5, 0, 0
      def c1, 1, 1, 0, 0
      def c2, -0.3, -0.3, -0.3, 0
      def c3, 1, 1, 1, 1
      texld r0, t0
      texcrd r1.rgb, t0.xyz
      sub r1.rgb, r1, c0
      mul r1.rgb, r1, c1
      dp3_x4 r1, r1, r1
      mad_sat r1, r1, c2, c3
      mul r0.rgb, r0, r1
    };
  }
}
