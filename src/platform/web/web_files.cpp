// SPDX-License-Identifier: MIT
// Files written behind the program's back, in the browser: a page has no threads to spare, so
// the jobs wait for the program's next poll, which does them in the order they came. A job still
// waiting for a file gives way to a newer one for it, so a burst of changes is written once.
// Each write goes through the file layer's save, whose syncs carry the file into the browser's
// storage before the poll goes on.
#include <optional>
#include <utility>

#include "platform/files_behind.h"
#include "platform/folder.h"
#include "platform/web/web_platform.h"

namespace {

struct FileJob {
    std::string path;
    std::optional<std::vector<std::uint8_t>> bytes;  // none: the file is deleted
};

struct FileJobs {
    std::vector<FileJob> waiting;
    bool doing = false;  // a job is under way: a poll inside its sync does not start another
    std::vector<FileBehindOutcome> outcomes;
};

FileJobs jobs;

void handOver(FileJob job) {
    std::erase_if(jobs.waiting, [&](const FileJob& old) { return old.path == job.path; });
    jobs.waiting.push_back(std::move(job));
}

}  // namespace

void doFilesBehind() {
    if (jobs.doing) return;
    jobs.doing = true;
    while (!jobs.waiting.empty()) {
        FileJob job = std::move(jobs.waiting.front());
        jobs.waiting.erase(jobs.waiting.begin());
        if (job.bytes)
            jobs.outcomes.push_back({job.path, replaceFile(job.path, *job.bytes, false)});
        else
            deleteFile(job.path);
    }
    jobs.doing = false;
}

void writeFileBehind(const std::string& path, std::vector<std::uint8_t> bytes) { handOver({path, std::move(bytes)}); }

void deleteFileBehind(const std::string& path) { handOver({path, std::nullopt}); }

void finishFilesBehind() { doFilesBehind(); }

std::vector<FileBehindOutcome> takeFileBehindOutcomes() { return std::exchange(jobs.outcomes, {}); }
