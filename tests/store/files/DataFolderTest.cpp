/*
 * Pins where the data folder is: ORLENTA_DATA_DIR comes first, then Orlenta under XDG_DATA_HOME,
 * then Orlenta under .local/share in HOME. Path and Location give the same name, but Path also
 * creates the folder. The tests steer both through environment variables, which the whole process
 * shares.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "DataFolder.h"
#include "TestEnv.h"

namespace {

namespace fs = std::filesystem;

TEST(DataFolder, OwnVariableComesFirst) {
    TempEnv env;
    // Two levels are missing here, so Path has to create the parent as well.
    const fs::path own = env.Root() / "own" / "deeper";
    setenv("ORLENTA_DATA_DIR", own.c_str(), 1);
    EXPECT_EQ(DataFolder::Path(), own.string());
    EXPECT_TRUE(fs::is_directory(own));
    EXPECT_EQ(DataFolder::FilePath("Evnt.est"), (own / "Evnt.est").string());
}

TEST(DataFolder, LocationNamesTheSameFolderWithoutCreatingIt) {
    TempEnv env;
    const fs::path own = env.Root() / "not" / "yet";
    setenv("ORLENTA_DATA_DIR", own.c_str(), 1);
    EXPECT_EQ(DataFolder::Location(), own.string());
    // Looking at the upper level also catches a folder created only halfway.
    EXPECT_FALSE(fs::exists(env.Root() / "not"));
    unsetenv("ORLENTA_DATA_DIR");
    EXPECT_EQ(DataFolder::Location(), (env.Root() / "xdgdata" / "Orlenta").string());
    EXPECT_FALSE(fs::exists(env.Root() / "xdgdata"));
    EXPECT_EQ(DataFolder::Path(), DataFolder::Location());
    EXPECT_TRUE(fs::is_directory(env.Root() / "xdgdata" / "Orlenta"));
}

TEST(DataFolder, XdgDataHomeThenHome) {
    TempEnv env;
    unsetenv("ORLENTA_DATA_DIR");
    EXPECT_EQ(DataFolder::Path(), (env.Root() / "xdgdata" / "Orlenta").string());
    EXPECT_TRUE(fs::is_directory(env.Root() / "xdgdata" / "Orlenta"));

    const char* oldHome = std::getenv("HOME");
    // Copied before setenv, which may invalidate the pointer getenv gave.
    const std::string savedHome = oldHome ? oldHome : "";
    setenv("HOME", (env.Root() / "home").c_str(), 1);
    // The XDG rules treat an empty value as unset and ignore a relative one.
    for (const char* xdg : {"", "relative/path"}) {
        setenv("XDG_DATA_HOME", xdg, 1);
        EXPECT_EQ(DataFolder::Path(), (env.Root() / "home" / ".local" / "share" / "Orlenta").string()) << xdg;
    }
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DataFolder::Path(), (env.Root() / "home" / ".local" / "share" / "Orlenta").string());
    if (oldHome) setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
