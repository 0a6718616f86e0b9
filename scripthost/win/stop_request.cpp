#include "win/stop_request.h"

#include <windows.h>

#include <atomic>

namespace {
constexpr DWORD kHoldEventMs = 4500;  // the system allows a close event's handler about five seconds
std::atomic<bool> stopRequested{false};
HANDLE finished = nullptr;

BOOL WINAPI OnConsoleControl(DWORD) {
  RequestStop();
  if (finished) WaitForSingleObject(finished, kHoldEventMs);
  return TRUE;
}
}  // namespace

void RequestStop() { stopRequested = true; }
bool StopRequested() { return stopRequested; }

StopOnConsoleControl::StopOnConsoleControl() {
  finished = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

StopOnConsoleControl::~StopOnConsoleControl() {
  // The handler is left installed: a control event from here on only waits for the end.
  if (finished) SetEvent(finished);
}
