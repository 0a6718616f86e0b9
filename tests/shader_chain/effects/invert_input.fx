// Test effect: inverts what the chain binds to stage 0.
technique T0 {
  pass P0 {
    ZEnable = False;
    AlphaBlendEnable = False;
    MinFilter[0] = Point;
    MagFilter[0] = Point;
    PixelShader = asm {
      ps.1.1
      tex t0
      mov r0, 1-t0
    };
  }
}
