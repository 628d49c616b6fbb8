// Reading the player's character out of a game client's memory.
#pragma once
