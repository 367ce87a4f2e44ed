// The picture folders on Windows (picture_folders_windows.h): the player's, then the
// executable's.
#include "qt/picture_folders_windows.h"

#include <windows.h>
// After windows.h, which it needs.
#include <shlobj.h>

#include <string>
#include <vector>

#include "reader/windows_names.h"
#include "report/failure_report.h"

PictureFolders pictureFolders(const std::string& executableFolder,
                              const std::string& playerFolder) {
    std::vector<std::string> candidates;
    for (const std::string* folder : {&playerFolder, &executableFolder}) {
        if (!folder->empty()) {
            candidates.push_back(*folder);
        }
    }
    return keepFirstOfEach(candidates);
}

PictureFolders pictureFolders(const std::string& executableFolder) {
    return pictureFolders(executableFolder, playerPicturesFolder());
}

std::string playerPicturesFolder() {
    wchar_t* folder = nullptr;
    const HRESULT result =
        SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_DEFAULT, nullptr, &folder);
    std::string name;
    const bool named = SUCCEEDED(result) && utf8FromWindowsName(folder, name);
    CoTaskMemFree(folder);  // given even where the call fails; null is let by
    if (!named) {
        reportFailure("cannot tell the player's local application data folder: " +
                      (SUCCEEDED(result)
                           ? std::string("its name is not Unicode text")
                           : windowsErrorMessage(static_cast<unsigned long>(result))) +
                      "; the pictures are looked for beside the game alone");
        return {};
    }
    return name + "\\Turfwrath\\pictures";
}
