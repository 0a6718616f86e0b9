// The world texture job: draws one tile (texture stage 0) over its place in the world
// texture. The unit quad is scaled by Frac (a tile's side as a fraction of the texture) and
// moved to Pos (the tile's top left corner, in the same fractions).

float Frac;
vector Pos;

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
    ColorOp[0] = SelectArg1;
    ColorArg1[0] = Texture;
    AlphaOp[0] = SelectArg1;
    AlphaArg1[0] = Texture;
    ColorOp[1] = Disable;
    AlphaOp[1] = Disable;
    MinFilter[0] = Linear;
    MagFilter[0] = Linear;
    MipFilter[0] = None;
    AddressU[0] = Clamp;
    AddressV[0] = Clamp;
    TexCoordIndex[0] = 0;
    VertexShaderConstant1[0] = <Frac>;
    VertexShaderConstant1[1] = <Pos>;
    VertexShader = decl
    {
      stream 0;
      float v0[4];
      float v7[2];
    }
    asm
    {
      vs.1.1
      // c4 and c5 turn texture fractions (y down) into clip space (y up).
      def c4, 2, -2, -1, 1
      def c5, 0.5, 1, 0, 0
      mul r0.xy, v0.xy, c0.x
      add r0.xy, r0.xy, c1.xy
      mad oPos.xy, r0.xy, c4.xy, c4.zw
      mov oPos.zw, c5.xy
      mov oT0.xy, v7
    };
    PixelShader = NULL;
  }
}
