#include "input/buffered_read.h"

bool ServeBufferedRead(InputInjectionState& state, InputSettings& settings, uint32_t inOut, QueuedEvent& record) {
  if (inOut == 1) {
    if (settings.startupEscape) {
      // Made up on the spot rather than in the queue, where it would overwrite an event
      // still waiting to be read.
      record = QueuedEvent{};
      record.offset = kEscapeKey;
      record.data = kPressed;
      settings.startupEscape = 0;
      return true;
    }
    if (state.queueCount > state.queueRead) {
      record = state.eventQueue[state.queueRead++];
      if (state.queueRead >= state.queueCount) {
        if (state.closeWithGraveKey) {
          state.graveKeyNextPoll = true;
          state.closeWithGraveKey = false;
        }
        state.queueRead = state.queueCount = 0;
      }
      return true;
    }
    return false;
  }
  // A read of several events means the game is flushing; a text still being typed survives.
  if (inOut > 1 && !state.closeWithGraveKey) state.queueRead = state.queueCount = 0;
  return false;
}
