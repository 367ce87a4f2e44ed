#pragma once

#include "game/form_services.h"

// Loading a picture file and putting it on view, the step every sequence
// repeats. A file that cannot be read leaves the control with the picture it
// had, and the handler goes on.
inline void LoadTilePicture(FormServices& services, int tile, const char* fileName) {
    services.SetTilePicture(Tile(tile), services.LoadPictureFile(fileName));
}

inline void LoadWindowPicture(FormServices& services, const char* fileName) {
    services.SetWindowPicture(services.LoadPictureFile(fileName));
}
