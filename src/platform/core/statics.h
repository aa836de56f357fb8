#pragma once
// Process-wide state (the game's static fields) registers how to return to its start values,
// so that tests and scripted runs can start from a fresh process state.
//
//   const bool reset = registerStaticReset("SaveItems", [] { SaveItems::resetStatics(); });

namespace gloam {

bool registerStaticReset(const char* owner, void (*reset)());
void resetAllStatics();

} // namespace gloam
