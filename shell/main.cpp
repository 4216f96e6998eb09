// main.cpp -- the korvane program. The whole run is RunGame; it reads no command line.
#include "shell/startup.h"

int main()
{
    return RunGame();
}
