
DWORD colour = 0xFF00FF00;
technique T0 {
  pass P0 {
    ColorOp[0] = SelectArg1;
    ColorArg1[0] = TFactor;
    AlphaOp[0] = SelectArg1;
    AlphaArg1[0] = TFactor;
    TextureFactor = <colour>;
    AlphaBlendEnable = False;
  }
}
