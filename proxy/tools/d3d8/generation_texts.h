/*
 * Each constant is a fixed C string of static lifetime, so its pointer can stay in
 * GenerationErrors after the failed run has been closed. In the world and shared texture code a
 * failing call hands its text and its HRESULT to FailGeneration, which records both and closes the
 * device. The text thus names the step that stopped the run, and the D3DX text of the result
 * stands beside it as the detail.
 */
#pragma once
// The texts the distant-land generation exports hand back to the settings program through
// Vyr_DL_GetLastError and Vyr_DL_GetLastError2, and the files they read and write. Pure data.
namespace gentext {

// Files.
constexpr const char* kWorldMeshFile = "data files\\distantland\\world";
// Vyr_DL_EndWorldTexCreation saves here. Like the other paths it is relative, so the process's
// current directory decides which folder is read and written.
constexpr const char* kWorldTextureFile = "data files\\distantland\\world.dds";
// Loaded once, as the last step of Vyr_DL_BeginWorldTexCreation, then drawn for each tile whose
// path is null.
constexpr const char* kDefaultTextureFile = "data files\\distantland\\default.dds";
// The world job sets parameters by name and draws with pass 0, so this file must declare Frac and
// Pos.
constexpr const char* kWorldEffectFile = "data files\\shaders\\distantland\\WorldTexBlend.fx";
constexpr const char* kCellEffectFile = "data files\\shaders\\distantland\\CellTexBlend.fx";

// Details.
constexpr const char* kObjectCreationFailed = "Object creation failed";
constexpr const char* kNotApplicable = "NA";

// Device.
constexpr const char* kNoDevice =
    "Unable to create graphics device\nEnsure you have a 32 bit desktop colour depth and a graphics card capable of "
    "creating a windowed device";
constexpr const char* kDeviceSetup = "Unable to set up graphics device";
constexpr const char* kNoCaps = "Unable to get graphics caps";
constexpr const char* kNotInThisBuild = "Distant land generation is not part of this build of the library";

// Validation, each ending with a newline.
constexpr const char* kNoVertexShaders =
    "Your graphics card lacks the required v1.0 vertex shader support to use distant land.\n";
constexpr const char* kNoPixelShaders =
    "Your graphics card lacks the required v1.4 pixel shader support to use distant land.\n";
constexpr const char* kNoMipmaps = "You have chosen to create mipmaps, but your graphics card does not support them.\n";
constexpr const char* kCellTextureTooLarge =
    "Your chosen cell texture resolution is greater than that supported by your graphics card.\n";
constexpr const char* kTooManyPrimitives =
    "Your chosen world mesh detail requires more primitives than your graphics card can render.\n";
constexpr const char* kTooManyVertices =
    "Your chosen world mesh detail requires more verticies than your graphics card can render.\n";

// World mesh.
constexpr const char* kCreateMesh = "D3DXCreateMeshFVF failed";
constexpr const char* kLockMeshVertices = "Unable to lock mesh vertex buffer";
constexpr const char* kLockMeshIndices = "Unable to lock mesh index buffer";
constexpr const char* kAdjacency = "Unable to calculate mesh adjacency";
constexpr const char* kNormals = "D3DXComputeNormals failed";
constexpr const char* kWriteWorldMesh = "Unable to write the world mesh file";

// Input textures.
constexpr const char* kLoadTexture = "Failed to load texture";

// Texture jobs.
constexpr const char* kCreateWorldQuad = "Unable to create world vertex buffer";
constexpr const char* kLockWorldQuad = "Unable to lock world vertex buffer";
constexpr const char* kCreateCellQuad = "Unable to create cell vertex buffer";
constexpr const char* kLockCellQuad = "Unable to lock cell vertex buffer";
constexpr const char* kCreateRenderTarget = "Unable to create render target";
constexpr const char* kRenderTargetSurface = "Unable to get surface of render target";
// OutputFailureText picks one of this text and the next three from the run's two options, so the
// advice names just the options that are switched on.
constexpr const char* kCreateCompressedMipmapped =
    "Unable to create compressed, mipmapped texture\nIn advanced mode, try disabling texture compression or mipmaps";
constexpr const char* kCreateCompressed =
    "Unable to create compressed texture\nIn advanced mode, try disabling texture compression";
constexpr const char* kCreateMipmapped = "Unable to create mipmapped texture\nIn advanced mode, try disabling mipmaps";
// "Second" because CreateJobTargets makes the render target first. It is used when compression and
// mipmaps are both off, so there is no option to suggest disabling.
constexpr const char* kCreateSecondTexture = "Unable to create second texture";
constexpr const char* kSecondTextureSurface = "Unable to get surface of second texture";
constexpr const char* kWorldEffect =
    "Unable to load world texture effectEnsure you have a fully DX8.1 compatable graphics card capable of using "
    "v1.4 pixel shaders";
constexpr const char* kCellEffect =
    "Unable to load cell texture effect\nEnsure you have a fully DX8.1 compatable graphics card capable of using "
    "v1.4 pixel shaders";
constexpr const char* kSetRenderState = "SetRenderState failed";
constexpr const char* kBeginScene = "BeginScene failed";
constexpr const char* kSetRenderTarget = "SetRenderTarget failed";
constexpr const char* kSetStreamSource = "SetStreamSource failed";
// Covers more than the Set calls: a Pass(0) that fails while a tile is being drawn is reported
// with this text too, since that call is what applies Pos.
constexpr const char* kShaderVariables = "Failed to set shader variables";
constexpr const char* kBeginEffect = "Unable to begin effect";
// In the world job this stands for the first Pass(0), made during set-up.
constexpr const char* kBeginPass = "Unable to begin pass";
constexpr const char* kVertexFormat = "Unable to set vertex format";
constexpr const char* kLoadDefaultTexture = "Unable to load default texture";
constexpr const char* kLoadTileTexture = "D3DXCreateTextureFromFile failed";
// Vyr_DL_RenderWorldTexture also answers with this text, and D3DERR_INVALIDCALL, when there is no
// run or no effect to draw with.
constexpr const char* kSetTexture = "SetTexture failed";
constexpr const char* kDrawPrimitive = "DrawPrimitive failed";
constexpr const char* kCopyRenderTarget = "D3DXLoadSurfaceFromSurface failed";
constexpr const char* kMipChain = "MipMap chain creation failed";
constexpr const char* kSaveTexture = "D3DXSaveTextureToFile failed";

}  // namespace gentext
