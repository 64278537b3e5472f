// Run-wide state that lives outside every world: the game's static flags, counters and events.
// The engine knows none of it; each folder of the game that keeps some registers one reset
// here, and every new world runs them all before anything of it is built, so a test, a second
// scene chain or a restarted game never inherits the flags of the run before.
#pragma once

namespace engine {

using RunStateReset = void (*)();

// Registers `reset` once (a second registration of the same function is ignored); true, so a
// folder can register from the initialiser of an inline variable in the header its state is in.
bool AddRunStateReset(RunStateReset reset);
// Runs every registered reset, in the order they were registered.
void ResetRunState();

}  // namespace engine
