#include "game/board/PerksController.h"
