// Test effect: adds 32 to the green of what the chain binds to stage 0.

technique T0 {
  pass P0 {
    ZEnable = False;
    AlphaBlendEnable = False;
    MinFilter[0] = Point;
    MagFilter[0] = Point;
    PixelShader = asm {
      ps.1.1
      def c0, 0, 0.1254902, 0, 0
      tex t0
      add r0, t0, c0
    };
  }
}
