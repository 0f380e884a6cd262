/*
 * Works by wrapping: the constructor copies the default layer and replaces its open function, and
 * `Open` places a `File` header in front of the real file's own storage. The method table given to
 * SQLite unwraps that header and forwards to the real file, except that `Write` first asks the
 * owner whether to refuse. `Set` changes the answer at run time, for files already open as well.
 * Create the object before opening a database and close that database before the object goes,
 * since open files point back into it.
 */
#pragma once
// A SQLite file layer over the default one whose writes can be made to fail with "disk full",
// for the paths a page limit cannot reach: a checkpoint (main-file writes only) or every write
// (the log too). Installed as the default layer while it lives; one at a time.
#include <sqlite3.h>

#include <cstring>

class FullDiskVfs final {
public:
    enum class Fail { None, MainFiles, AllFiles };

    // The default layer must be looked up before this one is registered, or the lookup would find
    // the wrapper itself.
    FullDiskVfs() {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "full-disk-test";
        // SQLite allocates this many bytes per open file, so the size covers the header plus
        // whatever the real layer needs behind it.
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.pAppData = this;
        _vfs.xOpen = &Open;
        sqlite3_vfs_register(&_vfs, 1);
    }
    // Registering the real layer again with 1 makes it the default for later connections.
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
    }
    // Copying is ruled out because SQLite holds the address of `_vfs`, and `pAppData` and the open
    // files hold addresses inside this very object.
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

    void Set(Fail fail) { _fail = fail; }

private:
    // `base` must stay the first member: SQLite passes a `sqlite3_file*`, and the code casts that
    // same address to `File*`.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        FullDiskVfs* owner;
        bool main;
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    // In MainFiles mode writes to the log still succeed, so a commit can pass while a checkpoint
    // fails.
    bool Refuses(const File& f) const {
        return _fail == Fail::AllFiles || (_fail == Fail::MainFiles && f.main);
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* self = static_cast<FullDiskVfs*>(vfs->pAppData);
        auto* wrapped = reinterpret_cast<File*>(file);
        std::memset(wrapped, 0, sizeof(File));
        wrapped->real = reinterpret_cast<sqlite3_file*>(wrapped + 1);
        wrapped->owner = self;
        wrapped->main = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        // The real layer receives its own vfs pointer, not the wrapper's, whose `pAppData` was
        // overwritten with `this`.
        int rc = self->_real->xOpen(self->_real, name, wrapped->real, flags, outFlags);
        // A null table means that there is nothing to close. The header's own table is still null
        // from the memset, so SQLite will not call `Close`. If the table is set, the wrapper is
        // installed even when `rc` is an error, because SQLite then does call close.
        if (wrapped->real->pMethods == nullptr) return rc;
        // One table serves all open files and is refilled at each open; what differs per file is
        // reached through its `File` header.
        self->_methods = *wrapped->real->pMethods;
        self->_methods.xClose = &Close;
        self->_methods.xWrite = &Write;
        // The forwarders are needed because the real functions expect their own file structure,
        // not the header in front of it.
        self->_methods.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
            return Real(f)->pMethods->xRead(Real(f), b, n, o);
        };
        self->_methods.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
            return Real(f)->pMethods->xTruncate(Real(f), size);
        };
        self->_methods.xSync = [](sqlite3_file* f, int flags) {
            return Real(f)->pMethods->xSync(Real(f), flags);
        };
        self->_methods.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
            return Real(f)->pMethods->xFileSize(Real(f), size);
        };
        self->_methods.xLock = [](sqlite3_file* f, int lock) {
            return Real(f)->pMethods->xLock(Real(f), lock);
        };
        self->_methods.xUnlock = [](sqlite3_file* f, int lock) {
            return Real(f)->pMethods->xUnlock(Real(f), lock);
        };
        self->_methods.xCheckReservedLock = [](sqlite3_file* f, int* out) {
            return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
        };
        self->_methods.xFileControl = [](sqlite3_file* f, int op, void* arg) {
            return Real(f)->pMethods->xFileControl(Real(f), op, arg);
        };
        self->_methods.xSectorSize = [](sqlite3_file* f) {
            return Real(f)->pMethods->xSectorSize(Real(f));
        };
        self->_methods.xDeviceCharacteristics = [](sqlite3_file* f) {
            return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
        };
        self->_methods.xShmMap = [](sqlite3_file* f, int region, int size, int extend,
                                    void volatile** out) {
            return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
        };
        self->_methods.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
            return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
        };
        self->_methods.xShmBarrier = [](sqlite3_file* f) {
            Real(f)->pMethods->xShmBarrier(Real(f));
        };
        self->_methods.xShmUnmap = [](sqlite3_file* f, int deleteFlag) {
            return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
        };
        // No memory-mapped pages: every write goes through xWrite.
        self->_methods.iVersion = 2;
        wrapped->base.pMethods = &self->_methods;
        return rc;
    }

    static int Close(sqlite3_file* f) {
        int rc = Real(f)->pMethods->xClose(Real(f));
        f->pMethods = nullptr;
        return rc;
    }

    // The refusal comes before the real write, so a refused call leaves the file's bytes
    // unchanged.
    static int Write(sqlite3_file* f, const void* data, int n, sqlite3_int64 offset) {
        const File& file = *reinterpret_cast<File*>(f);
        if (file.owner->Refuses(file)) return SQLITE_FULL;
        return Real(f)->pMethods->xWrite(Real(f), data, n, offset);
    }

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    sqlite3_io_methods _methods{};
    Fail _fail = Fail::None;
};
