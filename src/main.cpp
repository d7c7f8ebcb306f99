/*
 * Turns the command line into one of three outcomes: a fixed text on standard output, a refusal on
 * stderr, or a game run through Interface.
 */
#include <cstdio>
#include <cstring>

#include "Interface.h"

#ifndef SNACKIT_VERSAO
// Must be a string literal, since versao joins it to its neighbours at compile time; the fallback
// makes the first line "snackit ?".
#define SNACKIT_VERSAO "?"
#endif

// Answered as GNU programs answer, without starting the library: they need no display.
static const char* const ajuda =
    "Usage: snackit [--help | --version]\n"
    "A quiz game in Portuguese: an order ticket lists the ingredients of a\n"
    "sandwich; click, on a board of six sandwiches, the one they make.\n"
    "Played with the mouse alone; started without arguments.\n"
    "\n"
    "      --help     display this help and exit\n"
    "      --version  output version information and exit\n"
    "\n"
    "The window opens at the size the player left it, else at the desktop's\n"
    "scale (Xft.dpi, GDK_SCALE, the monitor), and can be resized and maximised.\n"
    "SNACKIT_ESCALA=1, 2 or 3 opens it at that scale of 800 x 600 instead.\n"
    "\n"
    "Exit status: 0 when the player leaves through the menu, 1 when a file of\n"
    "the game is missing or the window cannot open, 2 on a bad argument.\n"
    "See snackit(6) for where the game looks for its files and keeps the\n"
    "window's size.\n";

static const char* const versao =
    "snackit " SNACKIT_VERSAO
    "\n"
    "Copyright (C) 2026 The Snackit developers\n"
    "License: MIT for the code, CC BY 4.0 for the pictures and tunes.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

// 1 when standard output could not take the text (a full disk, a closed pipe).
static int escrever(const char* texto) {
    // fputs may only fill the buffer, so a write error can surface as late as the flush; the
    // result becomes the exit status.
    return std::fputs(texto, stdout) < 0 || std::fflush(stdout) != 0;
}

int main(int argc, char** argv) {
    // argc counts the program's name, so 2 means exactly one argument; "--help --version" gives 3
    // and is refused below.
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) return escrever(ajuda);
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) return escrever(versao);
    if (argc > 1) {
        std::fputs("Usage: snackit [--help | --version]\n", stderr);
        return 2;
    }
    Interface go;
    go.janela();
    // Any return from janela() counts as success, so a failure must end the process before
    // reaching here.
    return 0;
}
