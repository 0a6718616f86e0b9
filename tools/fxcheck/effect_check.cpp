/*
 * Predicts from an effect's text what the shader chain will bind to it, and turns that into
 * printable lines. CheckEffect parses the text and matches its parameters first against a table of
 * shared names, then, through CheckTextures, against numbered texture names. Both steps mark what
 * gets filled in one `bound` vector, indexed like fx.parameters. The closing scan reads that
 * vector to find sampled textures left empty, so it has to run last. FormatEffectReport works from
 * the finished report alone.
 */
#include "effect_check.h"

#include "d3dx8pure/effect_parser.h"
#include "graphics/shader_chain_messages.h"

namespace fxcheck {
namespace {

using d3dx8pure::EffectDescription;
using d3dx8pure::ParamType;

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// ParamType grows. A value without a case prints as "?".
const char* TypeName(ParamType t) {
  switch (t) {
    case ParamType::Dword: return "DWORD";
    case ParamType::Float: return "FLOAT";
    case ParamType::Vector: return "VECTOR";
    case ParamType::Matrix: return "MATRIX";
    case ParamType::Texture: return "TEXTURE";
    case ParamType::String: return "STRING";
  }
  return "?";
}

// A parameter the chain sets by name. `list` is a pointer to member that picks the report list the
// name goes into, and with it the setting under which the name is shown as bound.
struct Shared {
  const char* name;
  ParamType type;
  std::vector<std::string> EffectReport::*list;
};

// A name counts as bound only if the effect declares it with exactly the type given here.
// CheckEffect visits the rows in order, so this is also the order of names in the printed lists.
const Shared kShared[] = {
    {shader_names::kThisFrame, ParamType::Texture, &EffectReport::binds},
    {shader_names::kLastFrame, ParamType::Texture, &EffectReport::binds},
    {shader_names::kLastPass, ParamType::Texture, &EffectReport::binds},
    {shader_names::kLastShader, ParamType::Texture, &EffectReport::binds},
    {shader_names::kRcpRes, ParamType::Vector, &EffectReport::binds},
    {shader_names::kSinVar, ParamType::Vector, &EffectReport::frameBinds},
    {shader_names::kLinVar, ParamType::Vector, &EffectReport::frameBinds},
    {shader_names::kEyeVec, ParamType::Vector, &EffectReport::frameBinds},
    {shader_names::kEyePos, ParamType::Vector, &EffectReport::frameBinds},
    {shader_names::kSunVec, ParamType::Vector, &EffectReport::frameBinds},
    {shader_names::kSunCol, ParamType::Vector, &EffectReport::frameBinds},
    {shader_names::kSunAmb, ParamType::Vector, &EffectReport::frameBinds},
    {shader_names::kTickCount, ParamType::Dword, &EffectReport::frameBinds},
    {shader_names::kHdr, ParamType::Vector, &EffectReport::hdrBinds},
};

// A negative index gives 0, which FormatEffectReport prints without a line number.
int Line(const EffectDescription& fx, int param) { return param >= 0 ? fx.parameters[size_t(param)].line : 0; }

// The effect's own textures, as the chain reads them: texname1, texname2, ... up to the
// first that is not a string.
void CheckTextures(const EffectDescription& fx, EffectReport& r, std::vector<bool>& bound,
                   const std::function<bool(const std::string&)>& textureExists) {
  const std::string prefix = shader_names::kTextureNamePrefix;
  unsigned n = 1;
  // Leaves n at the first number that was not accepted; the scan for unread names further down
  // depends on that value.
  for (;; ++n) {
    std::string nameParam = prefix + std::to_string(n);
    int p = fx.FindParameter(nameParam);
    if (p < 0) break;
    const auto& param = fx.parameters[size_t(p)];
    if (param.type != ParamType::String) {
      r.warnings.push_back({param.line, nameParam + " is a " + TypeName(param.type) +
                                            ", not a STRING: the chain stops looking for textures here"});
      break;
    }
    std::string texture = shader_names::kTexturePrefix + std::to_string(n);
    std::string path = std::string(kShaderTextureFolder) + param.text;
    int target = fx.FindParameter(texture);
    // A number ends in one outcome: path length is tested first, then the target, then the file,
    // and only the last branch marks the target as bound. A texture that fails here is therefore
    // warned about again in CheckEffect if the chain's technique samples it. The length includes
    // the folder, and a path of exactly the limit passes. An empty `textureExists` skips the file
    // test.
    if (path.size() > kMaxShaderTexturePath) {
      r.warnings.push_back({param.line, "the path " + path + " is longer than " +
                                            std::to_string(kMaxShaderTexturePath) + " characters: " + texture +
                                            " is not loaded"});
    } else if (target < 0 || fx.parameters[size_t(target)].type != ParamType::Texture) {
      r.warnings.push_back({param.line, nameParam + " names " + path + " but the effect has no TEXTURE " + texture +
                                            " to receive it"});
    } else if (textureExists && !textureExists(path)) {
      r.warnings.push_back({param.line, path + " is not there: " + texture + " stays unset"});
    } else {
      r.textures.push_back(texture + " from " + path);
      bound[size_t(target)] = true;
    }
  }
  // Names after a gap are never read.
  for (const auto& param : fx.parameters) {
    if (param.name.compare(0, prefix.size(), prefix) != 0 || param.name.size() == prefix.size()) continue;
    std::string digits = param.name.substr(prefix.size());
    // Only numbers without a leading zero can equal a name built with std::to_string, so texname01
    // is ignored. The limit of nine digits keeps std::stoul in range even where unsigned long has
    // 32 bits.
    if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0' || digits.size() > 9) continue;
    // With texname1, texname2 and texname4 the loop above stops at n = 3, and 4 > 3 is reported. A
    // texname3 of the wrong type also stops it at 3 but gets no second warning, since 3 > 3 is
    // false.
    if (std::stoul(digits) > n) {
      r.warnings.push_back({param.line, param.name + " is never read: the chain stops at " + prefix + std::to_string(n)});
    }
  }
}

}  // namespace

EffectReport CheckEffect(std::string_view text, const std::string& fileName,
                         const std::function<bool(const std::string&)>& textureExists) {
  EffectReport r;
  d3dx8pure::EffectParseResult parsed = d3dx8pure::ParseEffect(text, fileName);
  // After a parse failure only `loaderError` is filled, and `ok` keeps its initial false.
  if (!parsed.ok) {
    r.loaderError = parsed.error;
    return r;
  }
  r.ok = true;
  const EffectDescription& fx = parsed.effect;
  for (const auto& t : fx.techniques) {
    r.techniques.push_back(t.name + " (" + std::to_string(t.passes.size()) +
                           (t.passes.size() == 1 ? " pass)" : " passes)"));
  }
  int chainTechnique = fx.FindTechnique(kShaderTechnique);
  if (fx.techniques.empty()) {
    r.warnings.push_back({0, "no technique: the chain draws nothing for this effect"});
  } else if (chainTechnique < 0) {
    r.warnings.push_back({0, std::string("no technique ") + kShaderTechnique + ": the chain selects " +
                                 kShaderTechnique + " and falls back on the effect's first valid technique"});
  }

  std::vector<bool> bound(fx.parameters.size(), false);
  for (const Shared& s : kShared) {
    int p = fx.FindParameter(s.name);
    if (p < 0) continue;
    const auto& param = fx.parameters[size_t(p)];
    if (param.type != s.type) {
      r.warnings.push_back({param.line, std::string(s.name) + " is a " + TypeName(param.type) + "; the chain sets it as a " +
                                            TypeName(s.type) + ", so it keeps its initial value"});
      continue;
    }
    (r.*(s.list)).push_back(s.name);
    bound[size_t(p)] = true;
  }
  CheckTextures(fx, r, bound, textureExists);

  // Textures the chain's technique samples that nothing fills.
  if (chainTechnique >= 0) {
    // The size test below treats a parameter past the end of this list as unused. Without the
    // chain's technique there is no list to consult, and the scan is skipped.
    const auto& uses = fx.techniques[size_t(chainTechnique)].usesParameter;
    for (size_t i = 0; i < fx.parameters.size(); ++i) {
      if (i < uses.size() && uses[i] && fx.parameters[i].type == ParamType::Texture && !bound[i]) {
        r.warnings.push_back({Line(fx, int(i)), "texture " + fx.parameters[i].name + " is used by " + kShaderTechnique +
                                                     " but the chain binds nothing to it"});
      }
    }
  }
  return r;
}

std::string FormatEffectReport(const std::string& fileName, const EffectReport& r) {
  // The loader's message already carries the file name and line, so neither is added here.
  if (!r.ok) return r.loaderError + "\n";
  std::string out;
  auto join = [](const std::vector<std::string>& v) {
    std::string s;
    for (const std::string& item : v) s += (s.empty() ? "" : ", ") + item;
    return s;
  };
  out += fileName + ": techniques: " + (r.techniques.empty() ? "none" : join(r.techniques)) + "\n";
  out += fileName + ": binds: " + (r.binds.empty() ? "nothing" : join(r.binds)) + "\n";
  if (!r.frameBinds.empty()) out += fileName + ": binds each frame with shaderVariables on: " + join(r.frameBinds) + "\n";
  if (!r.hdrBinds.empty()) out += fileName + ": binds with hdrVariable on: " + join(r.hdrBinds) + "\n";
  if (!r.textures.empty()) out += fileName + ": loads: " + join(r.textures) + "\n";
  for (const Finding& w : r.warnings) {
    out += fileName + (w.line ? "(" + std::to_string(w.line) + ")" : std::string()) + ": warning: " + w.text + "\n";
  }
  return out;
}

}  // namespace fxcheck
