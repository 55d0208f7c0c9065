#pragma once

// What the contrast window asks of the program around it, handed over in
// one place: an eyedropper of its own, apart from the main window's, so
// that a background picked from the screen never becomes the main colour;
// and the recent colours.

class JanelaContraste;

void ligaJanelaContraste(JanelaContraste *janela);
