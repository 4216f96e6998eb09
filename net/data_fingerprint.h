// data_fingerprint.h -- a fingerprint of the game data that every machine of a network game
// must share: the equipment database and the scenario folder's scenarios and maps.
//
// Every machine computes the same rules on its own files; machines whose files differ
// would drift apart without a word, so the session library refuses them at the join.
#pragma once

#include "platform/types.h"

constexpr int DATA_FINGERPRINT_SIZE = 16;

// Reads ZRequip.eqp from the program folder and every *.scn and *.map file of the scenario
// folder (names without regard to case, in name order). A missing file counts as empty.
void ComputeDataFingerprint(u8 out[DATA_FINGERPRINT_SIZE]);
