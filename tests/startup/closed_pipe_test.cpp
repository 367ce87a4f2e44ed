// An error message that nobody reads: the game's stderr is a pipe whose reader has gone (a
// launcher or a terminal that has closed, `turfwrath 2>&1 | head -2`). The message is lost and
// the game goes on.
#include <signal.h>
#include <sys/wait.h>

#include "folder_watch.h"
#include "scratch_game.h"

namespace {

constexpr std::chrono::seconds kBound(60);  // each wait here ends within a second or two

using ClosedPipeTest = ScratchGame;

TEST_F(ClosedPipeTest, FailureLinesToAPipeWithoutReaderAreLostAndTheGameGoesOn) {
    // Beside the game, no first title picture: Form_Load reports it before the window shows.
    // The second is no picture at all, reported at the title's first tick; the third is
    // looked for at the next.
    const std::string folder = at("bin");
    const std::string program = copyGameTo(folder);
    writeFile(folder + "/title 02.bmp", "GIF89a");
    writeFile(folder + "/title 03.bmp", "GIF89a");

    FolderWatch watch(folder);
    ASSERT_TRUE(watch.watching());
    ChildProcess game("turfwrath");
    game.start({program}, environment(),
               ChildStreams{ChildStream::null(), ChildStream::pipeWithoutReader()});

    EXPECT_TRUE(watch.waitForOpen("title 02.bmp", game, kBound))
        << "after the line about the first picture, " << game.describeEnd();
    EXPECT_TRUE(watch.waitForOpen("title 03.bmp", game, kBound))
        << "after the line about the second picture, " << game.describeEnd();
    ASSERT_TRUE(game.running()) << game.describeEnd();

    // It ends when it is told to, and not before.
    const std::optional<int> status = game.stop(SIGTERM, kBound);
    ASSERT_TRUE(status.has_value());
    EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGTERM) << game.describeEnd();
}

}  // namespace
