// Name and version of the game.
#include "game/game_info.h"
