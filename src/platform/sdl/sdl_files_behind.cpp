// SPDX-License-Identifier: MIT
// Files written behind the program's back, in the window's back end: a writer thread takes the
// jobs in the order they came, and a job still waiting for a file gives way to a newer one for
// it; a second thread syncs the folders the writer gave new names in.
//
// A file is replaced in two syncs: its new contents under a temporary name, then, after the
// rename, the folder that holds the name. A kill takes only what the renames have not yet
// replaced, so the writer goes on to the next file as soon as it has renamed one, while the
// folder is synced beside it: on a slow disk the file on the disk then lags the work by a sync
// and the wait for the next hand-over, not by two syncs and the wait for a free writer.
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "platform/file_access.h"
#include "platform/files_behind.h"
#include "platform/folder.h"
#include "platform/regular_files.h"

namespace {

struct FileJob {
    std::string path;
    std::optional<std::vector<std::uint8_t>> bytes;  // none: the file is deleted
};

// A name given or taken in a folder, not yet synced; a write's outcome waits for it.
struct FolderToSync {
    std::string folder;
    std::optional<std::string> written;  // the file whose write it finishes; none for a deletion
};

// Made once and never destroyed: the threads may still wait on it while the program's statics go.
struct FileWriter {
    std::mutex lock;
    std::condition_variable changed;
    std::vector<FileJob> waiting;
    bool busy = false;  // the writer is doing a job it has taken
    std::vector<FolderToSync> toSync;
    bool syncing = false;  // the syncer is syncing folders it has taken
    std::vector<FileBehindOutcome> outcomes;
};

FileWriter* writer = nullptr;

// Replaces the file as replaceFile does, in the background, but leaves its folder to the syncer.
std::string replaceLeavingFolder(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FileToSave file{path, bytes, false};
    SaveRules rules;
    rules.syncFolders = false;
    rules.background = true;
    return saveFiles(std::span(&file, 1), rules).failure;
}

void doJobs() {
    std::unique_lock hold(writer->lock);
    for (;;) {
        writer->changed.wait(hold, [] { return !writer->waiting.empty(); });
        FileJob job = std::move(writer->waiting.front());
        writer->waiting.erase(writer->waiting.begin());
        writer->busy = true;
        hold.unlock();
        std::string failure;
        if (job.bytes)
            failure = replaceLeavingFolder(job.path, *job.bytes);
        else
            deleteFile(job.path);
        hold.lock();
        writer->busy = false;
        if (!failure.empty())
            writer->outcomes.push_back({job.path, failure});
        else
            writer->toSync.push_back({containingFolder(job.path), job.bytes ? std::optional(job.path) : std::nullopt});
        writer->changed.notify_all();
    }
}

// Syncs every folder waiting at once, each once, and then reports the writes they finish.
void doSyncs() {
    std::unique_lock hold(writer->lock);
    for (;;) {
        writer->changed.wait(hold, [] { return !writer->toSync.empty(); });
        std::vector<FolderToSync> taken = std::exchange(writer->toSync, {});
        writer->syncing = true;
        hold.unlock();
        std::vector<std::pair<std::string, std::string>> synced;  // each folder and its failure
        for (const FolderToSync& entry : taken) {
            auto done = [&](const auto& s) { return s.first == entry.folder; };
            if (std::ranges::find_if(synced, done) != synced.end()) continue;
            synced.emplace_back(entry.folder, syncFolder(entry.folder) ? std::string() : failureMessage(errno));
        }
        hold.lock();
        for (const FolderToSync& entry : taken) {
            if (!entry.written) continue;
            auto folder = std::ranges::find_if(synced, [&](const auto& s) { return s.first == entry.folder; });
            writer->outcomes.push_back({*entry.written, folder->second});
        }
        writer->syncing = false;
        writer->changed.notify_all();
    }
}

// Starts a thread with every signal blocked: the signals stay with the program's own thread,
// whose polls and watchdog act on them.
void startWithoutSignals(void (*work)()) {
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &before);
    std::thread(work).detach();
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void handOver(FileJob job) {
    if (!writer) {
        writer = new FileWriter;
        startWithoutSignals(doJobs);
        startWithoutSignals(doSyncs);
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
    writer->changed.wait(
        hold, [] { return writer->waiting.empty() && !writer->busy && writer->toSync.empty() && !writer->syncing; });
}

std::vector<FileBehindOutcome> takeFileBehindOutcomes() {
    if (!writer) return {};
    std::lock_guard hold(writer->lock);
    return std::exchange(writer->outcomes, {});
}
