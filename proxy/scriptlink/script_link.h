#pragma once
// Chief header of the script-extender link, the proxy's side: the pipe to the script
// extender, set up once per game process, and the per-frame poll that runs the commands the
// extender wrote and answers its queries.
#include <windows.h>

#include "scriptlink/command_decoder.h"

// scriptConnection: who starts the script extender and over which pipe.
enum ScriptConnection : uint8_t {
  kNoConnection = 0,
  kDefaultConnection = 1,  // the player starts the extender; named pipe
  kCustomNamedPipe = 2,    // the proxy starts it; named pipe
  kCustomAnonymousPipe = 3 // the proxy starts it; anonymous pipe, handle passed through a file
};

// With the default connection the player starts the extender once the game's window is up;
// the game waits this long for it to attach before giving up. With the custom connections
// the game waits at most as long for the extender it started to attach.
constexpr DWORD kDebuggerWaitMs = 10000;
constexpr DWORD kDebuggerPollMs = 20;
constexpr DWORD kCustomStartWaitMs = 200;

struct ScriptLinkState {
  HANDLE linkPipe;  // the end the proxy reads commands from and writes replies to; 0: no link
  bool linkConnected;
  WithNames with;
  uint8_t commandBuffer[kLinkBufferSize];
  uint8_t replyBuffer[kLinkBufferSize];
};
extern ScriptLinkState scriptLink;

// Once per game process, in the first wrapped Direct3DCreate8 of the full builds: creates
// the pipe for scriptConnection, waits for or starts the extender. Ends the process through
// ShowFatalError when the link cannot be made.
void SetUpScriptLink();
// Once per frame from Present: connect, one read, its commands, one write of the replies.
void PollScriptLink();
// Runs one read's worth of command bytes (already in commandBuffer) and returns the number
// of reply bytes collected in replyBuffer.
size_t RunScriptCommands(size_t length);
// Part of ResetProxyState; the pipe itself is never closed.
void ResetScriptLinkState();

// The back-end's handler of every command group.
ScriptCommandHandler& BackEndCommandHandler();
