#include "input/buffered_read.h"

bool ServeBufferedRead(InputInjectionState& state, InputSettings& settings, uint32_t inOut, QueuedEvent& record) {
  if (inOut == 1) {
    if (settings.startupEscape) {
      QueuedEvent& first = state.eventQueue[0];
      first = QueuedEvent{};
      first.offset = kEscapeKey;
      first.data = kPressed;
      record = first;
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
