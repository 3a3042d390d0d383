// SPDX-License-Identifier: MIT
// Saves survive a power cut right after their confirmation: the file system of a small ext4
// image is stopped without writing its journal, as a cut would stop it, then mounted again.
// Needs root, a free loop device and mkfs.ext4; skipped with a message elsewhere.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "files/bin.h"
#include "files/bsv.h"
#include "files/file_test_support.h"

namespace fs = std::filesystem;

namespace {

// The file systems' shutdown request, and its way that drops what the journal has not written.
constexpr unsigned long fileSystemShutdown = _IOR('X', 125, std::uint32_t);
constexpr std::uint32_t withoutJournalFlush = 2;

bool quietly(const std::string& command) { return std::system((command + " >/dev/null 2>&1").c_str()) == 0; }

class PowerCutTest : public HeadlessTest {
protected:
    void SetUp() override {
        HeadlessTest::SetUp();
        if (::geteuid() != 0) GTEST_SKIP() << "a power cut needs root to mount a file system of its own";
        image = folder + "/disk.img";
        mountPoint = folder + "/disk";
        fs::create_directory(mountPoint);
        if (!quietly("truncate -s 32M " + image) || !quietly("mkfs.ext4 -q -F " + image))
            GTEST_SKIP() << "no mkfs.ext4 to make the file system with";
        FILE* attach = ::popen(("losetup -f --show " + image + " 2>/dev/null").c_str(), "r");
        char line[256] = {};
        if (attach && std::fgets(line, sizeof line, attach)) device = std::string(line, std::strcspn(line, "\n"));
        if (attach) ::pclose(attach);
        if (device.empty()) GTEST_SKIP() << "no free loop device for the file system";
        if (!mountDisk()) GTEST_SKIP() << "the ext4 image cannot be mounted here";
        prepareEditor();
    }

    void TearDown() override {
        fs::current_path(folder);
        if (mounted) ::umount2(mountPoint.c_str(), MNT_DETACH);
        if (!device.empty()) quietly("losetup -d " + device);
        HeadlessTest::TearDown();
    }

    bool mountDisk() {
        // Without noauto_da_alloc ext4 writes a file renamed over another by itself, and would
        // hide a save that left out its own sync.
        mounted = ::mount(device.c_str(), mountPoint.c_str(), "ext4", 0, "noauto_da_alloc") == 0;
        if (mounted) fs::current_path(mountPoint);
        return mounted;
    }

    // Stops the file system as a power cut would, and mounts what the disk kept.
    void cutThePowerAndStartAgain() {
        int fd = ::open(".", O_RDONLY | O_DIRECTORY);
        ASSERT_GE(fd, 0);
        std::uint32_t how = withoutJournalFlush;
        ASSERT_EQ(::ioctl(fd, fileSystemShutdown, &how), 0) << "the file system cannot be shut down";
        ::close(fd);
        fs::current_path(folder);
        ASSERT_EQ(::umount(mountPoint.c_str()), 0);
        mounted = false;
        ASSERT_TRUE(mountDisk());
    }

    std::string image, mountPoint, device;
    bool mounted = false;
};

}  // namespace

TEST_F(PowerCutTest, ConfirmedSavesAreOnTheDiskAfterACut) {
    writeFile("hus.BSV", "old picture");
    writeFile("hus.PAL", std::string(768, 'o'));
    writeFile("hus.BIN", "old bin");
    ::sync();
    for (int side : {3, 5, 7}) {
        paintTestPicture(side, side);
        auto bsv = runConfirmedSave([] { saveBsv("hus"); });
        ASSERT_EQ(bsv.ending, headless::Ending::returned) << describe(bsv);
        auto bin = runConfirmedSave([] { saveBin("hus"); });
        ASSERT_EQ(bin.ending, headless::Ending::returned) << describe(bin);
        cutThePowerAndStartAgain();
        EXPECT_EQ(readFile("hus.BSV").size(), static_cast<std::size_t>(side * side + 11)) << side;
        EXPECT_EQ(readFile("hus.PAL"), std::string(state.work.palette.begin(), state.work.palette.end())) << side;
        std::string binFile = readFile("hus.BIN");
        EXPECT_EQ(binFile.size(), static_cast<std::size_t>(side * side + 772)) << side;
        EXPECT_EQ(binFile.substr(std::min<std::size_t>(binFile.size(), 768), 2), bytesOf({side, 0})) << side;
        for (const auto& entry : fs::directory_iterator("."))
            EXPECT_FALSE(entry.path().filename().string().starts_with(".vorpel-tmp-")) << entry.path();
    }
}
