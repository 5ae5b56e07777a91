/*
 * Checks a lock file that lets one instance at a time run per folder, and the choice and vetting
 * of the folder it lies in. The tests compete for the lock within one process, from child
 * processes and against holders that exit or are killed. Only a lock that is really held gives a
 * refusal: where no lock file can be used, tryAcquire answers true.
 */
#include "platform/posix/InstanceLock.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using veloria::ensurePrivateFolder;
using veloria::InstanceLock;
using veloria::lockFolder;

namespace {

using veloria::test::inChild;

class InstanceLockTest : public ::testing::Test {
protected:
    // A fresh folder per case: a lock taken in this process is held until the process ends.
    fs::path freshFolder(const std::string& name) {
        const fs::path folder = m_folder / name;
        fs::create_directory(folder);
        return folder;
    }

    // m_folder is initialised from m_temp, so m_temp has to be declared first.
    veloria::test::TempFolder m_temp{"lock-test"};
    const fs::path& m_folder = m_temp.path();
};

TEST_F(InstanceLockTest, SecondInstanceIsRefusedWhileTheFirstHoldsTheLock) {
    InstanceLock first(m_folder);
    ASSERT_TRUE(first.tryAcquire());
    EXPECT_TRUE(first.tryAcquire()) << "asking again keeps the lock";
    InstanceLock second(m_folder);
    EXPECT_FALSE(second.tryAcquire());
    EXPECT_FALSE(inChild([&] { return InstanceLock(m_folder).tryAcquire(); }))
        << "another process is refused";
    // lstat does not follow links, so this describes the lock file itself. Only its owner may read
    // or write it.
    struct stat status {};
    ASSERT_EQ(lstat((m_folder / "veloria.lock").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(InstanceLockTest, LockIsFreeAgainOnceTheHolderIsGone) {
    for (const bool crash : {false, true}) {
        SCOPED_TRACE(crash ? "holder killed" : "holder ended");
        const fs::path folder = freshFolder(crash ? "killed" : "ended");
        // Two pipes keep the processes in step: the child reports its result on fromHolder, then
        // blocks on toHolder until the parent releases or kills it.
        int toHolder[2];
        int fromHolder[2];
        ASSERT_EQ(pipe(toHolder), 0);
        ASSERT_EQ(pipe(fromHolder), 0);
        const pid_t holder = fork();
        if (holder == 0) {
            // The temporary InstanceLock is destroyed at the end of this statement, yet the parent
            // still expects to be refused below: the lock belongs to the process and not to the
            // object.
            char answer = InstanceLock(folder).tryAcquire() ? 'y' : 'n';
            (void)!write(fromHolder[1], &answer, 1);
            (void)!read(toHolder[0], &answer, 1);
            // _exit ends the child at once, so it neither runs on into the parent's checks nor
            // destroys the fixture and its temporary folder.
            _exit(0);
        }
        char answer = 0;
        // Blocks until the child has answered, so the refusal below is not tested before the lock
        // is taken.
        ASSERT_EQ(read(fromHolder[0], &answer, 1), 1);
        EXPECT_EQ(answer, 'y');
        EXPECT_FALSE(InstanceLock(folder).tryAcquire()) << "held by the child";
        if (crash) {
            kill(holder, SIGKILL);
        } else {
            (void)!write(toHolder[1], "x", 1);
        }
        // Once the child has been reaped its descriptors are closed, so the next attempt does not
        // race with its end.
        waitpid(holder, nullptr, 0);
        EXPECT_TRUE(InstanceLock(folder).tryAcquire());
        for (const int fd : {toHolder[0], toHolder[1], fromHolder[0], fromHolder[1]}) {
            close(fd);
        }
    }
}

// Neither of these can guard the instance; the saver must still start, and nothing may be followed.
TEST_F(InstanceLockTest, PlantedLinkOrFifoIsNotUsed) {
    const fs::path linked = freshFolder("link");
    fs::create_symlink(linked / "target", linked / "veloria.lock");
    EXPECT_TRUE(InstanceLock(linked).tryAcquire());
    EXPECT_FALSE(fs::exists(linked / "target")) << "the link's target must not be created";
    EXPECT_TRUE(fs::is_symlink(linked / "veloria.lock"));

    const fs::path fifo = freshFolder("fifo");
    ASSERT_EQ(mkfifo((fifo / "veloria.lock").c_str(), 0600), 0);
    EXPECT_TRUE(inChild([&] { return InstanceLock(fifo).tryAcquire(); })) << "must answer, not hang";
}

TEST_F(InstanceLockTest, FolderThatCannotHoldALockCountsAsNoOtherInstance) {
    EXPECT_TRUE(InstanceLock(m_folder / "missing").tryAcquire());
}

TEST(InstanceLockFolderTest, RuntimeFolderOnlyWhenAbsolute) {
    // An absolute path is used as it stands. A relative, empty or null one falls back to a folder
    // named after the user number, so 1000 gives /tmp/veloria-1000.
    EXPECT_EQ(lockFolder("/run/user/1000", 1000), fs::path("/run/user/1000"));
    EXPECT_EQ(lockFolder("run/user/1000", 1000), fs::path("/tmp/veloria-1000"));
    EXPECT_EQ(lockFolder("", 1000), fs::path("/tmp/veloria-1000"));
    EXPECT_EQ(lockFolder(nullptr, 0), fs::path("/tmp/veloria-0"));
}

// prepare builds what stands at the path before the check, and doing nothing leaves the path
// missing.
struct FolderCase {
    const char* label;
    std::function<void(const fs::path&)> prepare;
    uid_t ownerOffset; // checked against an owner this far from ours
    bool accepted;
};

TEST_F(InstanceLockTest, PrivateFolderCheckRefusesWhatOthersCouldControl) {
    // The mode is set by chmod because the umask clears bits at creation: under 022 a folder meant
    // to be 0777 would come out as 0755 and be accepted.
    const auto folderWithMode = [](mode_t mode) {
        return [mode](const fs::path& path) {
            fs::create_directory(path);
            chmod(path.c_str(), mode);
        };
    };
    const FolderCase cases[] = {
        {"missing folder is created", [](const fs::path&) {}, 0, true},
        {"own 0700 folder", folderWithMode(0700), 0, true},
        {"own 0755 folder", folderWithMode(0755), 0, true},
        {"group-writable folder", folderWithMode(0770), 0, false},
        {"world-writable folder", folderWithMode(0777), 0, false},
        {"folder of another user", folderWithMode(0700), 1, false},
        {"link to an own 0700 folder",
         [this](const fs::path& path) {
             fs::create_directory(m_folder / "real");
             chmod((m_folder / "real").c_str(), 0700);
             fs::create_symlink(m_folder / "real", path);
         },
         0, false},
        {"regular file", [](const fs::path& path) { close(creat(path.c_str(), 0600)); }, 0, false},
    };
    int index = 0;
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path path = m_folder / ("veloria-" + std::to_string(index++));
        c.prepare(path);
        // Giving a folder away needs privileges, so the expected owner is shifted instead: with
        // offset 1 our own folder is judged as if the user with the next number should own it.
        EXPECT_EQ(ensurePrivateFolder(path, geteuid() + c.ownerOffset), c.accepted);
    }
    // veloria-0 belongs to the first case, whose prepare does nothing, so the check itself created
    // this folder. That case must stay first.
    struct stat status {};
    ASSERT_EQ(lstat((m_folder / "veloria-0").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "a folder we create is private";
}

} // namespace
