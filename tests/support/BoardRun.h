// Runs a build of the program headless straight into a match and reads back what it drew and
// logged: the check that a copied or installed program found its whole data folder.
#pragma once

#include "tests/support/CommandRun.h"

#include "platform/media/PngCodec.h"
#include "platform/render/Texture2D.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>

struct BoardRun {
    CommandRun run; // stdout and stderr together
    Texture2D shot{1, 1};
    bool drawn = false;
    std::string widgets; // the --ui-dump of the last frame
};

// program: the command that starts the game (it runs from `folder`, which also takes the
// screenshot and the private data folder); extra: more flags.
inline BoardRun RunToBoard(const std::string& program, const std::string& folder,
                           const std::string& extra = "")
{
    BoardRun board;
    std::string shot = folder + "/board.png", dump = folder + "/widgets.json";
    board.run = RunCommand("cd '" + folder + "' && " + program +
                           " --headless --frames 60 --fixed-dt 0.016 --lang English"
                           " --new-match Ann,Bob --data-dir '" +
                           folder + "/data' --screenshot '" + shot + "' --ui-dump '" + dump + "' " +
                           extra + " 2>&1");
    std::ifstream widgets(dump);
    board.widgets.assign(std::istreambuf_iterator<char>(widgets), {});
    std::ifstream in(shot, std::ios::binary);
    std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), {}};
    board.drawn = PngCodec::Decode(png, board.shot);
    return board;
}

// The board, drawn with its labels: nothing was missing (a missing phrase, font, board or
// dictionary logs an error) and the picture is the many-coloured board, not a blank frame.
inline void ExpectBoardWithPhrases(const BoardRun& board)
{
    EXPECT_EQ(board.run.exitCode, 0) << board.run.output;
    EXPECT_EQ(board.run.output.find("[error]"), std::string::npos) << board.run.output;
    EXPECT_EQ(board.run.output.find("[warning]"), std::string::npos) << board.run.output;
    // The board's scene, its dice button captioned with the player's name and a phrase.
    EXPECT_NE(board.widgets.find("\"scene\": \"Standard\""), std::string::npos) << board.widgets;
    EXPECT_NE(board.widgets.find("\"label\": \"Ann"), std::string::npos) << board.widgets;
    EXPECT_EQ(board.widgets.find("ERROR"), std::string::npos) << board.widgets;
    ASSERT_TRUE(board.drawn) << board.run.output;
    EXPECT_EQ(board.shot.width(), 1280);
    EXPECT_EQ(board.shot.height(), 720);
    std::set<uint32_t> colours;
    for (Color32 c : board.shot.pixels())
        colours.insert(static_cast<uint32_t>(c.r) << 16 | c.g << 8 | c.b);
    // Antialiased labels on coloured tiles give thousands; a blank or boxed frame a handful.
    EXPECT_GT(colours.size(), 2000u);
}
