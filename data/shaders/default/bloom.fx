// Bloom: light of the previous frame's brightest parts, softened, spills over this frame.
// Four samples of lastframe, a texel and a half apart on the diagonals, are averaged by the
// linear filter and the pixel shader; what lies above the threshold is added.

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
    VertexShader = decl
    {
      stream 0;
      float v0[4];
      float v7[2];
      skip 10;
    }
    asm
    {
      vs.1.1
      // c0 is rcpres; c5 and c6 turn the quad's screen positions into clip space; c7 and
      // c8 are the sampling offsets in texels.
      def c5, 2, -2, 0, 0
      def c6, -1, 1, 0, 1
      def c7, 1.5, 1.5, 0, 0
      def c8, 1.5, -1.5, 0, 0
      mul r0, v0, c0
      mul r0, r0, c5
      add oPos, r0, c6
      mov r3, c0
      mul r1, r3, c7
      mul r2, r3, c8
      mov oT0, v7
      add oT1, v7, r1
      sub oT2, v7, r1
      add oT3, v7, r2
      sub oT4, v7, r2
    };
    VertexShaderConstant[0] = <rcpres>;

    PixelShader = asm
    {
      ps.1.4
      def c0, 0.55, 0.55, 0.55, 0
      def c1, 0.7, 0.7, 0.7, 0
      texld r0, t0
      texld r1, t1
      texld r2, t2
      texld r3, t3
      texld r4, t4
      add r1, r1, r2
      add r3, r3, r4
      add_d4 r1, r1, r3
      sub_sat r1, r1, c0
      mul_x4 r1, r1, c1
      add_sat r0, r0, r1
    };
  }
}
