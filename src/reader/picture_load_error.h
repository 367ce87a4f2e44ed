#pragma once

#include <stdexcept>
#include <string>
#include <utility>

// How the picture reader refuses a file, naming it and the reason. It never reaches the game:
// the window's LoadPictureFile reports it and hands back a picture that is not loaded.
class PictureLoadError : public std::runtime_error {
  public:
    PictureLoadError(std::string path, std::string reason)
        : std::runtime_error("cannot load picture '" + path + "': " + reason),
          path_(std::move(path)),
          reason_(std::move(reason)) {}
    const std::string& path() const { return path_; }
    const std::string& reason() const { return reason_; }

  private:
    std::string path_;
    std::string reason_;
};
