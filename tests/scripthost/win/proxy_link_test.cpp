// The extender's end of the link to the graphics proxy: the connection step with its log
// lines, against pipes served by this test the way the proxy serves them, and the traffic
// of the reserved file name.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scripthost_messages.h"
#include "test_support/files.h"
#include "test_support/paths.h"
#include "win/proxy_link.h"
#include "win/script_file_system.h"

namespace {

// Runs work on a thread of its own; false when it had not finished after ms (the thread is
// then ended), so a call that waits for ever fails the test instead of hanging it.
DWORD WINAPI RunWork(void* p) {
  (*static_cast<const std::function<void()>*>(p))();
  return 0;
}
bool FinishesWithin(unsigned ms, const std::function<void()>& work) {
  // The thread borrows the caller's function object instead of a copy, so work must stay alive
  // while the thread runs.
  HANDLE thread = CreateThread(nullptr, 0, RunWork, const_cast<std::function<void()>*>(&work), 0, nullptr);
  if (!thread) return false;
  const bool ended = WaitForSingleObject(thread, ms) == WAIT_OBJECT_0;
  if (!ended) TerminateThread(thread, 1);
  CloseHandle(thread);
  return ended;
}

// Gives each test an empty current folder and no existing link. Both matter because the handle
// file is looked for in the current folder, and the link is held outside the fixture and the
// WINFILESYS objects, so it would carry over from one test to the next.
class ProxyLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char here[MAX_PATH];
    GetCurrentDirectoryA(MAX_PATH, here);
    previous_ = here;
    folder_ = dvtest::FreshTempDir(::testing::UnitTest::GetInstance()->current_test_info()->name());
    SetCurrentDirectoryA(folder_.c_str());
    ForgetProxyLink();
  }
  void TearDown() override {
    ForgetProxyLink();
    for (HANDLE h : handles_) CloseHandle(h);
    SetCurrentDirectoryA(previous_.c_str());
  }
  void Connect() {
    // The callback is still used after this call returns: in the last test a later Write logs
    // through it. It therefore captures the fixture, whose log_ lives as long as the test. Lines
    // are appended without a separator, so the tests compare joined messages.
    ConnectToProxy([this](const char* text) { log_ += text; });
  }
  // The proxy's pipe: duplex, bytes, never waiting, 4096-byte buffers.
  HANDLE ServeNamedPipe() {
    HANDLE h = CreateNamedPipeA(msg::kProxyPipeName, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_NOWAIT,
                                255, 4096, 4096, 20000, nullptr);
    if (h != INVALID_HANDLE_VALUE) handles_.push_back(h);
    return h;
  }
  // Takes whatever one read delivers, so separate writes come back joined. On the no-wait named
  // pipe an empty read fails at once and gives an empty string, but the read end of an anonymous
  // pipe would block, so call it there only after something was written.
  std::string Arrived(HANDLE server) {
    char buffer[4096];
    DWORD n = 0;
    if (!ReadFile(server, buffer, sizeof(buffer), &n, nullptr)) return "";
    return std::string(buffer, n);
  }
  std::string folder_, previous_, log_;
  std::vector<HANDLE> handles_;
};

TEST_F(ProxyLinkTest, WithoutAProxyBothStepsAreLoggedAndTheNameFails) {
  Connect();
  // The order of the messages shows the order of the attempts: the named pipe first, then the
  // anonymous one.
  EXPECT_EQ(log_, std::string(msg::kNoNamedPipe) + msg::kNoAnonymousPipe);
  EXPECT_EQ(ProxyLink(), INVALID_HANDLE_VALUE);
  WINFILESYS files;
  char buffer[4];
  EXPECT_EQ(files.Write("|Vyrpipe", "ze", 2), 0u);
  EXPECT_EQ(files.Read("|Vyrpipe", buffer, 4), 0u);
  EXPECT_EQ(files.Write("other.txt", "still", 5), 5u);  // everything else goes on
}

TEST_F(ProxyLinkTest, TheNamedPipeCarriesCommandsAndRepliesWithoutEverWaiting) {
  HANDLE server = ServeNamedPipe();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  Connect();
  EXPECT_EQ(log_, msg::kConnectedNamedPipe);
  // The client already opened the pipe during Connect, so this call reports ERROR_PIPE_CONNECTED
  // rather than success, and its result is ignored.
  ConnectNamedPipe(server, nullptr);
  WINFILESYS files;
  EXPECT_EQ(files.Write("|Vyrpipe", "ze", 2), 2u);  // one write per call, no framing
  EXPECT_EQ(files.Write("|Vyrpipe", "zi", 2), 2u);
  EXPECT_EQ(Arrived(server), "zezi");

  char buffer[16] = {};
  // Starting at 99 makes sure that the 0 and 1 expected below were really returned by the calls.
  uint32_t got = 99;
  int32_t used = 99;
  ASSERT_TRUE(FinishesWithin(5000, [&] {
    got = files.Read("|Vyrpipe", buffer, 8);  // nothing sent yet: at once
    used = files.ReadLine("|Vyrpipe", buffer, sizeof(buffer));
  }));
  EXPECT_EQ(got, 0u);
  // ReadLine counts the ending zero, so an empty line gives 1 and "reply" gives 6 further down.
  EXPECT_EQ(used, 1);
  EXPECT_STREQ(buffer, "");

  DWORD n = 0;
  // Ten bytes: the number 5 in four bytes, low byte first, then five letters and a zero. Read
  // takes exactly the first four and leaves the text for ReadLine.
  ASSERT_TRUE(WriteFile(server, "\x05\x00\x00\x00reply\0", 10, &n, nullptr));
  EXPECT_EQ(files.Read("|Vyrpipe", buffer, 4), 4u);
  EXPECT_EQ(buffer[0], 5);
  EXPECT_EQ(files.ReadLine("|Vyrpipe", buffer, sizeof(buffer)), 6);
  EXPECT_STREQ(buffer, "reply");
}

TEST_F(ProxyLinkTest, ALargeWriteIntoAFullPipeReturnsRatherThanWaitingForTheStoppedGame) {
  HANDLE server = ServeNamedPipe();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  Connect();
  ConnectNamedPipe(server, nullptr);
  WINFILESYS files;
  // 196608 bytes, 48 times the pipe's 4096-byte buffer, sent four times while nobody reads the
  // other end.
  const std::string big(3 * 4096 * 16, 'x');
  uint32_t written = 0;
  EXPECT_TRUE(FinishesWithin(10000, [&] {
    for (int i = 0; i < 4; ++i) written += files.Write("|Vyrpipe", big.data(), static_cast<uint32_t>(big.size()));
  })) << "a write waited for the reader";
  // Only an upper bound is checked, because the amount the pipe accepts before it is full is not
  // what this test is about.
  EXPECT_LE(written, 4 * big.size());
}

TEST_F(ProxyLinkTest, TheAnonymousPipesHandleComesFromTheFileWhichIsThenDeleted) {
  HANDLE read = nullptr, write = nullptr;
  ASSERT_TRUE(CreatePipe(&read, &write, nullptr, 4096));
  handles_.push_back(read);
  // The file carries the bare handle value, low byte first, so 0x1A4 would be stored as A4 01 00
  // 00. The number means something to the link only because both ends run in this one process.
  const uint32_t value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(write));
  dvtest::WriteBytes(folder_ + "\\" + msg::kPipeHandleFile,
                     {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
                      static_cast<uint8_t>(value >> 24)});
  Connect();
  EXPECT_EQ(log_, std::string(msg::kNoNamedPipe) + msg::kConnectedAnonymousPipe);
  EXPECT_FALSE(dvtest::FileExists(folder_ + "\\" + msg::kPipeHandleFile));
  WINFILESYS files;
  EXPECT_EQ(files.Write("|Vyrpipe", "ze", 2), 2u);
  EXPECT_EQ(Arrived(read), "ze");
  char buffer[8];
  EXPECT_EQ(files.Read("|Vyrpipe", buffer, 8), 0u);  // the extender holds the writing end only
  EXPECT_EQ(files.ReadLine("|Vyrpipe", buffer, 8), 1);
  CloseHandle(write);
}

TEST_F(ProxyLinkTest, AShortHandleFileOrOneNamingNoPipeIsLoggedAndLeftInPlace) {
  // A valid, open handle to a disk file, so the link can refuse it only by noticing that it is not
  // a pipe.
  HANDLE other = CreateFileA("other.bin", GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  ASSERT_NE(other, INVALID_HANDLE_VALUE);
  handles_.push_back(other);
  const uint32_t value = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(other));
  const std::vector<dvtest::Bytes> files = {
      {1, 2, 3},
      {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
       static_cast<uint8_t>(value >> 24)},
  };
  for (const dvtest::Bytes& bytes : files) {
    // Without this and the cleared log, the second pass would start from the state and text of the
    // first.
    ForgetProxyLink();
    log_.clear();
    dvtest::WriteBytes(folder_ + "\\" + msg::kPipeHandleFile, bytes);
    Connect();
    EXPECT_EQ(log_, std::string(msg::kNoNamedPipe) + msg::kNoAnonymousHandle);
    EXPECT_TRUE(dvtest::FileExists(folder_ + "\\" + msg::kPipeHandleFile));
    EXPECT_EQ(ProxyLink(), INVALID_HANDLE_VALUE);
  }
}

TEST_F(ProxyLinkTest, APipeThatAppearsAfterTheStepIsOpenedAtTheNextUse) {
  // No server exists yet, so this step logs both failures. The write below tries again by itself,
  // and that adds the third message to the log.
  Connect();
  HANDLE server = ServeNamedPipe();
  ASSERT_NE(server, INVALID_HANDLE_VALUE);
  ConnectNamedPipe(server, nullptr);
  WINFILESYS files;
  EXPECT_EQ(files.Write("|Vyrpipe", "ze", 2), 2u);
  EXPECT_EQ(Arrived(server), "ze");
  EXPECT_EQ(log_, std::string(msg::kNoNamedPipe) + msg::kNoAnonymousPipe + msg::kConnectedNamedPipe);
}

}  // namespace
