// dossier.cpp -- the four dossier records.
#include "game/dossier.h"

#include <cstdio>
#include <cstring>

Dossier gDossiers[MAX_PLAYERS];

void ClearDossiers()
{
  std::memset(gDossiers, 0, sizeof gDossiers);
}

void SetDossierLeaderName(int player, const char* name)
{
  if (static_cast<unsigned>(player) >= MAX_PLAYERS || name == nullptr)
    return;
  std::snprintf(gDossiers[player].commanderName, DOSSIER_NAME_SIZE, "%.49s", name);
}
