// Sharpen: each pixel moves away from the mean of its four neighbours, one texel apart.
// The Direct3D 9 form: the chain draws its quad without a vertex shader here, so the pixel
// shader finds the neighbours itself.

vector rcpres;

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
    MinFilter[1] = Point;
    MagFilter[1] = Point;
    MipFilter[1] = None;
    AddressU[1] = Clamp;
    AddressV[1] = Clamp;
    MinFilter[2] = Point;
    MagFilter[2] = Point;
    MipFilter[2] = None;
    AddressU[2] = Clamp;
    AddressV[2] = Clamp;
    MinFilter[3] = Point;
    MagFilter[3] = Point;
    MipFilter[3] = None;
    AddressU[3] = Clamp;
    AddressV[3] = Clamp;
    MinFilter[4] = Point;
    MagFilter[4] = Point;
    MipFilter[4] = None;
    AddressU[4] = Clamp;
    AddressV[4] = Clamp;
    PixelShaderConstant[5] = <rcpres>;

    PixelShader = asm
    {
      ps_1_4
      // Phase 1 works out the neighbours' coordinates from t0 and rcpres (c5); phase 2
      // samples them from stages 1 to 4, which hold the frame as stage 0 does.
      def c0, 0.6, 0.6, 0.6, 0
      def c2, 1, 0, 0, 0
      def c3, 0, 1, 0, 0
      texcrd r0.xyz, t0
      mul r5.xyz, c5, c2
      mul r4.xyz, c5, c3
      add r1.xyz, r0, r5
      sub r2.xyz, r0, r5
      add r3.xyz, r0, r4
      sub r4.xyz, r0, r4
      phase
      texld r0, t0
      texld r1, r1
      texld r2, r2
      texld r3, r3
      texld r4, r4
      add r1, r1, r2
      add r3, r3, r4
      add_d4 r1, r1, r3
      sub r1, r0, r1
      mad_sat r0, r1, c0, r0
    };
  }
}
