// The script commands' way into the Direct3D 8 back-end: each group to its handler.
#include "graphics/script_command_groups.h"
#include "scriptlink/input_commands.h"
#include "scriptlink/script_link.h"

namespace {

// Holds no state of its own: the letter in c.group selects the handler, and only the handlers that
// are passed the reply buffer can answer the script.
class D3D8CommandHandler : public ScriptCommandHandler {
 public:
  void Execute(const ScriptCommand& c, ReplyBuffer& reply) override {
    switch (c.group) {
      case 'd': RunQueryCommand(c, reply); break;
      case 'F': RunFpsCommand(c, reply); break;
      case 'f': RunFogCommand(c, reply); break;
      case 'z': RunZoomCommand(c, reply); break;
      case 'r': RunRotationCommand(c, reply); break;
      case 'c': RunSwayCommand(c); break;
      // Both groups share one handler, which receives the whole command and can still tell them
      // apart by c.group.
      case 'g':
      case 'h': RunShadingCommand(c); break;
      case 's': RunScreenshotCommand(c); break;
      case 'k': RunInputCommand(c); break;
      case 'w': RunOverrideCommand(c, reply); break;
      case 'D': RunDistantLandCommand(c); break;
      case 'H': RunHudCommand(c); break;
      case 'm': RunMeshCommand(c); break;
      case 'S': RunEffectCommand(c); break;
      case 't': RunTextureCommand(c); break;
      case 'v': RunVideoCommand(c); break;
      case 'T': RunMarkerCommand(c); break;
      // An unknown group is ignored and leaves the reply as it was.
      default: break;
    }
  }
  void EndOfRead() override { EndOpenCanvas(); }
};

D3D8CommandHandler handler;

}  // namespace

// Refers to the single static handler, so the caller must not delete it.
ScriptCommandHandler& BackEndCommandHandler() { return handler; }
