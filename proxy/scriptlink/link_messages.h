/*
 * Fixed names used to make the link and the texts shown when that fails; SetUpScriptLink's helpers
 * read them.
 */
#pragma once
// The script-extender link's own names and texts, in one place so tests can compare them.

namespace msg {
constexpr const char* kPipeName = "\\\\.\\pipe\\SkrelVyrpipe";
// Given to CreateProcessA as the application name, so the spaces need no quotes and the search
// path is not used.
constexpr const char* kExtenderProgram = "Skrel (Vyr).dll";
// A relative name, so the file is made in the current directory.
constexpr const char* kPipeHandleFile = "Vyr pipe handle";

constexpr const char* kNoNamedPipe =
    "Vyr was not able to create a named pipe.\nIf you are using windows 98/ME and wish to use Skrel extensions, "
    "please use the custom (98/ME) connection option.";
constexpr const char* kNoAnonymousPipe =
    "Could not create anonymous pipe.\nSomething is preventing Vyr from connecting to Skrel. You will not be able "
    "to use Vyr's Skrel extensions.";
constexpr const char* kNoHandleFile =
    "Could not create 'Vyr pipe handle' file.\nMake sure that you are running duskvale with administrator "
    "privelages.";
// Shown once kDebuggerWaitMs passes with no debugger attached.
constexpr const char* kExtenderNotDetected =
    "The presence of Skrel was not detected.\nYou have selected the default connection option to Skrel, but have "
    "not started up the default version of Skrel.\nYou must start it up yourself before starting duskvale.";
// Tested before the extender is started, because a process can have only one debugger.
constexpr const char* kDebuggerAlreadyAttached =
    "There is already a debugger attached to duskvale.\nYou are trying to use a custom connection to Skrel, but "
    "something else is blocking Skrel from connecting.\nWhen using a custom connection, do not start up Skrel "
    "yourself.This problem can also be caused by other external utilities. If you are using Qel you may need to "
    "change the load order.";
}  // namespace msg
