// Entry of the game test double: game memory, the "Duskvale" window, the error-box watcher,
// then the scenario named on the command line.
#include <cstdio>
#include <cstring>

#include "game_memory.h"
#include "interpreter.h"
#include "scenario.h"

namespace fakegame {
void InitLog();
HWND gameWindow;

void PumpMessages() {
  MSG m;
  while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
}

namespace {

LRESULT CALLBACK WindowProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }

// Finds message boxes captioned "Vyr Error", logs their text (line breaks as \n) and
// presses OK, so that the proxy's fatal paths end the process as they would for a player.
DWORD WINAPI ErrorBoxWatcher(void*) {
  for (;;) {
    HWND box = FindWindowA("#32770", "Vyr Error");
    if (box) {
      char text[2048] = "";
      GetDlgItemTextA(box, 0xFFFF, text, sizeof(text));
      std::string escaped;
      for (const char* p = text; *p; ++p) {
        if (*p == '\n') {
          escaped += "\\n";
        } else if (*p != '\r') {
          escaped += *p;
        }
      }
      Log("fatal %s", escaped.c_str());
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      Sleep(200);
    }
    Sleep(10);
  }
}

void CreateGameWindow(const Args& a) {
  std::string title = a.S(1, "Duskvale");
  WNDCLASSA wc{};
  wc.lpfnWndProc = WindowProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.lpszClassName = "Duskvale";
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  RegisterClassA(&wc);
  RECT r{0, 0, static_cast<LONG>(a.Key("w", 640)), static_cast<LONG>(a.Key("h", 480))};
  AdjustWindowRect(&r, WS_OVERLAPPEDWINDOW, FALSE);
  gameWindow = CreateWindowA("Duskvale", title.c_str(), WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, r.right - r.left,
                             r.bottom - r.top, nullptr, nullptr, wc.hInstance, nullptr);
  Log("window %s", gameWindow ? "ok" : "failed");
}
FAKEGAME_COMMAND("window", CreateGameWindow);

void Quit(const Args& a) { RequestExit(static_cast<int>(a.U(1, 0))); }
FAKEGAME_COMMAND("quit", Quit);

void SleepCommand(const Args& a) {
  DWORD end = GetTickCount() + a.U(1, 0);
  while (static_cast<int>(end - GetTickCount()) > 0) {
    PumpMessages();
    Sleep(1);
  }
}
FAKEGAME_COMMAND("sleep", SleepCommand);

}  // namespace
}  // namespace fakegame

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  fakegame::InitLog();
  fakegame::PrepareGameMemory();
  fakegame::PrepareInterpreter();
  CreateThread(nullptr, 0, fakegame::ErrorBoxWatcher, nullptr, 0, nullptr);
  const char* path = (commandLine && *commandLine) ? commandLine : "scenario.txt";
  int code = fakegame::RunScenario(path);
  fakegame::Log("exit %d", code);
  return code;
}
