#include "temporary_paths.h"

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <random>

namespace tavrel {
namespace {

// Fixed storage, so that the handler reads it without allocating or
// locking. A write holds at most a file and a folder; a few writers at
// once fit easily.
constexpr int kSlots = 32;
constexpr std::size_t kLongestPath = 4096;

enum SlotState : int { kFree = 0, kFilling = 1, kLiveFile = 2, kLiveFolder = 3 };

struct Slot {
    std::atomic<int> state{kFree};
    char path[kLongestPath];
};

Slot g_slots[kSlots];

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::atomic<WriteStageHook> g_hook{nullptr};

// Only async-signal-safe calls: unlink, rmdir, raise.
void RemoveTemporariesAndDie(int signal) {
    const int savedErrno = errno;
    for (Slot& slot : g_slots)
        if (slot.state.load(std::memory_order_acquire) == kLiveFile) ::unlink(slot.path);
    for (Slot& slot : g_slots)
        if (slot.state.load(std::memory_order_acquire) == kLiveFolder) ::rmdir(slot.path);
    errno = savedErrno;
    // SA_RESETHAND put the default action back; the signal, held while the
    // handler runs, ends the program as soon as it returns.
    ::raise(signal);
}

void InstallHandlers() {
    for (const int signal : kSignals) {
        struct sigaction old {};
        if (::sigaction(signal, nullptr, &old) != 0) continue;
        if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
        struct sigaction ours {};
        ours.sa_handler = RemoveTemporariesAndDie;
        ours.sa_flags = SA_RESETHAND;
        sigemptyset(&ours.sa_mask);
        for (const int other : kSignals) sigaddset(&ours.sa_mask, other);
        ::sigaction(signal, &ours, nullptr);
    }
}

}  // namespace

TemporaryPath::TemporaryPath(const std::string& path, Kind kind) : m_slot(-1) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    if (path.size() >= kLongestPath) return;
    for (int i = 0; i < kSlots; ++i) {
        int expected = kFree;
        if (!g_slots[i].state.compare_exchange_strong(expected, kFilling)) continue;
        std::memcpy(g_slots[i].path, path.c_str(), path.size() + 1);
        g_slots[i].state.store(kind == Kind::File ? kLiveFile : kLiveFolder,
                               std::memory_order_release);
        m_slot = i;
        return;
    }
}

TemporaryPath::~TemporaryPath() {
    if (m_slot >= 0) g_slots[m_slot].state.store(kFree, std::memory_order_release);
}

std::string RandomSuffix() {
    static constexpr char kLetters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937_64 random(std::random_device{}() ^ std::uint64_t(::getpid()));
    std::string suffix(6, ' ');
    for (char& c : suffix) c = kLetters[random() % (sizeof kLetters - 1)];
    return suffix;
}

void SetWriteStageHook(WriteStageHook hook) { g_hook.store(hook); }

void ReachWriteStage(WriteStage stage) {
    if (const WriteStageHook hook = g_hook.load()) hook(stage);
}

}  // namespace tavrel
