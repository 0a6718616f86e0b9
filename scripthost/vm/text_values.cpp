/*
 * Maps strings to numeric handles and back, with equal strings sharing a handle until the lookup
 * is forgotten. Intern appends to storage and Text indexes into it, while attached buffers are
 * kept apart by handle range.
 */
#include "vm/text_values.h"

uint32_t TEXTTABLE::Intern(const std::string& text) {
  auto found = lookup_.find(text);
  if (found != lookup_.end()) return found->second;
  // Past this many texts the handles would run into the attached buffers' handles.
  if (storage_.size() >= kFirstAttachedHandle - kFirstHandle) return 0;
  storage_.push_back(text);
  uint32_t handle = kFirstHandle + static_cast<uint32_t>(storage_.size() - 1);
  lookup_[text] = handle;
  return handle;
}

void TEXTTABLE::Attach(uint32_t handle, const char* buffer) {
  if (handle < kFirstAttachedHandle) return;
  if (buffer) {
    attached_[handle] = buffer;
  } else {
    attached_.erase(handle);
  }
}

const char* TEXTTABLE::Text(uint32_t handle) const {
  if (handle >= kFirstAttachedHandle) {
    auto found = attached_.find(handle);
    return found == attached_.end() ? nullptr : found->second;
  }
  if (handle < kFirstHandle || handle - kFirstHandle >= storage_.size()) return nullptr;
  // Handle 0x8002 reads storage_[2]. Appending to a deque does not move its elements, so the
  // pointer survives later Intern calls, though not Release.
  return storage_[handle - kFirstHandle].c_str();
}

void TEXTTABLE::Release() {
  attached_.clear();
  lookup_.clear();
  storage_.clear();
}

TEXTTABLE& InternedTexts() {
  static TEXTTABLE table;
  return table;
}
