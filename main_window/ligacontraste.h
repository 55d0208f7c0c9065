#pragma once

// What the contrast window asks of the program around it, handed over in
// one place: a capture of its own, apart from the main window's, so
// that a background picked from the screen never becomes the main colour;
// the clipboard, read as the main window reads it; and the recent colours,
// the very list the swatch's menu offers.

class CoresRecentes;
class JanelaContraste;

// `recentes` must outlive `janela`.
void ligaJanelaContraste(JanelaContraste *janela, CoresRecentes &recentes);
