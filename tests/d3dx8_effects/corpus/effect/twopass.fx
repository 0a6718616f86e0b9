
dword first = 0xFFFF0000;
dword second = 0xFF0000FF;
technique T0 {
  pass P0 {
    ColorOp[0] = SelectArg1;
    ColorArg1[0] = TFactor;
    TextureFactor = <first>;
  }
  pass P1 {
    ColorOp[0] = SelectArg1;
    ColorArg1[0] = TFactor;
    TextureFactor = <second>;
    AlphaBlendEnable = True;
    SrcBlend = One;
    DestBlend = One;
  }
}
