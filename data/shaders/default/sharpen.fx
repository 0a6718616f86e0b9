// Sharpen: each pixel moves away from the mean of its four neighbours.
// The vertex shader turns the chain's screen quad into clip space and hands the pixel shader
// the neighbours' coordinates, one texel apart, from rcpres.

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
      def c7, 1, 0, 0, 0
      def c8, 0, 1, 0, 0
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
      def c0, 0.6, 0.6, 0.6, 0
      texld r0, t0
      texld r1, t1
      texld r2, t2
      texld r3, t3
      texld r4, t4
      add r1, r1, r2
      add r3, r3, r4
      add_d4 r1, r1, r3
      sub r1, r0, r1
      mad_sat r0, r1, c0, r0
    };
  }
}
