#include "engine/storage/data_folder_lock.hpp"

#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include "support/temp_folder.hpp"

namespace lk {
namespace {

using ::testing::HasSubstr;

/// What a second copy of the game would be told, or empty when it got the folder.
std::string refusal(const std::filesystem::path& folder) {
    try {
        const DataFolderLock second(folder);
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return {};
}

TEST(DataFolderLock, ASecondCopyIsRefusedWithTheFolderNamed) {
    const testing::TempFolder temp;
    const std::filesystem::path folder = temp / "data";
    {
        const DataFolderLock first(folder);
        EXPECT_TRUE(first.held());
        EXPECT_TRUE(std::filesystem::is_directory(folder));

        const std::string message = refusal(folder);
        EXPECT_THAT(message, HasSubstr("Another copy of the game is using the data folder"));
        EXPECT_THAT(message, HasSubstr(folder.string()));

        // A second copy is another process, which must be refused in just the same way.
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) _exit(refusal(folder).empty() ? 1 : 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another process got the locked folder";
    }
    EXPECT_EQ(refusal(folder), "") << "the folder stays locked after its lock is gone";

    DataFolderLock moved(folder);
    const DataFolderLock target = std::move(moved);
    EXPECT_TRUE(target.held());
    EXPECT_FALSE(refusal(folder).empty()) << "moving the lock released it";
}

}  // namespace
}  // namespace lk
