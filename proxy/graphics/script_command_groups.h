#pragma once
// The Direct3D 8 back-end's handlers of the script commands, one per group (group k is the
// input proxy's, in scriptlink/input_commands.h).
#include "scriptlink/command_decoder.h"

void RunQueryCommand(const ScriptCommand& c, ReplyBuffer& reply);   // d
void RunFpsCommand(const ScriptCommand& c, ReplyBuffer& reply);     // F
void RunFogCommand(const ScriptCommand& c, ReplyBuffer& reply);     // f
void RunZoomCommand(const ScriptCommand& c, ReplyBuffer& reply);    // z
void RunRotationCommand(const ScriptCommand& c, ReplyBuffer& reply);// r
void RunSwayCommand(const ScriptCommand& c);                        // c
void RunShadingCommand(const ScriptCommand& c);                     // g, h
void RunScreenshotCommand(const ScriptCommand& c);                  // s
void RunDistantLandCommand(const ScriptCommand& c);                 // D d, D e
void RunOverrideCommand(const ScriptCommand& c, ReplyBuffer& reply);// w
void RunHudCommand(const ScriptCommand& c);                         // H
void RunMeshCommand(const ScriptCommand& c);                        // m
void RunEffectCommand(const ScriptCommand& c);                      // S
void RunTextureCommand(const ScriptCommand& c);                     // t
void RunVideoCommand(const ScriptCommand& c);                       // v
void RunMarkerCommand(const ScriptCommand& c);                      // T
// A canvas still open when a read ends is ended, so the game's next frame draws where it
// drew before.
void EndOpenCanvas();
