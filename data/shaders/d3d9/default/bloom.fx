// Bloom: light of the previous frame's brightest parts, softened, spills over this frame.
// Four samples of lastframe, a texel and a half apart on the diagonals, are averaged by the
// linear filter and the pixel shader; what lies above the threshold is added. The Direct3D 9
// form: the chain draws its quad without a vertex shader here, so the pixel shader finds
// the samples' places itself.

texture lastframe;
vector rcpres;

technique T0
{
  pass P0
  {
    ZEnable = False;
    AlphaBlendEnable = False;
    AlphaTestEnable = False;
    FogEnable = False;
    Texture[1] = <lastframe>;
    Texture[2] = <lastframe>;
    Texture[3] = <lastframe>;
    Texture[4] = <lastframe>;
    MinFilter[0] = Linear;
    MagFilter[0] = Linear;
    MipFilter[0] = None;
    AddressU[0] = Clamp;
    AddressV[0] = Clamp;
    MinFilter[1] = Linear;
    MagFilter[1] = Linear;
    MipFilter[1] = None;
    AddressU[1] = Clamp;
    AddressV[1] = Clamp;
    MinFilter[2] = Linear;
    MagFilter[2] = Linear;
    MipFilter[2] = None;
    AddressU[2] = Clamp;
    AddressV[2] = Clamp;
    MinFilter[3] = Linear;
    MagFilter[3] = Linear;
    MipFilter[3] = None;
    AddressU[3] = Clamp;
    AddressV[3] = Clamp;
    MinFilter[4] = Linear;
    MagFilter[4] = Linear;
    MipFilter[4] = None;
    AddressU[4] = Clamp;
    AddressV[4] = Clamp;
    PixelShaderConstant[5] = <rcpres>;

    PixelShader = asm
    {
      ps_1_4
      // Phase 1 works out the four places from t0 and rcpres (c5); phase 2 samples them
      // from lastframe on stages 1 to 4.
      def c0, 0.55, 0.55, 0.55, 0
      def c1, 0.7, 0.7, 0.7, 0
      def c2, 1.5, 1.5, 0, 0
      def c3, 1.5, -1.5, 0, 0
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
      sub_sat r1, r1, c0
      mul_x4 r1, r1, c1
      add_sat r0, r0, r1
    };
  }
}
