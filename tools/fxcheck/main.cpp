// fxcheck: effect files checked offline, as the shader chain would load them.
//   fxcheck [--game <folder>] <effect or shader list>...
// A file ending in ".sav" is a shader list (Data Files\shaders\default\active.sav): every
// effect it names is checked, with names taken relative to the game folder (default: the
// current folder), as the game takes them. Prints the loader's messages as "file(line):
// message", the techniques and the variables and textures the chain binds, and warnings for
// what would quietly not work. Exit code 1 when an effect would not load or the list would
// stop the game, else 0.
#include <dirent.h>

#include <cstdio>
#include <string>
#include <vector>

#include "effect_check.h"
#include "graphics/shader_chain_messages.h"
#include "list_check.h"
#include "tool_files.h"

namespace {

bool SameNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A game path ("Data Files\Textures\x.dds") below `game`, found without regard to case as
// the game's own file system would.
std::string Resolve(const std::string& game, const std::string& gamePath) {
  std::string path = game;
  size_t start = 0;
  while (start <= gamePath.size()) {
    size_t end = gamePath.find_first_of("\\/", start);
    if (end == std::string::npos) end = gamePath.size();
    std::string part = gamePath.substr(start, end - start);
    start = end + 1;
    if (part.empty() || part == ".") continue;
    std::string found = part;
    if (DIR* dir = opendir(path.c_str())) {
      while (dirent* e = readdir(dir)) {
        if (SameNoCase(e->d_name, part)) {
          found = e->d_name;
          if (found == part) break;
        }
      }
      closedir(dir);
    }
    path += "/" + found;
  }
  return path;
}

bool Exists(const std::string& path) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  std::fclose(f);
  return true;
}

// Prints the report of one effect; false when it would not load.
bool CheckOne(const std::string& shown, const std::string& path, const std::string& game) {
  std::string text;
  if (!toolfiles::ReadText(path, text)) {
    std::printf("%s: cannot be read; the chain skips it\n", shown.c_str());
    return false;
  }
  fxcheck::EffectReport r = fxcheck::CheckEffect(
      text, shown, [&](const std::string& gamePath) { return Exists(Resolve(game, gamePath)); });
  std::fputs(fxcheck::FormatEffectReport(shown, r).c_str(), stdout);
  return r.ok;
}

bool CheckList(const std::string& path, const std::string& game) {
  std::vector<uint8_t> bytes;
  if (!toolfiles::ReadFile(path, bytes)) {
    std::printf("%s: cannot be read; without a shader list the game switches the shader chain off\n", path.c_str());
    return false;
  }
  fxcheck::ListReport list = fxcheck::CheckShaderList(bytes);
  if (!list.fatal.empty()) {
    std::printf("%s: a name of 256 characters or more: the game stops with \"%s\"\n", path.c_str(), list.fatal.c_str());
    return false;
  }
  std::printf("%s: %zu effect%s\n", path.c_str(), list.effects.size(), list.effects.size() == 1 ? "" : "s");
  bool ok = true;
  int loaded = 0;
  for (const std::string& name : list.effects) {
    if (loaded == kMaxChainEffects) {
      std::printf("%s: %s is not loaded: the chain holds %d effects\n", path.c_str(), name.c_str(), kMaxChainEffects);
      continue;
    }
    if (CheckOne(name, Resolve(game, name), game)) ++loaded;
    else ok = false;
  }
  if (!list.unfinished.empty()) {
    std::printf("%s: the last name \"%s\" has no zero byte after it and is never loaded\n", path.c_str(),
                list.unfinished.c_str());
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  std::string game = ".";
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--game" && i + 1 < argc) {
      game = argv[++i];
    } else if (a.size() > 1 && a[0] == '-') {
      files.clear();
      break;
    } else {
      files.push_back(a);
    }
  }
  if (files.empty()) {
    std::fprintf(stderr,
                 "usage: fxcheck [--game <folder>] <effect file or shader list>...\n"
                 "A shader list (%s) names effects relative to the game folder.\n",
                 kShaderListFile);
    return 1;
  }
  bool ok = true;
  for (const std::string& f : files) {
    bool list = f.size() > 4 && SameNoCase(f.substr(f.size() - 4), ".sav");
    ok &= list ? CheckList(f, game) : CheckOne(f, f, game);
  }
  return ok ? 0 : 1;
}
