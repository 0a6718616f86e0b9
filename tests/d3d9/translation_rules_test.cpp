// The rules by which Direct3D 8 requests become Direct3D 9 ones (pure; also built on the host).
#include <gtest/gtest.h>

#include <vector>

#include "d3d9/retired_list.h"
#include "d3d9/translation_rules.h"

using namespace d3d9rules;

TEST(TranslationRules, SamplingStagesStatesBecomeSamplerStatesOfTheSameNumberTable) {
  const struct {
    // The new numbers are not a fixed distance from the old: 13 and 14 lose 12, 15 to 21 lose 11,
    // and 25 fills the gap at 3.
    uint32_t type8, sampler9;
  } samplers[] = {{13, 1}, {14, 2}, {15, 4}, {16, 5}, {17, 6}, {18, 7}, {19, 8}, {20, 9}, {21, 10}, {25, 3}};
  for (const auto& s : samplers) {
    StageStateTarget t = SplitStageState(s.type8);
    EXPECT_TRUE(t.sampler) << s.type8;
    EXPECT_EQ(t.type, s.sampler9) << s.type8;
  }
  // Colour and alpha operations, arguments, coordinates and transforms stay stage states.
  for (uint32_t type8 : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u, 11u, 12u, 22u, 23u, 24u, 26u, 27u, 28u, 32u}) {
    StageStateTarget t = SplitStageState(type8);
    EXPECT_FALSE(t.sampler) << type8;
    EXPECT_EQ(t.type, type8);
  }
}

TEST(TranslationRules, AWholeSurfaceCopyPicksTheDirect3D9CopyByTheTwoUsagesAndPools) {
  // The usages are bit flags and the pools plain numbers. The pools are looked at together with
  // the usages: a system memory source going to video memory is an upload whatever its usage, and
  // the managed sources listed here are copied by the CPU.
  const uint32_t rt = kUsageRenderTarget, depth = 2, dynamic = 0x200;
  const uint32_t vram = kPoolDefault, sys = kPoolSystemMemory, managed = 1;
  const struct {
    uint32_t sourceUsage, destUsage, sourcePool, destPool;
    CopyMethod method;
  } cases[] = {
      {rt, 0, vram, sys, CopyMethod::GetRenderTargetData},  // back buffer to image surface
      {0, rt, sys, vram, CopyMethod::UpdateSurface},        // image surface to target
      {rt, rt, vram, vram, CopyMethod::StretchRect},
      {0, 0, vram, vram, CopyMethod::StretchRect},
      {0, 0, sys, vram, CopyMethod::UpdateSurface},  // an upload: StretchRect would refuse it
      {dynamic, 0, sys, vram, CopyMethod::UpdateSurface},
      {0, 0, sys, sys, CopyMethod::CpuCopy},  // image surface to image surface
      {0, 0, managed, vram, CopyMethod::CpuCopy},
      {0, 0, managed, sys, CopyMethod::CpuCopy},
      {rt, dynamic, vram, vram, CopyMethod::StretchRect},
      {dynamic, rt, vram, vram, CopyMethod::StretchRect},
      {depth, 0, vram, vram, CopyMethod::StretchRect},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ChooseCopyMethod(c.sourceUsage, c.destUsage, c.sourcePool, c.destPool), c.method)
        << c.sourceUsage << " " << c.destUsage << " " << c.sourcePool << " " << c.destPool;
}

TEST(TranslationRules, VertexShaderHandlesAreThreeFiveSevenNineAndEverythingElseIsAFormat) {
  uint32_t next = kFirstVertexShaderCounter;
  std::vector<uint32_t> handles;
  // The counter is raised before it is used, so it has to start at 1 for the first handle to be 3.
  // The odd numbers keep handles apart from vertex formats, whose lowest bit is reserved.
  for (int i = 0; i < 5; ++i) handles.push_back(next += 2);
  EXPECT_EQ(handles, (std::vector<uint32_t>{3, 5, 7, 9, 11}));
  // The slot is (handle - 3) / 2 for the four known handles. Handle 11 would give 4, one past the
  // last slot, so it is refused with -1.
  EXPECT_EQ(VertexShaderSlot(3), 0);
  EXPECT_EQ(VertexShaderSlot(5), 1);
  EXPECT_EQ(VertexShaderSlot(7), 2);
  EXPECT_EQ(VertexShaderSlot(9), 3);
  // The fifth creation, and vertex formats (XYZ | DIFFUSE, XYZRHW | TEX1 ...), name no shader.
  for (uint32_t h : {0u, 1u, 2u, 4u, 11u, 0x42u, 0x104u, 0x112u}) EXPECT_EQ(VertexShaderSlot(h), -1) << h;
  EXPECT_TRUE(UsesColourDeclaration(7));
  for (uint32_t h : {3u, 5u, 9u}) EXPECT_FALSE(UsesColourDeclaration(h));

  // Pixel shader handles have no gaps: 1 to 9 give slots 0 to 8. 0 and 10 are the neighbours just
  // outside.
  for (uint32_t h = 1; h <= 9; ++h) EXPECT_EQ(PixelShaderSlot(h), static_cast<int>(h - 1));
  for (uint32_t h : {0u, 10u, 0xFFFFFFFFu}) EXPECT_EQ(PixelShaderSlot(h), -1) << h;
}

TEST(TranslationRules, TheDirect3D8DescriptionSizeComesFromFormatAndDimensions) {
  const struct {
    // Block formats round each side up to whole 4 by 4 blocks: DXT3 at 6 by 5 is 2 * 2 blocks * 16
    // bytes = 64. The others are width * height * bytes per pixel, such as 10 * 10 * 3 = 300, and
    // an unknown layout gives 0.
    uint32_t format, w, h, size;
  } cases[] = {
      {FourCc('D', 'X', 'T', '1'), 256, 256, 32768},
      {FourCc('D', 'X', 'T', '5'), 256, 256, 65536},
      {FourCc('D', 'X', 'T', '1'), 2, 2, 8},  // a level smaller than a block is one block
      {FourCc('D', 'X', 'T', '3'), 6, 5, 64},
      {22, 640, 480, 640 * 480 * 4},  // X8R8G8B8
      {20, 10, 10, 300},              // R8G8B8
      {23, 64, 64, 8192},             // R5G6B5
      {80, 64, 64, 8192},             // D16
      {75, 64, 64, 16384},            // D24S8
      {50, 64, 64, 4096},             // L8
      {FourCc('U', 'Y', 'V', 'Y'), 64, 64, 0},  // a layout not known here
  };
  for (const auto& c : cases) EXPECT_EQ(SurfaceByteSize(c.format, c.w, c.h), c.size) << c.format;
}

namespace {
// Stands in for a wrapper. Freeing one only raises the counter it points to; the vectors keep the
// memory, so the same item can be listed repeatedly.
struct Dead {
  int* freed;
};
}  // namespace

TEST(TranslationRules, The257thDeathFreesBothRetiredListsBeforeItIsListed) {
  int surfacesFreed = 0, texturesFreed = 0;
  RetiredList<Dead, 256> surfaces, textures;
  std::vector<Dead> s(300, Dead{&surfacesFreed}), t(3, Dead{&texturesFreed});
  auto free = [](Dead* d) { ++*d->freed; };
  for (int i = 0; i < 3; ++i) Retire(textures, surfaces, &t[i], free, free);
  for (int i = 0; i < 256; ++i) Retire(surfaces, textures, &s[i], free, free);
  EXPECT_EQ(surfacesFreed, 0);
  EXPECT_EQ(texturesFreed, 0);
  EXPECT_TRUE(surfaces.Full());

  // The list holds 256, so this one triggers the batch: 256 surfaces and the 3 waiting textures
  // are freed, and only then is s[256] stored as the first entry.
  Retire(surfaces, textures, &s[256], free, free);
  EXPECT_EQ(surfacesFreed, 256);
  EXPECT_EQ(texturesFreed, 3) << "the other list goes in the same batch";
  EXPECT_EQ(surfaces.count, 1u);
  EXPECT_EQ(surfaces.items[0], &s[256]);
  EXPECT_EQ(textures.count, 0u);

  // A full texture list frees the surfaces waiting too.
  for (int i = 0; i < 256; ++i) Retire(textures, surfaces, &t[i % 3], free, free);
  // The same with the roles swapped. The 256 texture entries reuse three items and bring the count
  // to 3 + 256 = 259; the one surface left from the last batch makes 257.
  Retire(textures, surfaces, &t[0], free, free);
  EXPECT_EQ(texturesFreed, 3 + 256);
  EXPECT_EQ(surfacesFreed, 257);
}
