// vyrsettings: the game's four Vyr\*.data settings files to readable text and back.
//   vyrsettings text <settings file> [<text>]   the file as text (to standard output without <text>)
//   vyrsettings data <text> [<settings file>]   the text back to its file (default Vyr\<name in the text>)
//   vyrsettings defaults [<folder>]             all four files with their defaults (default folder Vyr)
// Errors go to standard error, a text's as "file(line): message"; exit code 0 on success,
// 1 otherwise. A file is written beside its target and replaces it only when complete.
#include <cstdio>
#include <string>
#include <vector>

#include "settings_text.h"
#include "tool_files.h"

namespace {

#ifdef _WIN32
const char kSlash = '\\';
#else
const char kSlash = '/';
#endif

int Usage() {
  std::fprintf(stderr,
               "usage: vyrsettings text <settings file> [<text>]\n"
               "       vyrsettings data <text> [<settings file>]\n"
               "       vyrsettings defaults [<folder>]\n"
               "The settings files are DX8.data, DInput.data, Remap.data and DSound.data in the game's Vyr folder.\n");
  return 1;
}

int Text(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return Usage();
  const vyrsettings::FileInfo* info = vyrsettings::InfoFromPath(args[0]);
  std::vector<uint8_t> onDisk;
  if (!toolfiles::ReadFile(args[0], onDisk)) {
    std::fprintf(stderr, "%s: cannot be read\n", args[0].c_str());
    return 1;
  }
  if (!info) {
    // Not named like one of the four: tell it by its size.
    for (const vyrsettings::FileInfo& f : vyrsettings::Files())
      if (f.size == onDisk.size()) info = &f;
  }
  if (!info) {
    std::fprintf(stderr, "%s: not a settings file: name it DX8.data, DInput.data, Remap.data or DSound.data\n",
                 args[0].c_str());
    return 1;
  }
  vyrsettings::CompletedFile file = vyrsettings::Complete(info->kind, onDisk);
  if (!file.ok) {
    std::fprintf(stderr, "%s: %s\n", args[0].c_str(), file.error.c_str());
    return 1;
  }
  for (const std::string& note : file.notes) std::fprintf(stderr, "%s: note: %s\n", args[0].c_str(), note.c_str());
  std::string text = vyrsettings::ToText(info->kind, file.bytes);
  if (args.size() == 1) {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return 0;
  }
  std::string error;
  if (!toolfiles::WriteFile(args[1], std::vector<uint8_t>(text.begin(), text.end()), error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

int Data(const std::vector<std::string>& args) {
  if (args.empty() || args.size() > 2) return Usage();
  std::string text;
  if (!toolfiles::ReadText(args[0], text)) {
    std::fprintf(stderr, "%s: cannot be read\n", args[0].c_str());
    return 1;
  }
  vyrsettings::FromTextResult r = vyrsettings::FromText(text);
  if (!r.ok) {
    std::fprintf(stderr, "%s(%d): %s\n", args[0].c_str(), r.error.line, r.error.message.c_str());
    return 1;
  }
  if (args.size() == 1) toolfiles::MakeFolder("Vyr");
  std::string target = args.size() == 2 ? args[1] : std::string("Vyr") + kSlash + vyrsettings::Info(r.kind).name;
  const vyrsettings::FileInfo* named = vyrsettings::InfoFromPath(target);
  if (named && named->kind != r.kind) {
    std::fprintf(stderr, "%s holds [%s]; it does not belong in %s\n", args[0].c_str(), vyrsettings::Info(r.kind).name,
                 target.c_str());
    return 1;
  }
  std::string error;
  if (!toolfiles::WriteFile(target, r.bytes, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

int Defaults(const std::vector<std::string>& args) {
  if (args.size() > 1) return Usage();
  std::string folder = args.empty() ? "Vyr" : args[0];
  toolfiles::MakeFolder(folder);
  std::vector<toolfiles::PendingFile> files;
  for (const vyrsettings::FileInfo& f : vyrsettings::Files())
    files.push_back({folder + kSlash + f.name, vyrsettings::Defaults(f.kind)});
  std::string error;
  if (!toolfiles::WriteFiles(files, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  std::string command = argv[1];
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "text") return Text(args);
  if (command == "data") return Data(args);
  if (command == "defaults") return Defaults(args);
  return Usage();
}
