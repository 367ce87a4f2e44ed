#pragma once

#include <string>
#include <string_view>

// Tells the player on stderr what went wrong, in an error message of one line that starts with
// "turfwrath: ". `what` is bytes, as file names are: what is valid UTF-8 is printed as it is,
// and every other byte as \xNN, like each control character (an escape sequence in a folder's
// name reaches no terminal); line breaks become spaces. Where nobody reads stderr any more (a
// closed pipe), the error message is lost and the game goes on. On Windows, a program without
// a standard error (started from Explorer, or from a console, being a GUI program, with
// nothing redirected) sends its error messages to the debugger instead
// (writeFailureLine).
void reportFailure(const std::string& what);

// Writes `line`, an error message as reportFailure makes it with its line feed, where error
// messages go: stderr, and on Windows, where there is none (no handle, or one of no known
// type), the debugger's output (OutputDebugStringW, which DebugView shows). Never a file or a
// box of the game's own. Each system's half is a file of its own (failure_output_posix.cpp,
// failure_output_windows.cpp). A line of ASCII is written without taking memory, for where
// there is none left.
void writeFailureLine(std::string_view line) noexcept;
