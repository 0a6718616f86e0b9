// The Direct3D 9 back-end runs the input group; its graphics groups arrive with its
// Direct3D 9 layer, and until then their commands are read and do nothing.
#include "scriptlink/input_commands.h"
#include "scriptlink/script_link.h"

namespace {

class D3D9CommandHandler : public ScriptCommandHandler {
 public:
  void Execute(const ScriptCommand& c, ReplyBuffer&) override {
    if (c.group == 'k') RunInputCommand(c);
  }
};

D3D9CommandHandler handler;

}  // namespace

ScriptCommandHandler& BackEndCommandHandler() { return handler; }
