// The game's connection to the X server.
#pragma once

// From now on a lost connection to the display (the server ended, a remote
// display dropped) ends the game at once: one line on stderr, status 1.
void vigiarConexao();
