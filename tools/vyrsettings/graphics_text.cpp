// Vyr\DX8.data as text: one line per byte of the settings record, in file order.
#include <cstddef>
#include <cstring>
#include <map>

#include "core/graphics_settings.h"
#include "settings_formats.h"

namespace vyrsettings {
namespace {

// A byte value of the record and the word that stands for it in the text.
struct EnumName {
  int value;
  const char* name;
};
using EnumNames = std::vector<EnumName>;

// These are Direct3D's own D3DFORMAT numbers, which explains the gaps. A byte without a name here
// is still written and read as a plain number.
const EnumNames kDepthFormats = {{70, "D16_LOCKABLE"}, {71, "D32"}, {73, "D15S1"}, {75, "D24S8"},
                                 {77, "D24X8"},        {79, "D24X4S4"}, {80, "D16"}};
const EnumNames kColourFormats = {{20, "R8G8B8"},   {21, "A8R8G8B8"}, {22, "X8R8G8B8"}, {23, "R5G6B5"},
                                  {24, "X1R5G5B5"}, {25, "A1R5G5B5"}, {26, "A4R4G4B4"}};
// Not Direct3D's constants: its value for an immediate interval, 0x80000000, would not fit in the
// record's byte.
const EnumNames kIntervals = {{0, "default"}, {1, "one"}, {2, "two"}, {3, "immediate"}};
const EnumNames kConnections = {{0, "none"}, {1, "default"}, {2, "custom"}, {3, "custom-old"}};
const EnumNames kFillModes = {{1, "point"}, {2, "wireframe"}, {3, "solid"}};
const EnumNames kShadeModes = {{1, "flat"}, {2, "gouraud"}};
const EnumNames kScreenshotFormats = {{0, "bmp"}, {1, "jpg"}, {2, "gif"}, {3, "tif"}, {4, "dds"}, {5, "png"}};
const EnumNames kFilters = {{0, "none"},        {1, "point"},     {2, "linear"},
                            {3, "anisotropic"}, {4, "flatcubic"}, {5, "gaussiancubic"}};
const EnumNames kFogModes = {{0, "pixel"}, {1, "vertex"}, {2, "range"}};
const EnumNames kFogFormulas = {{0, "none"}, {1, "exp"}, {2, "exp2"}, {3, "linear"}};
const EnumNames kLightingFix = {{0, "unavailable"}, {1, "off"}, {2, "interiors"}, {3, "everywhere"}};

// Decides how a byte is written, read and described. Numbers and flags are written and parsed
// alike, any value from 0 to 255, and differ only in what an error message says is expected. A
// signed byte is shown as -128 to 127, and the version in hexadecimal.
enum class Kind { kNumber, kFlag, kSigned, kEnum, kVersion };

// Describes one byte of the record. A kEnum field must have `names` set, because ValueText,
// Expected and ParseValue follow the pointer without a check; the other kinds leave it null.
struct Field {
  const char* name;
  // Used both as the place in the struct and as the index in the file's bytes, so the two layouts
  // must be the same.
  size_t offset;
  Kind kind;
  const char* meaning;
  const EnumNames* names = nullptr;
};

#define AT(f) offsetof(GraphicsSettings, f)
// The one table behind both directions: GraphicsToText writes the fields in this order, and
// GraphicsFromText finds them by name in whatever order they come. Renaming a field makes existing
// text files with the old name fail to read. Line breaks inside a meaning are passed on to the
// comment writer.
const Field kFields[] = {
    {"version", AT(version), Kind::kVersion, "Format version: the game reads only 0x26."},
    {"linkAiDistance", AT(linkAiDistance), Kind::kFlag,
     "1: every change of the view distance (hotkeys, automatic view distance) also sets the\n"
     "game's AI distance to view distance / 7168."},
    {"enabled", AT(enabled), Kind::kFlag, "0: the graphics extender is off and the game gets the system's Direct3D."},
    {"antialiasing", AT(antialiasing), Kind::kNumber,
     "Antialiasing samples of the back buffer: 0 none, 2 to 16 samples. The antialiasing hotkey\n"
     "switches between 0 and 1."},
    {"depthFormat", AT(depthFormat), Kind::kEnum, "Depth buffer format.", &kDepthFormats},
    {"backBufferFormat", AT(backBufferFormat), Kind::kEnum,
     "Back buffer format; the software shader needs X8R8G8B8.", &kColourFormats},
    {"presentInterval", AT(presentInterval), Kind::kEnum,
     "Full screen only: wait for the vertical retrace as the driver likes (default), once, twice,\n"
     "or not at all (immediate).",
     &kIntervals},
    {"refreshRate", AT(refreshRate), Kind::kNumber, "Full screen only: refresh rate in Hz, 0 for the adapter's default."},
    {"multithreadedDevice", AT(multithreadedDevice), Kind::kFlag,
     "0: the device is created without the game's multithreaded flag; 1: as the game asks."},
    {"presentFlags", AT(presentFlags), Kind::kNumber, "Presentation flags of the device (1: lockable back buffer)."},
    {"useVideoMemory", AT(useVideoMemory), Kind::kFlag,
     "1: the extra video-memory surfaces may be made (shader chain, software shader,\n"
     "antialiasing colour fix, script and marker effects); 0 turns all of those off."},
    {"showFps", AT(showFps), Kind::kFlag, "Frame-rate counter on screen."},
    {"blankTextEachScene", AT(blankTextEachScene), Kind::kFlag,
     "1: at the end of every scene a blank text is drawn in the status area (a driver workaround)."},
    {"aaColourFix", AT(aaColourFix), Kind::kFlag,
     "1: after each frame the frame before the shaders is written back (needs useVideoMemory)."},
    {"showMessages", AT(showMessages), Kind::kFlag, "Status messages (and the whole status and frame-rate overlay) on screen."},
    {"sleepAfterPresent", AT(sleepAfterPresent), Kind::kFlag, "1: sleep after every frame."},
    {"sleepMilliseconds", AT(sleepMilliseconds), Kind::kNumber, "Length of that sleep, 0 to 255 ms."},
    {"hookDevice", AT(hookDevice), Kind::kFlag, "0: the game gets the real device: no device features at all."},
    {"scriptConnection", AT(scriptConnection), Kind::kEnum,
     "Connection to the script extender:\n"
     "  none        no connection\n"
     "  default     named pipe; start the script extender yourself\n"
     "  custom      named pipe; the extender is started with the game\n"
     "  custom-old  anonymous pipe and handle file, for old systems; the extender is started\n"
     "              with the game",
     &kConnections},
    {"fogEnabled", AT(fogEnabled), Kind::kFlag, "Fog on; while 0 the game's own fog switches are ignored."},
    {"dither", AT(dither), Kind::kFlag, "Dithering."},
    {"specular", AT(specular), Kind::kFlag, "Specular highlights; 1 also sets the materials' specular colour and power."},
    {"fillMode", AT(fillMode), Kind::kEnum, "How triangles are filled (changed only by its hotkey in the game).", &kFillModes},
    {"shadeMode", AT(shadeMode), Kind::kEnum, "Shading.", &kShadeModes},
    {"screenshotFormat", AT(screenshotFormat), Kind::kEnum,
     "Screenshot file format; the reduced builds take bmp and dds (the Direct3D 9 ones also jpg\n"
     "and png).",
     &kScreenshotFormats},
    {"magMinFilter", AT(magMinFilter), Kind::kEnum, "Texture filter for magnification and minification.", &kFilters},
    {"mipFilter", AT(mipFilter), Kind::kEnum, "Texture filter between mip levels.", &kFilters},
    {"maxAnisotropy", AT(maxAnisotropy), Kind::kNumber, "Maximum anisotropy: 1, 2, 4, 8 or 16."},
    {"lodBias", AT(lodBias), Kind::kSigned, "Mip-map level-of-detail bias, -12 to 12; 0 leaves the game's own bias alone."},
    {"fogMode", AT(fogMode), Kind::kEnum,
     "Fog: per pixel by depth, per vertex by depth, or per vertex by range. The hotkey that\n"
     "cycles it also writes the next three fields.",
     &kFogModes},
    {"fogTableMode", AT(fogTableMode), Kind::kEnum, "Pixel fog formula.", &kFogFormulas},
    {"fogVertexMode", AT(fogVertexMode), Kind::kEnum, "Vertex fog formula.", &kFogFormulas},
    {"rangeFog", AT(rangeFog), Kind::kFlag, "Range-based vertex fog while the frame itself is drawn."},
    {"initialZoom", AT(initialZoom), Kind::kNumber, "Zoom when the game starts: the zoomed field of view is pi / zoom."},
    {"unused34", AT(unused34), Kind::kNumber, "Read and not used."},
    {"hardwareShader", AT(hardwareShader), Kind::kFlag,
     "Fullscreen shader chain (the effects listed in Data Files\\shaders\\default\\active.sav)."},
    {"softwareShader", AT(softwareShader), Kind::kFlag, "Software-shader plug-in SoftwareShader.dll."},
    {"unused37", AT(unused37), Kind::kNumber, "Read and not used."},
    {"bypassTransforms", AT(bypassTransforms), Kind::kFlag,
     "1: view and projection pass unchanged: no zoom, rotation or sway, no camera capture."},
    {"crashOnLostDevice", AT(crashOnLostDevice), Kind::kFlag,
     "1: a lost device (alt-tab, minimising, changing resolution) ends the game with a message."},
    {"lightingFix", AT(lightingFix), Kind::kEnum,
     "Fix for the eight-light limit: unavailable, off, in interiors only, everywhere.", &kLightingFix},
    {"autoViewDistance", AT(autoViewDistance), Kind::kFlag, "View distance follows the frame rate."},
    {"targetFps", AT(targetFps), Kind::kNumber, "Frame rate the automatic view distance aims at."},
    {"fpsTolerance", AT(fpsTolerance), Kind::kNumber, "Half-width of the dead band around targetFps."},
    {"minViewDistance", AT(minViewDistance), Kind::kNumber, "Least automatic view distance, in hundreds of game units."},
    {"maxViewDistance", AT(maxViewDistance), Kind::kNumber, "Greatest automatic view distance, in hundreds of game units."},
    {"shaderVariables", AT(shaderVariables), Kind::kFlag,
     "Effects receive the time, sun and camera variables each frame (and the sun is captured)."},
    {"markerTextures", AT(markerTextures), Kind::kFlag, "Marker texture files choose per-object textures and effects."},
    {"distantLand", AT(distantLand), Kind::kFlag, "Distant land on."},
    {"distantLandRadius", AT(distantLandRadius), Kind::kNumber,
     "Distant land radius in cells (8192 game units each); also where the fog starts while it is on."},
    {"distantLandFogEnd", AT(distantLandFogEnd), Kind::kNumber, "Fog end in cells while distant land is on."},
    {"hdrVariable", AT(hdrVariable), Kind::kFlag, "Effects receive the four-float \"HDR\" variable."},
    {"hdrReactionSpeed", AT(hdrReactionSpeed), Kind::kNumber, "HDR adaptation speed in tenths (Direct3D 9 builds)."},
};
#undef AT

// Catches a byte added to the record without a line in the table. It compares only the counts, so
// two entries with the same offset, or entries out of order, would still compile.
static_assert(sizeof(kFields) / sizeof(kFields[0]) == kGraphicsSettingsFileSize, "one field per byte of the file");

// The text chosen here must be one that ParseValue accepts for the same field, so that a record
// survives being written and read back.
std::string ValueText(const Field& f, uint8_t byte) {
  switch (f.kind) {
    case Kind::kVersion: return HexByte(byte);
    // The cast reinterprets the byte, so 0xF4 is written as -12.
    case Kind::kSigned: return std::to_string(static_cast<int8_t>(byte));
    case Kind::kEnum:
      for (const EnumName& n : *f.names)
        if (n.value == byte) return n.name;
      // A byte with no name is kept as its number: a depth format of 72 is written as "72" and
      // read back as 72, not lost.
      return std::to_string(byte);
    case Kind::kNumber:
    case Kind::kFlag: break;
  }
  return std::to_string(byte);
}

// Completes the error message for a bad value and also supplies the "One of" list in the written
// file. For the shade modes it gives "flat, gouraud or a number 0 to 255".
std::string Expected(const Field& f) {
  switch (f.kind) {
    case Kind::kSigned: return "-128 to 127 (or a byte 0x00 to 0xFF)";
    case Kind::kFlag: return "0 or 1 (or another number 0 to 255)";
    case Kind::kEnum: {
      std::string names;
      for (const EnumName& n : *f.names) names += std::string(names.empty() ? "" : ", ") + n.name;
      return names + " or a number 0 to 255";
    }
    default: return "a number 0 to 255";
  }
}

// Takes exactly one word and writes `out` only on success, so a refused value leaves the byte as
// it was. For an enum the names are tried first, and a word that matches none is then tried as a
// number.
bool ParseValue(const Field& f, const std::vector<std::string>& words, uint8_t& out) {
  if (words.size() != 1) return false;
  int64_t v = 0;
  if (f.kind == Kind::kEnum) {
    for (const EnumName& n : *f.names) {
      if (SameName(words[0], n.name)) {
        out = static_cast<uint8_t>(n.value);
        return true;
      }
    }
  }
  if (f.kind == Kind::kSigned) {
    // Decimal is the signed value; hexadecimal is the byte as it stands (0xF4 is -12).
    bool hex = words[0].size() > 2 && words[0][0] == '0' && (words[0][1] == 'x' || words[0][1] == 'X');
    // The way the number is written decides its range. For a signed field 200 is out of range in
    // decimal, while 0xC8, the same byte, is accepted and means -56.
    if (!ParseNumber(words[0], hex ? 0 : -128, hex ? 255 : 127, v)) return false;
  } else if (!ParseNumber(words[0], 0, 255, v)) {
    return false;
  }
  // Keeps the low eight bits, so -12 and 0xF4 both end up as the byte 0xF4.
  out = static_cast<uint8_t>(v);
  return true;
}

// Begins with a space because it is put straight after the meaning; for `enabled` it gives "
// (default 1)".
std::string DefaultText(const Field& f, const std::vector<uint8_t>& defaults) {
  return " (default " + ValueText(f, defaults[f.offset]) + ")";
}

}  // namespace

// The starting record for both directions, so the default printed beside a field is also the value
// that field gets when a text leaves it out.
std::vector<uint8_t> GraphicsDefaults() {
  GraphicsSettings s = DefaultGraphicsSettings();
  s.version = kSettingsVersion;
  // A player starting from nothing wants the extender to act; the record's own default is off.
  s.enabled = 1;
  std::vector<uint8_t> bytes(kGraphicsSettingsFileSize);
  // Copies the struct byte for byte, which works only while it consists of single bytes in file
  // order and is at least as long as the file.
  std::memcpy(bytes.data(), &s, bytes.size());
  return bytes;
}

// Needs at least kGraphicsSettingsFileSize bytes, since each offset is read without a check. The
// defaults are fetched only for the comments; the values written come from `bytes`.
std::string GraphicsToText(const std::vector<uint8_t>& bytes) {
  TextWriter w;
  w.Raw(TextPreamble("DX8.data", "graphics settings"));
  const std::vector<uint8_t> defaults = GraphicsDefaults();
  for (const Field& f : kFields) {
    w.Blank();
    std::string meaning = f.meaning;
    // The script connection is left out because its meaning already explains its names one by one.
    if (f.kind == Kind::kEnum && f.names != &kConnections) meaning += "\nOne of: " + Expected(f) + ".";
    w.Comment(meaning + DefaultText(f, defaults));
    w.Line(f.name, ValueText(f, bytes[f.offset]));
  }
  return w.text();
}

// Fills the record from the text's entries and stops at the first wrong one, naming its line. On
// failure `bytes` holds the defaults mixed with the entries read so far, so the caller must not
// use it when the result is false.
bool GraphicsFromText(const SplitTextResult& text, std::vector<uint8_t>& bytes, TextError& error) {
  // Replaces whatever the caller had in `bytes`, so fields missing from the text get their
  // defaults and not older values.
  bytes = GraphicsDefaults();
  std::map<size_t, int> given;
  for (const Entry& e : text.entries) {
    // A key of more than one word matches no field and is reported as unknown with its words
    // joined.
    const Field* field = nullptr;
    for (const Field& f : kFields)
      if (e.key.size() == 1 && SameName(e.key[0], f.name)) field = &f;
    if (!field) {
      error = {e.line, "unknown field '" + Join(e.key) + "' of DX8.data"};
      return false;
    }
    // Looks the field up by offset and not by the text of the key, so a second spelling that
    // SameName also accepts still counts as the same field. A repeated field is an error; neither
    // the first nor the last silently wins.
    auto first = given.find(field->offset);
    if (first != given.end()) {
      error = {e.line, std::string(field->name) + " is already set on line " + std::to_string(first->second)};
      return false;
    }
    // Remembers the line so that a later duplicate can point back to it.
    given[field->offset] = e.line;
    // Writes straight into the record, whose byte still has its default at this point because
    // duplicates were refused above.
    if (!ParseValue(*field, e.value, bytes[field->offset])) {
      error = {e.line, "expected " + Expected(*field) + " for " + field->name + ", not '" + Join(e.value) + "'"};
      return false;
    }
  }
  return true;
}

}  // namespace vyrsettings
