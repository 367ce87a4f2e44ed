#pragma once

#include <string>

// Tells the player on stderr, in one line that starts with "turfwrath: ",
// what went wrong; line breaks inside `what` become spaces.
void reportFailure(const std::string& what);
