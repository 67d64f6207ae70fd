#pragma once

namespace plunge::test {

// SQLite's default file system with one switch: while Fail(code) holds, every write to a file
// opened after the shim was made returns `code` (SQLITE_FULL acts out a full disk,
// SQLITE_IOERR_WRITE a failing one). The shim is SQLite's default for its lifetime; make it
// before the connections it should see and drop it after they closed.
class FailingWritesVfs {
public:
    FailingWritesVfs();
    ~FailingWritesVfs();
    FailingWritesVfs(const FailingWritesVfs&) = delete;
    FailingWritesVfs& operator=(const FailingWritesVfs&) = delete;

    /// 0: writes go through again.
    void Fail(int code);
};

}  // namespace plunge::test
