// The game's input side: DirectInput8Create taken from d3d8.dll by name, the system keyboard
// (256-byte state) and mouse (20-byte extended state), polled once a frame; the log shows
// what the game sees.
#define DIRECTINPUT_VERSION 0x0800
#include <dinput.h>

#include <string>

#include "scenario.h"

namespace fakegame {
namespace {

HMODULE d3d8;
IDirectInput8A* input;
IDirectInputDevice8A* keyboard;
IDirectInputDevice8A* mouse;

const char* Kind(void* object) {
  if (!object) return "null";
  MEMORY_BASIC_INFORMATION mbi{};
  VirtualQuery(*reinterpret_cast<void**>(object), &mbi, sizeof(mbi));
  return mbi.AllocationBase == d3d8 ? "wrapped" : "real";
}

// The data formats the game sets, built here rather than taken from a system library.
DIOBJECTDATAFORMAT keyObjects[256];
const DIDATAFORMAT& KeyboardFormat() {
  static DIDATAFORMAT format;
  for (DWORD i = 0; i < 256; ++i) {
    keyObjects[i] = DIOBJECTDATAFORMAT{&GUID_Key, i, DIDFT_BUTTON | DIDFT_OPTIONAL | DIDFT_MAKEINSTANCE(i), 0};
  }
  format = DIDATAFORMAT{sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 256, 256, keyObjects};
  return format;
}

// X, Y and wheel axes, then eight buttons: 20 bytes.
DIOBJECTDATAFORMAT mouseObjects[11];
const DIDATAFORMAT& MouseFormat() {
  static DIDATAFORMAT format;
  mouseObjects[0] = DIOBJECTDATAFORMAT{&GUID_XAxis, 0, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0};
  mouseObjects[1] = DIOBJECTDATAFORMAT{&GUID_YAxis, 4, DIDFT_AXIS | DIDFT_ANYINSTANCE, 0};
  mouseObjects[2] = DIOBJECTDATAFORMAT{&GUID_ZAxis, 8, DIDFT_AXIS | DIDFT_ANYINSTANCE | DIDFT_OPTIONAL, 0};
  for (DWORD b = 0; b < 8; ++b) {
    mouseObjects[3 + b] =
        DIOBJECTDATAFORMAT{nullptr, 12 + b, DIDFT_BUTTON | DIDFT_ANYINSTANCE | (b >= 3 ? DIDFT_OPTIONAL : 0u), 0};
  }
  format = DIDATAFORMAT{sizeof(DIDATAFORMAT), sizeof(DIOBJECTDATAFORMAT), DIDF_RELAXIS, 20, 11, mouseObjects};
  return format;
}

void DirectInput(const Args&) {
  if (!d3d8) d3d8 = LoadLibraryA("d3d8.dll");
  auto create = reinterpret_cast<HRESULT(WINAPI*)(HINSTANCE, DWORD, REFIID, LPVOID*, LPUNKNOWN)>(
      GetProcAddress(d3d8, "DirectInput8Create"));
  if (!create) {
    Log("dinput no-export");
    return;
  }
  void* object = nullptr;
  HRESULT hr = create(GetModuleHandleA(nullptr), DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr);
  input = static_cast<IDirectInput8A*>(object);
  Log("dinput hr=0x%08lx %s", hr, Kind(input));
}
FAKEGAME_COMMAND("dinput", DirectInput);

IDirectInputDevice8A* OpenDevice(const char* name, REFGUID guid, const DIDATAFORMAT& format) {
  if (!input) return nullptr;
  IDirectInputDevice8A* device = nullptr;
  HRESULT hr = input->CreateDevice(guid, &device, nullptr);
  Log("%s hr=0x%08lx %s", name, hr, Kind(device));
  if (!device) return nullptr;
  device->SetDataFormat(&format);
  device->SetCooperativeLevel(gameWindow, DISCL_NONEXCLUSIVE | DISCL_BACKGROUND);
  DIPROPDWORD buffer{};
  buffer.diph.dwSize = sizeof(buffer);
  buffer.diph.dwHeaderSize = sizeof(buffer.diph);
  buffer.diph.dwHow = DIPH_DEVICE;
  buffer.dwData = 32;
  device->SetProperty(DIPROP_BUFFERSIZE, &buffer.diph);
  device->Acquire();
  return device;
}

void Keyboard(const Args&) { keyboard = OpenDevice("keyboard", GUID_SysKeyboard, KeyboardFormat()); }
FAKEGAME_COMMAND("keyboard", Keyboard);

void Mouse(const Args&) { mouse = OpenDevice("mouse", GUID_SysMouse, MouseFormat()); }
FAKEGAME_COMMAND("mouse", Mouse);

void Joystick(const Args&) {
  if (!input) return;
  IDirectInputDevice8A* device = nullptr;
  HRESULT hr = input->CreateDevice(GUID_Joystick, &device, nullptr);
  Log("joystick hr=0x%08lx %s", hr, Kind(device));
}
FAKEGAME_COMMAND("joystick", Joystick);

// poll n [sleep=ms] [events=k]: n frames; each polls the keyboard and the mouse and reads up
// to k single buffered keyboard events. Logs "poll i keys=1e,29 mouse=dx,dy,buttons" and
// "event i 0x1e 0x80".
void Poll(const Args& a) {
  uint32_t n = a.U(1, 1), pause = a.Key("sleep", 10), events = a.Key("events", 1);
  for (uint32_t i = 0; i < n; ++i) {
    std::string keys;
    if (keyboard) {
      BYTE state[256] = {};
      if (SUCCEEDED(keyboard->GetDeviceState(sizeof(state), state))) {
        for (int k = 0; k < 256; ++k) {
          if (state[k] & 0x80) {
            char code[8];
            wsprintfA(code, keys.empty() ? "%x" : ",%x", k);
            keys += code;
          }
        }
      } else {
        keys = "failed";
      }
    }
    std::string pointer = "none";
    if (mouse) {
      BYTE state[20] = {};
      if (SUCCEEDED(mouse->GetDeviceState(sizeof(state), state))) {
        const LONG* axes = reinterpret_cast<const LONG*>(state);
        unsigned buttons = 0;
        for (int b = 0; b < 8; ++b) buttons |= (state[12 + b] & 0x80) ? 1u << b : 0u;
        char text[64];
        wsprintfA(text, "%ld,%ld,%x", axes[0], axes[1], buttons);
        pointer = text;
      } else {
        pointer = "failed";
      }
    }
    Log("poll %u keys=%s mouse=%s", i, keys.c_str(), pointer.c_str());
    for (uint32_t e = 0; keyboard && e < events; ++e) {
      DIDEVICEOBJECTDATA record{};
      DWORD count = 1;
      if (FAILED(keyboard->GetDeviceData(sizeof(record), &record, &count, 0)) || count == 0) break;
      Log("event %u 0x%lx 0x%lx", i, record.dwOfs, record.dwData);
    }
    PumpMessages();
    Sleep(pause);
  }
}
FAKEGAME_COMMAND("poll", Poll);

// remapper [module]: what the settings program does with the key-remapper exports, logged as
// "remapper before=<pressed>,<end> init=<n> pressed=<n> again=<end>". The settings program's
// own module, which the exports take their instance from, is loaded first when named.
void Remapper(const Args& a) {
  if (a.size() > 1) LoadLibraryA(a[1].c_str());
  HMODULE library = LoadLibraryA("d3d8.dll");
  auto init = reinterpret_cast<BYTE(WINAPI*)(HWND)>(GetProcAddress(library, "VyrKeyRemapper_Init"));
  auto pressed = reinterpret_cast<BYTE(WINAPI*)()>(GetProcAddress(library, "VyrKeyRemapper_Pressed"));
  auto end = reinterpret_cast<BOOL(WINAPI*)()>(GetProcAddress(library, "VyrKeyRemapper_End"));
  if (!init || !pressed || !end) {
    Log("remapper no-export");
    return;
  }
  HWND window = CreateWindowA("STATIC", "Dadeda", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                              GetModuleHandleA(nullptr), nullptr);
  int before = pressed();
  int endBefore = end();
  int started = init(window);
  int key = pressed();
  end();
  Log("remapper before=%d,%d init=%d pressed=%d again=%d", before, endBefore, started, key, end());
  DestroyWindow(window);
}
FAKEGAME_COMMAND("remapper", Remapper);

}  // namespace
}  // namespace fakegame
