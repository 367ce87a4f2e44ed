#include "ui/form1.h"

void Form1::LoadTile(int tile, const char* fileName) {
    services_.SetTilePicture(Tile(tile), services_.LoadPictureFile(fileName));
}

void Form1::LoadWindow(const char* fileName) {
    services_.SetWindowPicture(services_.LoadPictureFile(fileName));
}
