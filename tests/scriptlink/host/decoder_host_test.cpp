// The command decoder over byte spans: what every group's commands consume, the string rule,
// skipping of unknown bytes, the "with" names, dw's appended wipe, truncated reads and the
// reply buffer's limit.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "command_text.h"
#include "scriptlink/command_decoder.h"
#include "scriptlink/command_values.h"

namespace {

using linktest::Bytes;
using linktest::Encode;

// Records every command as text; answers dP with 14 bytes and dV with 4, as queries do.
class Recorder : public ScriptCommandHandler {
 public:
  void Execute(const ScriptCommand& c, ReplyBuffer& reply) override {
    seen.push_back(linktest::Describe(c));
    if (c.group == 'd' && c.code == 'P') {
      const uint8_t vector[14] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0};
      reply.Append(vector, sizeof(vector));
    } else if (c.group == 'd' && c.code == 'V') {
      reply.AppendU32(kLinkVersion);
    }
  }
  std::string Joined() const {
    std::string out;
    for (const std::string& s : seen) out += (out.empty() ? "" : "; ") + s;
    return out;
  }
  std::vector<std::string> seen;
};

struct Session {
  Recorder recorder;
  WithNames with{};
  uint8_t buffer[kLinkBufferSize] = {};
  uint8_t replies[kLinkBufferSize] = {};
  ReplyBuffer reply{replies, sizeof(replies)};
  DecodeResult result{};

  DecodeResult Decode(const Bytes& bytes, bool videoModes = false) {
    const size_t n = std::min(bytes.size(), sizeof(buffer));
    std::memcpy(buffer, bytes.data(), n);
    result = DecodeCommands(buffer, sizeof(buffer), n, with, recorder, reply, videoModes);
    return result;
  }
  std::string Seen(const std::string& text, bool videoModes = false) {
    recorder.seen.clear();
    Decode(Encode(text), videoModes);
    return recorder.Joined();
  }
};

// One line per group, every command of the group in a row: a command that took one byte
// too many or too few would throw every command after it off.
TEST(Decoder, EveryGroupConsumesExactlyItsOperands) {
  struct Case {
    const char* bytes;
    const char* seen;
  };
  const Case cases[] = {
      {"dV dx dy dP d9 dm df dp s:Ignored dV", "dV; dx; dy; dP; d9; dm; df; dp \"ignored\"; dV"},
      {"x:0056 x:0078", "dV; dx"},  // group byte 0 is group d
      {"Fd Fe Ft Fg", "Fd; Fe; Ft; Fg"},
      {"fd fe ft fi fo fI f:1 fO f:2 fs f:3 fg fz f:4 fZ fc f:1 f:2 f:3 fC fG",
       "fd; fe; ft; fi; fo; fI 1; fO 2; fs 3; fg; fz 4; fZ; fc 1 2 3; fC; fG"},
      {"zd ze zt zi zo zI f:1 zO f:2 zs f:3 zz f:4 zZ zg", "zd; ze; zt; zi; zo; zI 1; zO 2; zs 3; zz 4; zZ; zg"},
      {"r x:00 r0 r1 r2 r3 rr f:1 rR f:2 rs f:3 rS rg", "r_; r0; r1; r2; r3; rr 1; rR 2; rs 3; rS; rg"},
      {"ce cd cs f:-5 cz f:2 cZ", "ce; cd; cs -5; cz 2; cZ"},
      {"gd ge gt hd he ht", "gd; ge; gt; hd; he; ht"},
      {"s x:00 s0 s1 s2 s3 s4 s5", "s_; s0; s1; s2; s3; s4; s5"},
      {"kt w:1 kp w:2 kr w:3 kh w:4 ku w:5 kH w:6 kU w:7 ka w:8 kd w:9 kb w:10 kB w:263",
       "kt u1; kp u2; kr u3; kh u4; ku u5; kH u6; kU u7; ka u8; kd u9; kb u10; kB u263"},
      {"kx i:5 kX i:-6 ky i:7 kY i:-8 kv f:1 kV f:2 kw f:3 kW f:4 km kM",
       "kx i5; kX i-6; ky i7; kY i-8; kv 1; kV 2; kw 3; kW 4; km; kM"},
      {"wm wM wa f:1 f:2 f:3 wA wl wb f:1 f:0 f:0 wB wL ws f:1 f:1 f:1 wS wh f:2 f:2 f:2 wH",
       "wm; wM; wa 1 2 3; wA; wl; wb 1; wB; wL; ws 1 1 1; wS; wh 2 2 2; wH"},
      {"wc f:1 f:2 f:3 wC wg wd f:0 f:0 f:1 wD wG wt s:Sky.dds wT",
       "wc 1 2 3; wC; wg; wd 0 0 1; wD; wG; wt \"sky.dds\"; wT"},
      {"Hw Hl s:a s:f.dds Hp s:a f:1 f:2 Hs s:a f:3 f:4 HF s:a He s:a Hd s:a Hf s:a Ht s:a s:g.dds HE s:a s:e.fx",
       "Hw; Hl \"a\" \"f.dds\"; Hp \"a\" 1 2; Hs \"a\" 3 4; HF \"a\"; He \"a\"; Hd \"a\"; Hf \"a\"; "
       "Ht \"a\" \"g.dds\"; HE \"a\" \"e.fx\""},
      {"mw ml s:m s:m.x me s:m md s:m mp s:m f:1 f:2 f:3 mr s:m f:1 f:0 f:0 ms s:m f:2 f:2 f:2 "
       "mM s:m f:1 f:0 f:0 mR s:m f:1 f:0 f:0 mS s:m f:1 f:0 f:0",
       "mw; ml \"m\" \"m.x\"; me \"m\"; md \"m\"; mp \"m\" 1 2 3; mr \"m\" 1; ms \"m\" 2 2 2; mM \"m\" 1; "
       "mR \"m\" 1; mS \"m\" 1"},
      {"mv s:m f:1 f:0 f:0 ma s:m f:0 f:1 f:0 mg s:m f:0 f:0 f:1 mV s:m mA s:m mG s:m mt s:m s:t.dds w:3 "
       "mE s:m s:e.fx mD s:m mf s:m mu s:m",
       "mv \"m\" 1; ma \"m\" 0 1; mg \"m\" 0 0 1; mV \"m\"; mA \"m\"; mG \"m\"; mt \"m\" \"t.dds\" u3; "
       "mE \"m\" \"e.fx\"; mD \"m\"; mf \"m\"; mu \"m\""},
      {"Sw Sd Se St SE s:a.fx SD s:a.fx Sl s:a.fx Sg s:a.fx Sn s:a.fx Sf s:a.fx Ss s:a.fx s:T1",
       "Sw; Sd; Se; St; SE \"a.fx\"; SD \"a.fx\"; Sl \"a.fx\"; Sg \"a.fx\"; Sn \"a.fx\"; Sf \"a.fx\"; "
       "Ss \"a.fx\" \"t1\""},
      {"SL s:a.fx s:n u:7 SF s:a.fx s:n f:2 SV s:a.fx s:n f:1 f:2 f:3 f:4 ST s:a.fx s:n s:t.dds",
       "SL \"a.fx\" \"n\" u7; SF \"a.fx\" \"n\" 2; SV \"a.fx\" \"n\" 1 2 3 4; ST \"a.fx\" \"n\" \"t.dds\""},
      {"tw tl s:a.dds tf s:a.dds tb s:a.dds to f:1 f:2 ts f:3 f:4 tc u:0xff00ff00 tt s:b.dds tT s:Hi te",
       "tw; tl \"a.dds\"; tf \"a.dds\"; tb \"a.dds\"; to 1 2; ts 3 4; tc u4278255360; tt \"b.dds\"; tT \"hi\"; te"},
      {"Ta s:Mark Td s:mark Tq s:x", "Ta \"mark\"; Td \"mark\"; Tq \"x\""},
      {"Dd a s:m De d s:n Dx a s:o", "Dd; Ta \"m\"; De; Td \"n\"; Ta \"o\""},
  };
  for (const Case& c : cases) {
    Session run;
    EXPECT_EQ(run.Seen(c.bytes), c.seen) << c.bytes;
    EXPECT_FALSE(run.result.truncated) << c.bytes;
    EXPECT_EQ(run.result.end, Encode(c.bytes).size()) << c.bytes;
  }
}

TEST(Decoder, VideoCommandHasTwoForms) {
  Session run;
  // Without video modes a mode letter is the name's first character, and an S after the
  // name takes three more bytes with it.
  EXPECT_EQ(run.Seen("v s:Rclip S x:010203 zi"), "v_ \"rclip\"; zi");
  EXPECT_EQ(run.Seen("v s:clip zi"), "v_ \"clip\"; zi");
  EXPECT_EQ(run.Seen("v s:clip S x:01"), "");
  EXPECT_TRUE(run.result.truncated);
  // With them: a mode byte, the name, and a u32 for mode S only.
  EXPECT_EQ(run.Seen("v S s:#intro u:1500 v r s:#intro v q s:x zi", true),
            "vS \"#intro\" u1500; vr \"#intro\"; vq \"x\"; zi");
}

TEST(Decoder, UnknownGroupsSkipOneByteAndUnknownSubCodesTwo) {
  Session run;
  EXPECT_EQ(run.Seen("zi x:01 zo"), "zi; zo");
  EXPECT_EQ(run.Seen("zi Q zo"), "zi; zo");
  EXPECT_EQ(run.Seen("zQ zo"), "zo");  // the byte after the unknown sub-code is the next group
  EXPECT_EQ(run.Seen("dz kq w:0x0505"), "");
  EXPECT_FALSE(run.result.truncated);
}

TEST(Decoder, StringsKeep255CharactersLowerCasedAndSwallowThe256th) {
  Session run;
  // 255 characters, the 256th swallowed, then 44 characters that are commands of their own
  // and the NUL, which begins a group-0 command with nothing after it.
  std::string name(255, 'N');
  std::string text = "Sl " + name + "X";
  for (int i = 0; i < 22; ++i) text += " zi";
  text += " x:00";
  std::string seen = run.Seen(text);
  std::string expected = "Sl \"" + std::string(255, 'n') + "\"";
  for (int i = 0; i < 22; ++i) expected += "; zi";
  EXPECT_EQ(seen, expected);
  EXPECT_TRUE(run.result.truncated);
  EXPECT_EQ(run.Seen("tl s:AbC.DDS\xC4"), "tl \"abc.dds\xC4\"");
}

TEST(Decoder, TruncatedCommandEndsTheRead) {
  const char* cases[] = {
      "zi zs x:0000",       // float short
      "zi kt x:05",         // u16 short
      "zi tc x:000000",     // u32 short
      "zi Hl s:a c:5:b",    // string without its NUL
      "zi Hp s:a f:1",      // second float missing
      "zi z",               // sub-code missing
      "zi T",               // marker mode missing
      "zi Da s:",           // distant-land marker: both parts must be there
      "zi Dd a c:255:n",    // 255 characters but no byte left to swallow
  };
  for (const char* c : cases) {
    Session run;
    EXPECT_EQ(run.Seen(c), "zi") << c;
    EXPECT_TRUE(run.result.truncated) << c;
    EXPECT_EQ(run.result.end, Encode(c).size()) << c;
  }
}

TEST(Decoder, WithNamesReplaceTheNameOperand) {
  Session run;
  const std::string name32(32, 'h'), name33(33, 'h');
  // A 33-character name leaves the mode as it was: Hp still reads a name.
  EXPECT_EQ(run.Seen("HW s:" + name33 + " Hp s:a f:1 f:2"), "Hp \"a\" 1 2");
  EXPECT_FALSE(run.with.hudWithActive);
  EXPECT_EQ(run.Seen("HW s:" + name32 + " Hp f:1 f:2 Hl s:file.dds"),
            "Hp \"" + name32 + "\" 1 2; Hl \"" + name32 + "\" \"file.dds\"");
  EXPECT_TRUE(run.with.hudWithActive);
  // The mode outlives the read; the mesh group has its own.
  EXPECT_EQ(run.Seen("He ml s:m s:m.x"), "He \"" + name32 + "\"; ml \"m\" \"m.x\"");
  EXPECT_EQ(run.Seen("mW s:Ship mp f:1 f:2 f:3 mc mp s:b f:0 f:0 f:1 Hc Hd s:c"),
            "mp \"ship\" 1 2 3; mp \"b\" 0 0 1; Hd \"c\"");
  EXPECT_FALSE(run.with.meshWithActive);
  EXPECT_FALSE(run.with.hudWithActive);
  // Names a group takes without "with" are untouched by it.
  EXPECT_EQ(run.Seen("HW s:a Hw Sl s:x.fx"), "Hw; Sl \"x.fx\"");
}

TEST(Decoder, WipeAppendsItsFourCommandsWhenThereIsRoom) {
  Session run;
  // 10 bytes: the wipe runs in the same read.
  EXPECT_EQ(run.Seen("zi zo zt zd dw"), "zi; zo; zt; zd; mw; tw; Sw; Hw");
  // 4090 bytes: nothing is appended.
  std::string text;
  for (int i = 0; i < 2044; ++i) text += "zi ";
  text += "dw";
  run.Seen(text);
  EXPECT_EQ(run.recorder.seen.size(), 2044u);
  EXPECT_EQ(run.result.end, 4090u);
  // A read of exactly 4080 bytes still gets its wipe.
  text.clear();
  for (int i = 0; i < 2039; ++i) text += "zi ";
  text += "dw";
  run.Seen(text);
  EXPECT_EQ(run.recorder.seen.size(), 2039u + 4u);
  // Wipe after wipe: each appends while the read is at most 4080 bytes long, so 2000 of them
  // (4000 bytes) append eleven times and end inside the buffer.
  Bytes wipes;
  for (int i = 0; i < 2000; ++i) wipes.insert(wipes.end(), {'d', 'w'});
  run.recorder.seen.clear();
  run.Decode(wipes);
  EXPECT_EQ(run.recorder.seen.size(), 44u);
  EXPECT_EQ(run.result.end, 4088u);
}

TEST(Decoder, RepliesThatDoNotFitAreDroppedWhole) {
  Session run;
  std::string text;
  for (int i = 0; i < 293; ++i) text += "dP ";
  text += "dV";
  run.Seen(text);
  // 292 vectors fill 4088 bytes; the 293rd no longer fits, the version's four bytes do.
  EXPECT_EQ(run.reply.length(), 292u * 14 + 4);
  EXPECT_EQ(0, std::memcmp(run.replies + 292 * 14, "\x03\x00\x03\x00", 4));

  uint8_t small[7];
  ReplyBuffer reply(small, sizeof(small));
  EXPECT_TRUE(reply.AppendU16(0x0102));
  EXPECT_TRUE(reply.AppendU32(0x0A0B0C0D));
  EXPECT_FALSE(reply.AppendFloat(1.0f));
  EXPECT_FALSE(reply.AppendU16(1));
  EXPECT_TRUE(reply.Append("\x7f", 1));
  EXPECT_EQ(linktest::Hex(small, reply.length()), "02010d0c0b0a7f");
}

TEST(CommandValues, ColoursAndRanges) {
  EXPECT_EQ(PackScriptColour(0.5f, 1.5f, -1.0f), 0xFF80FF00u);
  EXPECT_EQ(PackScriptColour(1.0f, 0.0f, 0.002f), 0xFFFF0001u);
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(PackScriptColour(nan, nan, nan), 0xFF000000u);
  float rgb[3];
  UnpackScriptColour(0xFF80FF00u, rgb);
  EXPECT_FLOAT_EQ(rgb[0], 128 * 0.003921569f);
  EXPECT_FLOAT_EQ(rgb[1], 1.0f);
  EXPECT_EQ(rgb[2], 0.0f);

  float v = 7;
  EXPECT_TRUE(ClampOperand(5.0f, kMinFogMultiplier, kMaxFogMultiplier, v));
  EXPECT_EQ(v, 2.0f);
  EXPECT_TRUE(ClampOperand(0.0f, kMinFogMultiplier, kMaxFogMultiplier, v));
  EXPECT_EQ(v, 0.01f);
  EXPECT_TRUE(ClampOperand(-std::numeric_limits<float>::infinity(), kMinSwayAmplitude, kMaxSwayAmplitude, v));
  EXPECT_EQ(v, -1000.0f);
  EXPECT_FALSE(ClampOperand(nan, kMinZoom, kMaxZoom, v));
  EXPECT_EQ(v, -1000.0f);
}

}  // namespace

#include "graphics/resource_name.h"

namespace {

TEST(ResourceNames, NamesNeverLeaveTheirFolder) {
  struct Case {
    std::string name;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"sky.dds", true},
      {"sub\\sky.dds", true},
      {"a.b.c", true},
      {std::string(63, 'n'), true},
      {std::string(64, 'n'), false},
      {"..\\secret.dds", false},
      {"sub\\..\\..\\secret.dds", false},
      {"a..b", false},
      {".hidden", false},
      {"\\root.dds", false},
      {"/root.dds", false},
      {"c:\\windows\\x.dds", false},
      {"c:x.dds", false},
      {"file.dds:stream", false},
  };
  for (const Case& c : cases) EXPECT_EQ(ValidResourceName(c.name.c_str()), c.valid) << c.name;
}

}  // namespace
