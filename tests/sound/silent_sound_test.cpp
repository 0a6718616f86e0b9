// The silent sound objects and the mode the sound settings select.
#include <gtest/gtest.h>

#include "sound/silent_objects.h"
#include "sound/sound_settings.h"
#include "sound/sound_state.h"

// The last test calls this export directly, so the test program must link with a
// DirectSoundCreate8 of its own signature.
extern "C" HRESULT WINAPI DirectSoundCreate8(LPCGUID device, LPDIRECTSOUND8* out, LPUNKNOWN outer);

namespace {

// Runs each row against one shared buffer: the returned size is the requested byte count capped at
// 1048576, unless the entire-buffer flag asks for the whole block.
TEST(SilentSound, LockHandsOutTheScratchBlockWithinItsSize) {
  struct Case {
    DWORD bytes, flags, size;
  };
  // The flag overrides the count, so 4096 with it gives 1048576. One byte above the cap and the
  // largest DWORD both come back as 1048576, and a request for zero stays zero.
  const Case cases[] = {{4096, 0, 4096}, {4096, DSBLOCK_ENTIREBUFFER, 1048576}, {1048576, 0, 1048576},
                        {1048577, 0, 1048576}, {0xFFFFFFFF, 0, 1048576}, {0, 0, 0}};
  for (const Case& c : cases) {
    void* first = nullptr;
    // The outputs start with values Lock must replace: a non-null second pointer and sizes of 1.
    // If it left them alone, the checks below would fail.
    void* second = &first;
    DWORD firstSize = 1, secondSize = 1;
    ASSERT_EQ(silentSoundBuffer.Lock(0, c.bytes, &first, &firstSize, &second, &secondSize, c.flags), DS_OK);
    EXPECT_EQ(first, silentScratch);
    EXPECT_EQ(firstSize, c.size) << c.bytes;
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(secondSize, 0u);
  }
  void* first = nullptr;
  DWORD size = 0;
  EXPECT_EQ(silentSoundBuffer.Lock(0, 16, &first, &size, nullptr, nullptr, 0), DS_OK) << "no second part asked";
  // Writes the last byte granted, index 15 for a size of 16, so a scratch block that could not be
  // written would stop the test here.
  static_cast<BYTE*>(first)[size - 1] = 1;
}

// Walks through the DirectSound object, then its buffer, then the 3D interfaces reached from that
// buffer.
TEST(SilentSound, ObjectsAnswerWithoutPlayingOrCounting) {
  IDirectSound8* sound = &silentDirectSound8;
  // The answers are constants, not a count: the object goes on being used after Release has
  // returned 0, so its lifetime must not depend on references.
  EXPECT_EQ(sound->AddRef(), 1u);
  EXPECT_EQ(sound->Release(), 0u);
  IDirectSoundBuffer* buffer = nullptr;
  DSBUFFERDESC desc{};
  EXPECT_EQ(sound->CreateSoundBuffer(&desc, &buffer, nullptr), DS_OK);
  EXPECT_EQ(buffer, &silentSoundBuffer);
  IDirectSoundBuffer* copy = nullptr;
  // A duplicate is the same shared buffer, so callers holding both pointers hold one object.
  EXPECT_EQ(silentDirectSound.DuplicateSoundBuffer(buffer, &copy), DS_OK);
  EXPECT_EQ(copy, buffer);
  DWORD value = 99;
  EXPECT_EQ(sound->GetSpeakerConfig(&value), DS_OK);
  EXPECT_EQ(value, static_cast<DWORD>(DSSPEAKER_STEREO));
  EXPECT_EQ(sound->VerifyCertification(&value), DS_OK);
  EXPECT_EQ(value, 0u);
  // Starts non-null, so the null check proves that a refused query clears the caller's pointer.
  void* other = &value;
  EXPECT_EQ(silentDirectSound.QueryInterface(kIIDDirectSound8, &other), E_NOINTERFACE);
  EXPECT_EQ(other, nullptr) << "no interface, no pointer";

  // GetCaps and GetFormat report failure, while the position, volume and Play calls below succeed.
  EXPECT_EQ(buffer->GetCaps(nullptr), E_FAIL);
  EXPECT_EQ(buffer->GetFormat(nullptr, 0, nullptr), E_FAIL);
  LONG volume = 5;
  EXPECT_EQ(buffer->GetVolume(&volume), DS_OK);
  EXPECT_EQ(volume, 0);
  DWORD play = 5, write = 5;
  EXPECT_EQ(buffer->GetCurrentPosition(&play, &write), DS_OK);
  EXPECT_EQ(play + write, 0u);
  EXPECT_EQ(buffer->Play(0, 0, DSBPLAY_LOOPING), DS_OK);

  void* three = nullptr;
  ASSERT_EQ(buffer->QueryInterface(kIIDDirectSound3DBuffer, &three), DS_OK);
  // The cast picks the interface's own address inside the object, which is what a caller would use
  // after converting the void pointer back.
  EXPECT_EQ(three, static_cast<IDirectSound3DBuffer*>(&silent3DBuffer));
  ASSERT_EQ(buffer->QueryInterface(kIIDDirectSound3DListener, &three), DS_OK);
  EXPECT_EQ(three, static_cast<IDirectSound3DListener*>(&silent3DListener));
  EXPECT_EQ(buffer->QueryInterface(kIIDDirectSound8, &three), E_NOINTERFACE);
  // The 3D buffer refuses even its own interface id; the 3D interfaces are obtained through the
  // sound buffer.
  EXPECT_EQ(silent3DBuffer.QueryInterface(kIIDDirectSound3DBuffer, &three), E_NOINTERFACE);
}

TEST(SilentSound, ThreeDimensionalObjectsReportNeutralValues) {
  // The structure goes in zeroed, so the non-zero fields checked below were written by the call.
  DS3DBUFFER b{};
  EXPECT_EQ(silent3DBuffer.GetAllParameters(&b), DS_OK);
  EXPECT_EQ(b.dwSize, 4u);
  EXPECT_EQ(b.flMaxDistance, 1.0f);
  D3DVALUE distance = 5;
  silent3DBuffer.GetMaxDistance(&distance);
  EXPECT_EQ(distance, 1.0f);
  silent3DBuffer.GetMinDistance(&distance);
  EXPECT_EQ(distance, 0.0f);
  // Starts at ones, so a zero sum shows that the position was overwritten.
  D3DVECTOR v{1, 1, 1};
  silent3DBuffer.GetPosition(&v);
  EXPECT_EQ(v.x + v.y + v.z, 0.0f);

  DS3DLISTENER l{};
  EXPECT_EQ(silent3DListener.GetAllParameters(&l), DS_OK);
  EXPECT_EQ(l.dwSize, 4u);
  EXPECT_EQ(l.vOrientTop.z, 1.0f);
  D3DVECTOR front{1, 1, 1}, top{};
  EXPECT_EQ(silent3DListener.GetOrientation(&front, &top), DS_OK);
  EXPECT_EQ(front.x + front.y + front.z, 0.0f);
  EXPECT_EQ(top.z, 1.0f);
  // A null output is accepted here, unlike in GetCaps above.
  EXPECT_EQ(silent3DListener.GetDopplerFactor(nullptr), DS_OK);
}

TEST(SoundSettings, BytesSelectTheMode) {
  struct Case {
    SoundSettings s;
    SoundMode mode;
  };
  // A first byte of 1 wins over the others, as {1, 1, 1} is silent. Otherwise the second byte
  // selects sharing and the third selects version 8, and both together select one shared version 8
  // object.
  const Case cases[] = {
      {{0, 0, 0}, SoundMode::kForward},    {{1, 0, 0}, SoundMode::kSilent},     {{1, 1, 1}, SoundMode::kSilent},
      {{0, 1, 0}, SoundMode::kSharedEach}, {{0, 0, 1}, SoundMode::kForwardTo8}, {{0, 1, 1}, SoundMode::kShared8},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseSoundMode(c.s), c.mode);
}

TEST(SoundSettings, DirectSoundCreate8WithoutTheSystemFunctionIsAnError) {
  sound = SoundState{};
  // Marks a blank state as already set up, so the call meets a state in which no system function
  // has been stored.
  sound.setUpDone = true;
  IDirectSound8* out = nullptr;
  EXPECT_EQ(DirectSoundCreate8(nullptr, &out, nullptr), E_NOTIMPL);
  EXPECT_EQ(out, nullptr);
  // The state is global to the test program, so it is blanked again for the tests that follow.
  sound = SoundState{};
}

}  // namespace
