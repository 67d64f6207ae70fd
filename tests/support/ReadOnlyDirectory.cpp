/*
 * Runs a job in a forked child against a directory whose modes were tightened beforehand, and
 * carries the resulting text back through a pipe. The child reports failure only by its exit
 * status, while the parent reads to the end of the pipe, reaps the child, puts writable modes back
 * and then judges the status.
 */
#include "support/ReadOnlyDirectory.h"

#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace plunge::test {
namespace {

using std::filesystem::perms;

constexpr uid_t kNobody = 65534;

// Goes one level deep: regular files directly in `dir` change, subfolders and their contents keep
// their modes.
void SetModes(const std::filesystem::path& dir, perms directory, perms file) {
    std::filesystem::permissions(dir, directory);
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) std::filesystem::permissions(entry.path(), file);
    }
}

// Every folder above `dir` lets others through, so that nobody reaches it.
void OpenTheWay(const std::filesystem::path& dir) {
    // For /a/b/c this opens /a/b and then /a; the root itself is left as it is.
    for (std::filesystem::path up = dir.parent_path(); up != up.root_path(); up = up.parent_path()) {
        std::filesystem::permissions(up, perms::others_exec, std::filesystem::perm_options::add);
    }
}

[[noreturn]] void RunChild(int out, const std::function<std::string()>& job) {
    // The group goes first: once the user is no longer root, the process may not change its group.
    if (geteuid() == 0 && (setgid(kNobody) != 0 || setuid(kNobody) != 0)) _exit(3);
    const std::string text = job();
    // A pipe may take only part of the text in one write, so the rest is sent from `done` on.
    for (size_t done = 0; done < text.size();) {
        const ssize_t n = write(out, text.data() + done, text.size() - done);
        if (n <= 0) _exit(4);
        done += static_cast<size_t>(n);
    }
    // _exit skips the exit handlers and stdio buffers inherited from the test process, which would
    // otherwise run or flush twice.
    _exit(0);
}

}  // namespace

std::string InReadOnlyDirectory(const std::filesystem::path& dir, const std::function<std::string()>& job) {
    OpenTheWay(dir);
    SetModes(dir, perms::owner_read | perms::owner_exec | perms::group_read | perms::group_exec | perms::others_read |
                      perms::others_exec,
             perms::owner_read | perms::group_read | perms::others_read);
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) throw std::runtime_error("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        RunChild(pipeEnds[1], job);
    }
    // While the parent holds a write end, read never reports the end and the loop below would
    // hang.
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    // Drained before waitpid: a text larger than the pipe's capacity blocks the child until
    // someone reads.
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // Comes before the status check, so the directory is writable again even when that throws.
    SetModes(dir, perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
             perms::owner_read | perms::owner_write | perms::group_read | perms::others_read);
    if (child < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error("the read-only child failed with status " + std::to_string(status));
    }
    return text;
}

}  // namespace plunge::test
