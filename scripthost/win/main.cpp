// Entry of the script extender: open the log, serve the game until it exits or the user
// ends the extender from its console, log the outcome. The arguments are accepted and ignored.
#include "scripthost_messages.h"
#include "win/korv_script_extender.h"
#include "win/log.h"
#include "win/stop_request.h"

int main(int argc, char** argv) {
  LOG::open();
  int code;
  {
    StopOnConsoleControl stop;
    KORVSCRIPTEXTENDER extender;
    code = extender.run(argc, argv);
    if (code != 0) {
      LOG::log(msg::kExitedWithError, code);
    } else {
      LOG::log("%s", msg::kFinishedOk);
    }
  }
  LOG::close();
  return code;
}
