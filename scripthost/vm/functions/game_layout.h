#pragma once
// The game's data as the extension functions read it: its globals (relative to the image
// base), the records behind them, the pieces of game code the functions send the thread
// through, and the built-in script functions they start. Data of the one game build the
// extender serves; change them here together.
#include <cstdint>

#include "vm/game_addresses.h"

namespace game {

// Globals, image-base relative.
inline constexpr uint32_t kCurrentObject = 0x3CEBF4;      // the current reference's object record
inline constexpr uint32_t kReferenceMarker = 0x3A91C4;    // 16-bit; set when a function selects a reference
inline constexpr uint16_t kReferenceSelected = 0x010C;
inline constexpr uint32_t kVectorArgument = 0x3CEA48;     // three floats (a position)
inline constexpr uint32_t kSecondVectorArgument = 0x3CEB08;  // three floats (a rotation)
inline constexpr uint32_t kTextArgument = 0x3CE6F8;       // a zero-terminated text, or an object address
inline constexpr uint32_t kTextArgumentLength = 0x3CEBB8;
inline constexpr uint32_t kCountArgument = 0x3CEBB4;
inline constexpr uint32_t kWorldData = 0x3C67E0;          // address of the world-data record
inline constexpr uint32_t kViewData = 0x3C6CDC;           // address of the view-data record
// The interpreter frame's byte that tells the game a function selected a reference.
inline constexpr uint32_t kFrameReferenceSet = 0x23;
// The longest text the extender writes into the text argument, its zero included: the
// game's identifiers are read as 128 bytes, and nothing longer may spill into the globals
// that follow the buffer.
inline constexpr uint32_t kTextArgumentCapacity = 128;

// Game code the return-breakpoint functions send the thread through: the entry, and where
// the result is ready.
inline constexpr uint32_t kFindObject = 0xFE180, kFindObjectDone = 0xFE195;        // EAX: object or 0
inline constexpr uint32_t kFindReference = 0xFE06D, kFindReferenceDone = 0xFE081;  // EDX: reference or 0
inline constexpr uint32_t kFindPlayer = 0xFE05A, kFindPlayerDone = 0xFE068;        // EDX
inline constexpr uint32_t kHasEquippedDone = 0x107C54;  // ESI and EAX, inside the has-item-equipped function
inline constexpr uint32_t kPlaceAtDone = 0x109A94;      // ESI: the new reference, inside the place-at function

// The game's built-in script functions, by index.
inline constexpr uint16_t kGamePosition = 0x1004, kGamePositionCell = 0x1005, kGameStartCombat = 0x1019,
                          kGameAddItem = 0x10D4, kGameRemoveItem = 0x10D5, kGamePlaceAt = 0x10E6,
                          kGameTravel = 0x10F8, kGameHasItemEquipped = 0x1199;

// World-data record: the interior cell the player is in (0 outdoors), and the 3 x 3 grid of
// loaded exterior cells, nine addresses of {loaded flag, cell} entries, the centre at +20.
inline constexpr uint32_t kWorldInteriorCell = 172;
inline constexpr uint32_t kWorldGrid = 4, kWorldGridCentre = 20, kGridEntries = 9;
// View-data record: the reference the player looks at.
inline constexpr uint32_t kViewTarget = 232;

// Cell record.
inline constexpr uint32_t kCellRecordSize = 176;
inline constexpr uint32_t kCellName = 16, kCellActors = 52, kCellStatics = 68, kCellItems = 92;

// Reference record.
inline constexpr uint32_t kReferenceRecordSize = 96;
inline constexpr uint32_t kReferenceCellLink = 20, kCellLinkCell = 12, kReferenceNext = 32, kReferenceObject = 40,
                          kReferencePosition = 56, kReferenceAttachments = 68;

// Object record: the first 84 bytes hold what every type shares.
inline constexpr uint32_t kObjectRecordSize = 84;
inline constexpr uint32_t kObjectTag = 4, kObjectIdentifier = 44, kActorBase = 108;

// Attachments of a reference: {type, next node, data}.
inline constexpr uint32_t kAttachmentItemData = 6, kAttachmentActorData = 8;
inline constexpr uint32_t kItemDataCount = 0, kItemDataOwner = 4, kItemDataCondition = 12, kItemDataCharge = 16;
inline constexpr uint32_t kActorCombat = 236, kCombatTarget = 20, kActorAttributes = 600, kAttributeStride = 12,
                          kActorGold = 864;

// Texts read from the game are read as this many bytes and taken up to the first zero.
inline constexpr uint32_t kGameTextSize = 128;

// Type tags, four characters read as a little-endian word.
constexpr uint32_t Tag(const char (&t)[5]) {
  return static_cast<uint32_t>(static_cast<uint8_t>(t[0])) | static_cast<uint32_t>(static_cast<uint8_t>(t[1])) << 8 |
         static_cast<uint32_t>(static_cast<uint8_t>(t[2])) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(t[3])) << 24;
}

}  // namespace game
