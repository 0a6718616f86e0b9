#pragma once
// The distant-land renderer's file names and fatal messages, as the game folder and the
// player see them. Pure data.
namespace dltext {

constexpr const char* kEffectPath = "Data files\\shaders\\distantland\\InGame.fx";
constexpr const char* kEffectPath9 = "Data files\\shaders\\distantland\\InGame9.fx";  // the Direct3D 9 builds
constexpr const char* kWorldMeshPath = "data files\\distantland\\world";
constexpr const char* kDefaultMeshPath = "Data files\\distantland\\default";
constexpr const char* kWorldTexturePath = "Data files\\distantland\\world.dds";
constexpr const char* kDefaultTexturePath = "Data files\\distantland\\default.dds";
constexpr const char* kCellMeshPrefix = "data files\\distantland\\__";
constexpr const char* kCellTextureSuffix = ".dds";

constexpr const char* kNoEffect = "Could not load distant land effect file";
constexpr const char* kNoWorldMesh = "Could not load world mesh for distant land";
constexpr const char* kNoDefaultMesh = "Could not load default distant land mesh";
constexpr const char* kNoWorldTexture = "Could not load world texture for distant land";
constexpr const char* kNoDefaultTexture = "Count not load default distant land texture";

}  // namespace dltext
