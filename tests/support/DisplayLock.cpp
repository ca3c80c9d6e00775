/*
 * Grants this process the test display through flock on a file named after $DISPLAY. One static
 * Holder remembers the open descriptor and whether the lock is exclusive, so repeated calls return
 * early or upgrade the same descriptor.
 */
#include "tests/support/DisplayLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace testsupport {
namespace {

struct Holder {
    int descriptor = -1;
    bool alone = false;
};

Holder& ProcessHolder() {
    // Never closed: the process's exit releases the lock.
    static Holder holder;
    return holder;
}

} // namespace

std::string DisplayLock::FilePath() {
    const char* display = std::getenv("DISPLAY");
    std::string name = display != nullptr && *display != '\0' ? display : "none";
    for (char& c : name) {
        // The name must stay a single file name, so ":0.1" becomes "_0_1" and the file is
        // /tmp/velmora-display_0_1.lock.
        c = (c == ':' || c == '/' || c == '.') ? '_' : c;
    }
    // A fixed folder, not $TMPDIR: runs with different temporary folders still share the display.
    return "/tmp/velmora-display" + name + ".lock";
}

void DisplayLock::HoldForProcess(Use use) {
    Holder& holder = ProcessHolder();
    const bool alone = use == Use::Alone;
    // An exclusive lock also covers a Shared request, so a later call never downgrades it.
    if (holder.descriptor >= 0 && (holder.alone || !alone)) {
        return;
    }
    if (holder.descriptor < 0) {
        holder.descriptor = open(FilePath().c_str(), O_CREAT | O_RDWR | O_CLOEXEC, 0666);
        if (holder.descriptor < 0) {
            std::fprintf(stderr, "display lock: cannot open %s; running without it\n", FilePath().c_str());
            return;
        }
    }
    // A signal can interrupt the blocking wait, which is then started again.
    while (flock(holder.descriptor, alone ? LOCK_EX : LOCK_SH) != 0 && errno == EINTR) {
    }
    holder.alone = alone;
}

} // namespace testsupport
