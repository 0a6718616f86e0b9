#pragma once
// What the proxy makes of the bytes of Vyr\DX8.data: the record they fill and whether the
// game may go on with it. Pure logic, no platform header.
#include <cstddef>
#include <cstdint>

#include "graphics_settings.h"

enum class SettingsFileVerdict { kAccepted, kEmpty, kOutOfDate };

// The file's first bytes go over the front of the record byte for byte; a short file leaves
// the rest as it was, bytes past the 53rd are never looked at.
SettingsFileVerdict DecodeGraphicsSettings(const uint8_t* data, size_t size, GraphicsSettings& record);

// The message a reduced build refuses the record with, or null when it has every feature
// the record asks for (d3d9: the Direct3D 9 back-end's encoders).
const char* ReducedBuildRefusal(const GraphicsSettings& record, bool d3d9);
