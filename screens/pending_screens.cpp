// pending_screens.cpp -- empty stand-ins for the screens not built yet: each screen's
// engineer deletes its routines here when the screen lands.
#include "screens/pending_screens.h"

#include "shell/pending.h"


