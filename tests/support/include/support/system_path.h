#pragma once

// A path as the game's reader and picture folders take it (reader/picture_file.h), from the
// QString a test works with: on Linux the bytes of the file system's name; on Windows UTF-8,
// with Windows' backslashes (Qt gives forward slashes), as the game keeps Windows' names.

#include <QDir>
#include <QFile>
#include <QString>
#include <string>

// Whether the tests are of the Windows build, for a table's column of Windows' own paths.
#if defined(_WIN32)
inline constexpr bool kWindowsPaths = true;
#else
inline constexpr bool kWindowsPaths = false;
#endif

inline std::string systemPath(const QString& path) {
#if defined(_WIN32)
    return QDir::toNativeSeparators(path).toStdString();
#else
    return QFile::encodeName(path).toStdString();
#endif
}
