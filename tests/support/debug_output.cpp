/*
 * Collects the text that processes send with OutputDebugString, by acting as the reader of the
 * system's DBWIN buffer and its two events. The constructor opens these objects and starts a
 * thread that copies each message into a list of lines. Lines waits for the output to settle and
 * filters that list by prefix. One mutex guards the list and the time of the last arrival.
 */
#include "test_support/debug_output.h"

namespace dvtest {

DebugOutput::DebugOutput() {
  mapping_ = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, 4096, "DBWIN_BUFFER");
  bufferReady_ = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_BUFFER_READY");
  dataReady_ = CreateEventA(nullptr, FALSE, FALSE, "DBWIN_DATA_READY");
  if (mapping_) view_ = static_cast<const char*>(MapViewOfFile(mapping_, FILE_MAP_READ, 0, 0, 4096));
  // If any object could not be had, no thread starts and the list stays empty.
  ready_ = view_ && bufferReady_ && dataReady_;
  if (ready_) thread_ = std::thread([this] { Collect(); });
}

DebugOutput::~DebugOutput() {
  stop_ = true;
  // The thread must end before the view it reads is unmapped; its 50 ms wait bounds the delay.
  if (thread_.joinable()) thread_.join();
  if (view_) UnmapViewOfFile(view_);
  for (HANDLE h : {mapping_, bufferReady_, dataReady_})
    if (h) CloseHandle(h);
}

void DebugOutput::Collect() {
  // The buffer holds the writer's process id, then its zero-terminated text.
  SetEvent(bufferReady_);
  while (!stop_) {
    if (WaitForSingleObject(dataReady_, 50) != WAIT_OBJECT_0) continue;
    // The length is bounded by the buffer, so text without a terminator cannot lead the read past
    // its end.
    std::string text(view_ + sizeof(DWORD), strnlen(view_ + sizeof(DWORD), 4096 - sizeof(DWORD)));
    {
      std::lock_guard<std::mutex> hold(lock_);
      size_t start = 0;
      // "a\nb\n" becomes two lines, with no empty one after the final newline.
      while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines_.push_back(text.substr(start, end - start));
        start = end + 1;
      }
      lastArrival_ = GetTickCount();
    }
    // Only now may the next writer overwrite the buffer, since the text has been copied.
    SetEvent(bufferReady_);
  }
}

std::vector<std::string> DebugOutput::Lines(const std::string& prefix) {
  const DWORD start = GetTickCount();
  for (;;) {
    {
      std::lock_guard<std::mutex> hold(lock_);
      // Settled means 200 ms without a message; unsigned subtraction stays right when the tick
      // count wraps.
      if (GetTickCount() - lastArrival_ >= 200) break;
    }
    // Gives up waiting after five seconds, so a constant stream cannot block the caller.
    if (GetTickCount() - start > 5000) break;
    Sleep(20);
  }
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<std::string> found;
  for (const std::string& line : lines_)
    if (line.compare(0, prefix.size(), prefix) == 0) found.push_back(line);
  return found;
}

void DebugOutput::Clear() {
  std::lock_guard<std::mutex> hold(lock_);
  lines_.clear();
}

}  // namespace dvtest
