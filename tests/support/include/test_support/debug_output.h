#pragma once
// Collects what processes write with OutputDebugStringA while they run undebugged, the way a
// debug-output viewer does (the DBWIN buffer and its two events). One collector at a time
// per machine: only one test program may use it.
#include <windows.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace dvtest {

class DebugOutput {
 public:
  DebugOutput();
  ~DebugOutput();
  DebugOutput(const DebugOutput&) = delete;
  DebugOutput& operator=(const DebugOutput&) = delete;

  bool ok() const { return ready_; }
  // The lines that start with prefix, without their line break, in the order they came, once
  // nothing has arrived for a fifth of a second (the last writer may have just ended).
  std::vector<std::string> Lines(const std::string& prefix);
  void Clear();

 private:
  void Collect();

  HANDLE mapping_ = nullptr, bufferReady_ = nullptr, dataReady_ = nullptr;
  const char* view_ = nullptr;
  bool ready_ = false;
  volatile bool stop_ = false;
  std::mutex lock_;
  std::vector<std::string> lines_;
  DWORD lastArrival_ = 0;
  std::thread thread_;
};

}  // namespace dvtest
