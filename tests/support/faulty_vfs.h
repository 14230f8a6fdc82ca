#pragma once

#include <atomic>

struct sqlite3_vfs;

namespace testsupport {

// A fault-injecting SQLite file layer, the default one while it lives:
// every file works through the real layer until FailWrites is set, after
// which each write (and each sync and growth of a file) fails with that
// SQLite code, as a full disk or a read-only medium makes them fail.
class FaultyVfs {
public:
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // 0 lets writes through again.
    static void FailWrites(int sqliteCode);
    static int FailingCode();
};

} // namespace testsupport
