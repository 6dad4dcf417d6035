#pragma once

namespace app {

// Runs a small scene for a few seconds of virtual time and prints what happened.
// Proves the frame loop (updates, routines, tweens, sequences, pools) without a window.
int RunHeadlessDemo();

}  // namespace app
