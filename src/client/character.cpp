#include "client/character.h"
