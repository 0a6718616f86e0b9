#pragma once
// The game's memory as the proxy finds it in the game, for a benchmark process: without it
// the proxy would look for the game's records at the game's fixed addresses, which in any other
// program hold whatever that program put there.
namespace bench {
// A master object with the records behind it (an exterior, view distance 1000 everywhere,
// routines that do nothing), and the game locations resolved against it. After
// ResetProxyState, which forgets them.
void ResolveBenchWorld();
}  // namespace bench
