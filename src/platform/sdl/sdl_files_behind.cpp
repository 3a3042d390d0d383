// SPDX-License-Identifier: MIT
// Files written behind the program's back, in the window's back end: one writer thread takes the
// jobs in the order they came, and a job still waiting for a file gives way to a newer one for it.
#include <pthread.h>
#include <signal.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/files_behind.h"
#include "platform/folder.h"

namespace {

struct FileJob {
    std::string path;
    std::optional<std::vector<std::uint8_t>> bytes;  // none: the file is deleted
};

// Made once and never destroyed: the thread may still wait on it while the program's statics go.
struct FileWriter {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<FileJob> waiting;
    bool busy = false;  // the thread is doing a job it has taken
    bool failed = false;
};

FileWriter* writer = nullptr;

void doJobs() {
    std::unique_lock hold(writer->lock);
    for (;;) {
        writer->changed.wait(hold, [] { return !writer->waiting.empty(); });
        FileJob job = std::move(writer->waiting.front());
        writer->waiting.erase(writer->waiting.begin());
        writer->busy = true;
        hold.unlock();
        bool failed = job.bytes ? !replaceFile(job.path, *job.bytes, false, {.background = true}).empty() : false;
        if (!job.bytes) deleteFile(job.path);
        hold.lock();
        writer->busy = false;
        writer->failed = writer->failed || failed;
        writer->changed.notify_all();
    }
}

void handOver(FileJob job) {
    if (!writer) {
        writer = new FileWriter;
        // The signals stay with the program's own thread, whose polls and watchdog act on them.
        sigset_t all, before;
        sigfillset(&all);
        pthread_sigmask(SIG_BLOCK, &all, &before);
        std::thread(doJobs).detach();
        pthread_sigmask(SIG_SETMASK, &before, nullptr);
        // A program that ends by returning or by exit() still leaves its files complete.
        std::atexit(finishFilesBehind);
    }
    std::lock_guard hold(writer->lock);
    std::erase_if(writer->waiting, [&](const FileJob& old) { return old.path == job.path; });
    writer->waiting.push_back(std::move(job));
    writer->changed.notify_all();
}

}  // namespace

void writeFileBehind(const std::string& path, std::vector<std::uint8_t> bytes) { handOver({path, std::move(bytes)}); }

void deleteFileBehind(const std::string& path) { handOver({path, std::nullopt}); }

void finishFilesBehind() {
    if (!writer) return;
    std::unique_lock hold(writer->lock);
    writer->changed.wait(hold, [] { return writer->waiting.empty() && !writer->busy; });
}

bool fileBehindFailed() {
    if (!writer) return false;
    std::lock_guard hold(writer->lock);
    return std::exchange(writer->failed, false);
}
