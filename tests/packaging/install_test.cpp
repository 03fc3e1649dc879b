// The installed tree, as `cmake --install` lays it under a DESTDIR: its files, the desktop
// entry and metainfo against their validators, the icons at every size, the completion.
#include <gtest/gtest.h>

#include <QImage>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "tests/support/temp_dir.h"

namespace nuvik::testing {
namespace {

namespace fs = std::filesystem;

// Runs one real install into a temporary directory, then checks the result through shell commands,
// a directory walk and decoded images. Shell hands each command's output and status back in a
// ShellRun, so a failed check can print what the tool said. The fixture's static directory and
// root are set before the first test and shared by the tests, so a file that a test creates has to
// stay outside root. The checks call zcat, desktop-file-validate, appstreamcli and bash, which
// must be on the path.
struct ShellRun {
    // What pclose returns: a wait status, not the bare exit code. 0 is a normal exit with 0; on
    // Linux an exit with 1 reads as 256.
    int status;
    std::string output;
};

// A shell command's exit status and what it printed on both outputs.
ShellRun Shell(const std::string& command)
{
    // The -1 stays if the pipe can't be opened, so a check for 0 fails then too.
    ShellRun run{-1, {}};
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr)
        return run;
    char buffer[4096];
    // Reads to the end before pclose, so the command never meets a closed pipe while it is still
    // writing. A short last block is appended with its own length n.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    run.status = ::pclose(pipe);
    return run;
}

class InstalledTree : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        // DESTDIR goes in front of the prefix, so /usr becomes usr inside the temporary directory
        // and the system's own /usr is not written.
        const ShellRun install = Shell("DESTDIR=" + dir->Path().string() +
                                       " '" NUVIK_CMAKE "' --install '" NUVIK_BUILD_DIR "' --prefix /usr");
        ASSERT_EQ(install.status, 0) << install.output;
        root = dir->Path() / "usr";
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    static inline TempDir* dir = nullptr;
    static inline fs::path root;
};

const std::string Id = NUVIK_APP_ID;

TEST_F(InstalledTree, HoldsTheProgramsAndTheirDesktopFiles)
{
    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (!entry.is_directory())
            files.insert(fs::relative(entry.path(), root).string());
    // Compared as whole sets, so an extra file fails just as a missing one does: whatever the
    // install gains must be listed here.
    std::set<std::string> expected = {
        "bin/nuvik",
        "bin/nuvikcode_project",
        "share/applications/" + Id + ".desktop",
        "share/metainfo/" + Id + ".metainfo.xml",
        "share/man/man1/nuvik.1.gz",
        "share/man/man1/nuvikcode_project.1.gz",
        "share/bash-completion/completions/nuvik",
        "share/doc/nuvik/copyright",
        "share/doc/nuvik/changelog.gz",
    };
    for (int size : {32, 48, 64, 128, 256})
        expected.insert("share/icons/hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps/" + Id +
                        ".png");
    EXPECT_EQ(files, expected);

    // Both programs answer from where they were installed; the manual pages are their help.
    const ShellRun help = Shell("'" + (root / "bin/nuvikcode_project").string() + "' --help");
    EXPECT_EQ(help.status, 0);
    // rfind from position 0 can match only at the start. As Shell merges both outputs, a message
    // printed before the help would fail this too.
    EXPECT_EQ(help.output.rfind("Aufruf: nuvikcode_project", 0), 0u) << help.output;
    for (const char* program : {"nuvik", "nuvikcode_project"}) {
        const ShellRun page =
            Shell("zcat '" + (root / "share/man/man1" / (std::string(program) + ".1.gz")).string() + "'");
        EXPECT_EQ(page.status, 0);
        EXPECT_NE(page.output.find(".TH " + QString(program).toUpper().toStdString()), std::string::npos)
            << page.output;
        // The page is searched as roff source, where this hyphen is written with a backslash.
        EXPECT_NE(page.output.find("NUVIK\\-Codierung"), std::string::npos);
        if (std::string(program) != "nuvik")
            continue;
        for (const char* command : {"clean", "count", "encode", "group", "decode", "map", "sheet", "stats", "table"}) {
            // The line break ends the match, so a longer heading that merely starts with the
            // command doesn't count.
            EXPECT_NE(page.output.find(std::string(".SS ") + command + "\n"), std::string::npos) << command;
        }
    }
}

TEST_F(InstalledTree, DesktopEntryAndMetainfoPassTheirValidators)
{
    const ShellRun desktop =
        Shell("desktop-file-validate '" + (root / "share/applications" / (Id + ".desktop")).string() + "'");
    EXPECT_EQ(desktop.status, 0) << desktop.output;
    // The validator can exit with 0 and still print warnings, so its output is searched as well.
    EXPECT_EQ(desktop.output.find("error"), std::string::npos) << desktop.output;
    EXPECT_EQ(desktop.output.find("warning"), std::string::npos) << desktop.output;
    const ShellRun metainfo = Shell("appstreamcli validate --no-net --pedantic '" +
                                    (root / "share/metainfo" / (Id + ".metainfo.xml")).string() + "'");
    EXPECT_EQ(metainfo.status, 0) << metainfo.output;
    EXPECT_NE(metainfo.output.find("Validation was successful."), std::string::npos) << metainfo.output;
}

TEST_F(InstalledTree, IconsShowTheSamePictureAtEverySize)
{
    const QImage small(QString::fromStdString((root / "share/icons/hicolor/32x32/apps" / (Id + ".png")).string()));
    // An image that fails to load has size 0x0, so this stops the test before any pixel is read.
    ASSERT_EQ(small.size(), QSize(32, 32));
    EXPECT_TRUE(small.hasAlphaChannel());
    EXPECT_EQ(qAlpha(small.pixel(0, 0)), 0);  // the olive background is transparent
    for (int size : {48, 64, 128, 256}) {
        SCOPED_TRACE(size);
        const std::string s = std::to_string(size);
        const QImage large(
            QString::fromStdString((root / ("share/icons/hicolor/" + s + "x" + s + "/apps") / (Id + ".png")).string()));
        ASSERT_EQ(large.size(), QSize(size, size));
        // Each pixel of the small picture, at the middle of its block in the large one.
        int differing = 0;
        // (2x + 1) * size / 64 is the block's middle in whole numbers: at size 48, x = 1 gives 144
        // / 64 = 2 and x = 31 gives 47, still inside.
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                differing += large.pixel((2 * x + 1) * size / 64, (2 * y + 1) * size / 64) != small.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

TEST_F(InstalledTree, BashCompletesCommandsOptionsAndFiles)
{
    const std::string script = (root / "share/bash-completion/completions/nuvik").string();
    // Calls the completion function with the variables bash would set; the last word is the one to
    // complete, so "nuvik en" gives COMP_CWORD 1. text.txt lies beside usr, outside the listed
    // tree. No suggestion prints as a bare line break.
    const auto complete = [&](const std::string& words) {
        return Shell("cd '" + dir->Path().string() + "' && touch text.txt && bash -c 'source \"" + script +
                     "\"; COMP_WORDS=(" + words +
                     "); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); _nuvik; echo \"${COMPREPLY[*]}\"'")
            .output;
    };
    EXPECT_EQ(complete("nuvik en"), "encode\n");
    EXPECT_EQ(complete("nuvik encode --"), "--groups --steps --encoding= --help --\n");
    // Bash by default splits words at "=", so the option, the sign and the value arrive as three
    // words.
    EXPECT_EQ(complete("nuvik count --encoding = c"), "cp1252\n");
    EXPECT_EQ(complete("nuvik decode te"), "text.txt\n");
    EXPECT_EQ(complete("nuvik table te"), "\n");  // table reads no file
    EXPECT_EQ(complete("nuvik sheet --paper = l"), "letter\n");
    EXPECT_EQ(complete("nuvik sheet -o te"), "text.txt\n");
}

}  // namespace
}  // namespace nuvik::testing
