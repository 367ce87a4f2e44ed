#pragma once

#include <string>

// Tells the player on stderr what went wrong, in an error message of one line that starts with
// "turfwrath: ". `what` is bytes, as file names are: what is valid UTF-8 is printed as it is,
// and every other byte as \xNN, like each control character (an escape sequence in a folder's
// name reaches no terminal); line breaks become spaces. Where nobody reads stderr any more (a
// closed pipe), the error message is lost and the game goes on.
void reportFailure(const std::string& what);
