// The four connection types as a player meets them: who starts the script extender, which
// pipe it finds, and the fatal texts when the link cannot be made.
#include <gtest/gtest.h>

#include "link_session.h"
#include "scriptlink/link_messages.h"
#include "test_support/back_ends.h"
#include "test_support/effect_files.h"
#include "test_support/files.h"

using linktest::LinkSession;

namespace {

class Connection : public dvtest::BackEndTest {};

const char* kStartGame = "window\ncreate8\ndevice\n";

// The game renders until the client says it is done.
std::string GameUntilClientDone(const std::string& before = "") {
  return std::string(kStartGame) + before + "touch game.ready\nuntil client.done 30000 frames 1\n";
}

TEST_P(Connection, NoneMakesNoPipeAndStartsNothing) {
  LinkSession s(Name("link_none"), Full());
  s.WriteSettings(linktest::LinkSettings(), 0);
  s.InstallClientAsExtender();
  s.WriteClientScript("open 300\n");
  s.StartGame(std::string(kStartGame) + "frames 2\n");
  s.Finish();
  EXPECT_EQ(s.run.exitCode, 0);
  EXPECT_EQ(s.run.Find("create8 "), "wrapped");
  // The extender's program was never started, so it wrote no log.
  EXPECT_TRUE(s.clientLog.empty());
  EXPECT_FALSE(dvtest::FileExists(s.game().File(msg::kPipeHandleFile)));
}

TEST_P(Connection, DefaultWithoutTheExtenderEndsTheGameAfterItsWait) {
  LinkSession s(Name("link_default_missing"), Full());
  s.WriteSettings(linktest::LinkSettings(), 1);
  s.StartGame(kStartGame);
  s.Finish();
  EXPECT_EQ(s.run.FatalText(), msg::kExtenderNotDetected);
  EXPECT_EQ(s.run.exitCode, -1);
  EXPECT_EQ(s.run.Find("device "), "");
}

// The player starts the game, then the extender once the game's window is up; the game
// waits for it inside Direct3DCreate8 and goes on once it is attached.
TEST_P(Connection, DefaultGoesOnOnceThePlayerStartsTheExtenderAfterTheGame) {
  LinkSession s(Name("link_default_scripthost"), Full());
  s.WriteSettings(linktest::LinkSettings(), 1);
  s.InstallScriptHost();
  s.StartGame(std::string(kStartGame) + "frames 5\n");
  ASSERT_TRUE(s.WaitForGameWindow());
  Sleep(1000);  // far longer than the moment the game used to give the player
  s.StartProgram("scripthost.exe");
  s.Finish();
  EXPECT_EQ(s.run.FatalText(), "");
  EXPECT_EQ(s.run.exitCode, 0);
  EXPECT_EQ(s.run.Find("create8 "), "wrapped");
  EXPECT_EQ(s.run.Find("frames 5 "), "present=0x00000000");
}

TEST_P(Connection, DefaultClientOpensThePipeByNameAndGetsReplies) {
  LinkSession s(Name("link_default_client"), Full());
  s.WriteSettings(linktest::LinkSettings(), 1);
  s.WriteClientScript("attach\nopen\nwaitfile game.ready\nsend dV dx dy\nreply 8\ntouch client.done\n");
  s.StartGame(GameUntilClientDone());
  s.StartClient();
  s.Finish();
  EXPECT_EQ(s.run.exitCode, 0);
  EXPECT_EQ(s.run.Find("until client.done "), "ok");
  EXPECT_EQ(s.Client("attach "), "ok");
  // Version 3.3, then the back buffer's 640 x 480.
  EXPECT_EQ(s.Client("reply "), "03000300" "8002" "e001");
}

// The game goes on only once the extender it started is attached (or has given up): the
// attach must not meet the game's thread in the middle of the runtime's start-up.
TEST_P(Connection, CustomNamedPipeStartsTheExtenderHidden) {
  LinkSession s(Name("link_custom_named"), Full());
  s.WriteSettings(linktest::LinkSettings(), 2);
  s.InstallClientAsExtender();
  s.WriteClientScript(
      "started starts.txt\nopen\nattach\nwaitfile game.ready\nsend dV\nreply 4\ntouch client.done\n");
  // A re-created Direct3D object starts nothing new.
  s.StartGame("window\ncreate8\ndebugger\ndevice\ntouch game.ready\nuntil client.done 30000 frames 1\n"
              "create8\nframes 2\nsleep 500\n");
  s.Finish();
  EXPECT_EQ(s.run.exitCode, 0);
  EXPECT_EQ(s.run.Find("debugger "), "present");
  EXPECT_EQ(s.Client("open "), "ok");
  EXPECT_EQ(s.Client("reply "), "03000300");
  EXPECT_EQ(dvtest::ReadLines(s.game().File("starts.txt")).size(), 1u);
}

TEST_P(Connection, CustomWithADebuggerAlreadyAttachedEndsTheGame) {
  LinkSession s(Name("link_custom_attached"), Full());
  s.WriteSettings(linktest::LinkSettings(), 2);
  s.WriteClientScript("attach\nsleep 3000\n");
  s.StartGame("window\nsleep 1500\ncreate8\ndevice\n");
  s.StartClient();
  s.Finish();
  EXPECT_EQ(s.run.FatalText(), msg::kDebuggerAlreadyAttached);
  EXPECT_EQ(s.run.exitCode, -1);
}

// The extender inherits the write end and learns its value from the handle file; the proxy
// reads commands from the read end, and its replies go nowhere the extender could read.
TEST_P(Connection, AnonymousPipePassesItsHandleThroughTheFile) {
  LinkSession s(Name("link_custom_anonymous"), Full());
  s.WriteSettings(linktest::LinkSettings(), 3);
  s.InstallClientAsExtender();
  s.WriteClientScript("inherit\nattach\nwaitfile game.ready\nsend ze zs f:8 dV\nsleep 300\ntouch client.done\n");
  s.StartGame("window\ncreate8\ndebugger\ndevice swap=3\ndrawworld\nframes 2\npixel 60 216\ntouch game.ready\n"
              "until client.done 30000 frames 1\nframes 2\npixel 60 216\n");
  s.Finish();
  EXPECT_EQ(s.run.exitCode, 0);
  EXPECT_EQ(s.run.Find("debugger "), "present");
  EXPECT_EQ(s.Client("inherit "), "ok 4");
  EXPECT_EQ(s.Client("send "), "ok 10");
  EXPECT_FALSE(dvtest::FileExists(s.game().File(msg::kPipeHandleFile)));
  std::vector<std::string> pixels = s.run.FindAll("pixel 60 216 ");
  ASSERT_EQ(pixels.size(), 2u);
  EXPECT_NE(pixels[0], pixels[1]) << "zoom through the anonymous pipe";
}

TEST_P(Connection, FailuresToMakeThePipeAreFatal) {
  // Another program holds the pipe's name with its only instance.
  {
    HANDLE squatter = CreateNamedPipeA(msg::kPipeName, PIPE_ACCESS_DUPLEX, PIPE_TYPE_BYTE, 1, 16, 16, 0, nullptr);
    ASSERT_NE(squatter, INVALID_HANDLE_VALUE);
    LinkSession s(Name("link_pipe_taken"), Full());
    s.WriteSettings(linktest::LinkSettings(), 2);
    s.StartGame(kStartGame);
    s.Finish();
    CloseHandle(squatter);
    EXPECT_EQ(s.run.FatalText(), msg::kNoNamedPipe);
    EXPECT_EQ(s.run.exitCode, -1);
  }
  // The handle file's name is taken by a folder.
  {
    LinkSession s(Name("link_handle_file"), Full());
    s.WriteSettings(linktest::LinkSettings(), 3);
    dvtest::MakeDirs(s.game().File(msg::kPipeHandleFile));
    s.StartGame(kStartGame);
    s.Finish();
    EXPECT_EQ(s.run.FatalText(), msg::kNoHandleFile);
    EXPECT_EQ(s.run.exitCode, -1);
  }
}

DV_FOR_BOTH_BACK_ENDS(Connection);

}  // namespace
