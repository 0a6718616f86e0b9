// Distant land in the game, the Direct3D 9 form: the world mesh and the cell meshes, lit by
// the game's sun and textured by stage 0, with the fog the renderer sets running over them.
// Vertices are the 32-byte position, normal, texture coordinate layout; the renderer sets their
// vertex format before the pass, and the shader declares what it reads of them.

matrix worldviewproj;
vector SunVec;
vector SunCol;
vector SunAmb;
vector EyePos;

technique T0
{
  pass P0
  {
    ZEnable = True;
    ZWriteEnable = True;
    ZFunc = LessEqual;
    CullMode = None;
    Lighting = False;
    AlphaBlendEnable = False;
    AlphaTestEnable = False;
    // Fog by depth, per pixel: a vertex shader hands no fog factor to the vertex fog, and the
    // renderer's fog start and end are in world units along the view.
    FogTableMode = Linear;
    ColorOp[0] = Modulate;
    ColorArg1[0] = Texture;
    ColorArg2[0] = Diffuse;
    AlphaOp[0] = SelectArg1;
    AlphaArg1[0] = Diffuse;
    ColorOp[1] = Disable;
    AlphaOp[1] = Disable;
    MinFilter[0] = Linear;
    MagFilter[0] = Linear;
    MipFilter[0] = Linear;
    AddressU[0] = Clamp;
    AddressV[0] = Clamp;
    TexCoordIndex[0] = 0;
    VertexShaderConstant4[0] = <worldviewproj>;
    VertexShaderConstant1[4] = <SunVec>;
    VertexShaderConstant1[5] = <SunCol>;
    VertexShaderConstant1[6] = <SunAmb>;
    VertexShaderConstant1[7] = <EyePos>;
    VertexShader = asm
    {
      vs_1_1
      dcl_position v0
      dcl_normal v3
      dcl_texcoord v7
      // c4 is the direction the sunlight travels: a face turned against it is lit.
      def c8, 0, 0, 0, 1
      m4x4 oPos, v0, c0
      dp3 r0.x, v3, -c4
      max r0.x, r0.x, c8.x
      mov r1, c6
      mad oD0.xyz, c5, r0.x, r1
      mov oD0.w, c8.w
      mov oT0.xy, v7
    };
    PixelShader = NULL;
  }
}
