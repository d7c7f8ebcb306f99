# A lost WebGL context, then restored: the picture whole again within a second,
# on the menu and on the board, and the game clicked on after it.
snackit_web(contexto 240)
