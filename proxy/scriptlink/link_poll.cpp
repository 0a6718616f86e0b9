// The frame's one look at the pipe. The pipe never blocks, so an idle link costs the frame a
// peek and nothing more.
#include "core/build_variant.h"
#include "scriptlink/script_link.h"

ScriptLinkState scriptLink;

void ResetScriptLinkState() { scriptLink = ScriptLinkState{}; }

size_t RunScriptCommands(size_t length) {
  ScriptLinkState& s = scriptLink;
  ReplyBuffer reply(s.replyBuffer, sizeof(s.replyBuffer));
  // Only the builds that play videos give the video command its mode byte.
  const bool videoModes = kD3D9Build && !kReducedBuild;
  ScriptCommandHandler& handler = BackEndCommandHandler();
  DecodeCommands(s.commandBuffer, sizeof(s.commandBuffer), length, s.with, handler, reply, videoModes);
  handler.EndOfRead();
  return reply.length();
}

void PollScriptLink() {
  ScriptLinkState& s = scriptLink;
  if (!s.linkPipe) return;
  if (!s.linkConnected) {
    // In non-blocking mode success means "now listening"; only this error says a client is there.
    if (ConnectNamedPipe(s.linkPipe, nullptr) || GetLastError() != ERROR_PIPE_CONNECTED) return;
    s.linkConnected = true;
  }
  DWORD available = 0;
  if (!PeekNamedPipe(s.linkPipe, nullptr, 0, nullptr, &available, nullptr) || available == 0) return;
  DWORD length = 0;
  if (!ReadFile(s.linkPipe, s.commandBuffer, sizeof(s.commandBuffer), &length, nullptr) || length == 0) return;
  const size_t replyLength = RunScriptCommands(length);
  if (replyLength != 0) {
    DWORD written = 0;
    WriteFile(s.linkPipe, s.replyBuffer, static_cast<DWORD>(replyLength), &written, nullptr);
  }
}
