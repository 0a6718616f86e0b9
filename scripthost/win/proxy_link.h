#pragma once
// The extender's end of the pipe to the graphics proxy: opened once when the game is found,
// by the proxy's named pipe or else by the anonymous pipe whose handle the proxy left in a
// file. Scripts reach it through the file name "|Vyrpipe". Never closed.
#include <windows.h>

#include <functional>

using LinkReport = std::function<void(const char* text)>;

// Runs the connection step, reporting each step's line through report.
void ConnectToProxy(const LinkReport& report);
// The link, or INVALID_HANDLE_VALUE. While there is none, each look tries the named pipe
// again: with the default connection the proxy creates its pipe only after the extender
// has started, so the first attempt comes too early.
HANDLE ProxyLink();
// Forgets the link without closing it (tests).
void ForgetProxyLink();
