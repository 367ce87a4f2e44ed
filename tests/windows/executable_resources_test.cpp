// What turfwrath.exe holds as a Windows program: the GUI subsystem (no console window), the
// version information Explorer shows, the icon at every size the icon writer draws, each the
// very drawing of that size, and the manifest.

#include <gtest/gtest.h>
#include <windows.h>

#include <QFile>
#include <QImage>
#include <QString>
#include <set>
#include <string>

namespace {

const std::wstring kGame = QString::fromUtf8(TURFWRATH_GAME).toStdWString();

// The game's executable loaded as resources alone, never run.
class GameResources {
  public:
    GameResources()
        : m_module(LoadLibraryExW(kGame.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE)) {}
    ~GameResources() {
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
    }
    GameResources(const GameResources&) = delete;
    GameResources& operator=(const GameResources&) = delete;

    bool loaded() const { return m_module != nullptr; }

    // The bytes of one resource; empty where there is none.
    QByteArray bytes(const wchar_t* name, const wchar_t* type) const {
        const HRSRC found = FindResourceW(m_module, name, type);
        const HGLOBAL data = found != nullptr ? LoadResource(m_module, found) : nullptr;
        if (data == nullptr) {
            return {};
        }
        return QByteArray(static_cast<const char*>(LockResource(data)),
                          static_cast<qsizetype>(SizeofResource(m_module, found)));
    }

  private:
    HMODULE m_module;
};

TEST(ExecutableResourcesTest, IsAGuiProgramWithoutAConsoleWindow) {
    QFile file(QString::fromStdWString(kGame));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray image = file.read(4096);
    IMAGE_DOS_HEADER dos;
    std::memcpy(&dos, image.constData(), sizeof dos);
    ASSERT_EQ(dos.e_magic, IMAGE_DOS_SIGNATURE);
    IMAGE_NT_HEADERS64 headers;
    std::memcpy(&headers, image.constData() + dos.e_lfanew, sizeof headers);
    ASSERT_EQ(headers.Signature, IMAGE_NT_SIGNATURE);
    EXPECT_EQ(headers.FileHeader.Machine, IMAGE_FILE_MACHINE_AMD64);
    EXPECT_EQ(headers.OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);
}

TEST(ExecutableResourcesTest, VersionInformationNamesTheGameItsMakersAndItsVersion) {
    DWORD unused = 0;
    const DWORD size = GetFileVersionInfoSizeW(kGame.c_str(), &unused);
    ASSERT_GT(size, 0u);
    std::string block(size, '\0');
    ASSERT_TRUE(GetFileVersionInfoW(kGame.c_str(), 0, size, block.data()));
    const auto text = [&block](const wchar_t* name) {
        const std::wstring key = std::wstring(L"\\StringFileInfo\\040904B0\\") + name;
        wchar_t* value = nullptr;
        UINT length = 0;
        if (!VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&value), &length)) {
            return std::string("(none)");
        }
        return QString::fromWCharArray(value).toStdString();
    };
    EXPECT_EQ(text(L"ProductName"), "Turfwrath");
    EXPECT_EQ(text(L"FileDescription"), "Turfwrath");
    EXPECT_EQ(text(L"CompanyName"), "The Turfwrath team");
    EXPECT_EQ(text(L"ProductVersion"), TURFWRATH_VERSION);
    EXPECT_EQ(text(L"OriginalFilename"), "turfwrath.exe");
    EXPECT_NE(text(L"LegalCopyright").find("The Turfwrath team"), std::string::npos);

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const QStringList parts = QStringLiteral(TURFWRATH_VERSION).split(QLatin1Char('.'));
    const auto part = [&parts](int i) { return i < parts.size() ? parts[i].toUInt() : 0u; };
    EXPECT_EQ(fixed->dwFileVersionMS, (part(0) << 16) | part(1));
    EXPECT_EQ(fixed->dwFileVersionLS, (part(2) << 16) | part(3));
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(text(L"FileVersion"), QStringLiteral("%1.%2.%3.%4")
                                        .arg(part(0))
                                        .arg(part(1))
                                        .arg(part(2))
                                        .arg(part(3))
                                        .toStdString());
}

// The icon group Qt's windows take their icon from (IDI_ICON1), one entry for each size the
// icon writer draws; each entry shows that size's drawing, pixel for pixel.
TEST(ExecutableResourcesTest, IconHoldsEveryDrawnSizeAsDrawn) {
    const GameResources game;
    ASSERT_TRUE(game.loaded());
    const QByteArray group = game.bytes(L"IDI_ICON1", MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
    ASSERT_GE(group.size(), 6);
    const auto field16 = [&group](qsizetype at) {
        return static_cast<unsigned>(static_cast<unsigned char>(group[at])) |
               static_cast<unsigned>(static_cast<unsigned char>(group[at + 1])) << 8;
    };
    const unsigned count = field16(4);
    ASSERT_EQ(group.size(), 6 + 14 * static_cast<qsizetype>(count));
    std::set<int> sizes;
    for (unsigned i = 0; i < count; ++i) {
        const qsizetype entry = 6 + 14 * static_cast<qsizetype>(i);
        const int side = static_cast<unsigned char>(group[entry]);
        const int size = side == 0 ? 256 : side;
        SCOPED_TRACE(size);
        sizes.insert(size);
        const QByteArray picture =
            game.bytes(MAKEINTRESOURCEW(field16(entry + 12)), MAKEINTRESOURCEW(3));  // RT_ICON
        const QImage shown = QImage::fromData(picture).convertToFormat(QImage::Format_ARGB32);
        const QImage drawn =
            QImage(QStringLiteral(TURFWRATH_ICON_DIR "/%1x%1/apps/org.turfwrath.Turfwrath.png")
                       .arg(size))
                .convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(drawn.isNull());
        EXPECT_EQ(shown, drawn);
    }
    EXPECT_EQ(sizes, std::set<int>({16, 22, 24, 32, 48, 64, 128, 256}));
}

TEST(ExecutableResourcesTest, ManifestAsksForThePlayersOwnRightsAndLongPaths) {
    const GameResources game;
    ASSERT_TRUE(game.loaded());
    const QByteArray manifest = game.bytes(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24));
    EXPECT_TRUE(manifest.contains("level=\"asInvoker\"")) << manifest.toStdString();
    EXPECT_TRUE(manifest.contains(">true</longPathAware>"));
    EXPECT_TRUE(manifest.contains("{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")) << "Windows 10";
}

}  // namespace
