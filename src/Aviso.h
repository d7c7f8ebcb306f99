// A message box for the player who started the game from the desktop and sees
// no console.
#pragma once

// Shows an error box titled Snackit and waits until it is closed. The dialog
// add-on (and GTK behind it) is loaded only now, so a game that shows no box
// never pays for it, and one installed without it still runs. False when no box
// could be shown: the caller has already said it on stderr.
bool mostrarAviso(const char* cabecalho, const char* texto);
