#pragma once
// The exclusive lock on a data folder, taken by whoever changes its files: the running program
// for its whole run, an orlenta-cli write command for one read-modify-write. It is a flock(2) on
// the folder's lock file, so the system drops it when its holder dies. The holder writes its pid,
// program name and how long it holds into the file, so that a waiter can say what holds the lock
// and need not wait for a holder that will not let go before it exits.

#include <string>

class CDataFolderLock {
public:
    enum class Result { acquired, busy, failed };
    // How long a holder keeps the lock: for the rest of its run, or for one change of the files.
    enum class Hold { wholeRun, oneChange };

    // The holder as its lock file names it.
    struct Holder {
        int pid = 0;  // 0 when the file names no live process (the holder is just starting)
        std::string program;
        Hold hold = Hold::oneChange;
    };

    static constexpr const char* kFileName = ".lock";

    CDataFolderLock() = default;
    ~CDataFolderLock() { Release(); }
    CDataFolderLock(const CDataFolderLock&) = delete;
    CDataFolderLock& operator=(const CDataFolderLock&) = delete;

    // Takes the lock of folder, whose lock file is created (mode 0600) when missing. While
    // another holds the lock, waits up to waitMs milliseconds (0: one try) for it to be let go,
    // but returns busy at once when the holder keeps it for its whole run: waiting cannot help
    // then. failed when the lock file cannot be opened or locked (see Error and LockPath). A lock
    // held already by this object is released first.
    Result Acquire(const std::string& folder, int waitMs, Hold hold = Hold::wholeRun);
    // Lets the lock go; nothing when it is not held.
    void Release();
    bool IsHeld() const { return m_fd >= 0; }

    // After busy: the holder that kept the lock.
    const Holder& CurrentHolder() const { return m_holder; }
    // After busy: the holder in words, "orlenta-cli (pid 4242)", or "another process" when the
    // lock file names none.
    std::string HolderDescription() const;

    // After failed: the errno of the step that failed.
    int Error() const { return m_error; }
    // The lock file of the folder given to the last Acquire.
    const std::string& LockPath() const { return m_path; }

    // Reads the holder that the lock file at path names; pid 0 when it names no live process.
    static Holder ReadHolder(const std::string& path);

private:
    int m_fd = -1;
    int m_error = 0;
    std::string m_path;
    Holder m_holder;
};
